/*
 * Goes through the fixtures league by league, turns the two numbers of a game into team names, and
 * keeps the games whose state from ChangeStateOf says cancelled.
 */
#include "season/open_games.h"

#include "pairing/team_classes.h"

#include <array>

namespace paarung {

std::vector<OpenGame> OpenGames(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables) {
    std::vector<OpenGame> open;
    if (plan.changes.empty())
        return open;
    for (std::size_t l = 0; l < plan.leagues.size() && l < tables.size(); ++l) {
        const League& league = plan.leagues[l];
        // Indexed by team number, so slot 0 stays unused. A number outside 1..kMaxTeams, such as 0
        // for "none", is left out, which keeps the write inside the array.
        std::array<const std::string*, kMaxTeams + 1> names{};
        for (const PlanTeam& team : league.teams)
            if (team.number >= 1 && team.number <= kMaxTeams)
                names[std::size_t(team.number)] = &team.name;
        for (const FixtureGame& game : LeagueFixtures(league, tables[l])) {
            const std::string* home = names[std::size_t(game.home)];
            const std::string* away = names[std::size_t(game.away)];
            if (home == nullptr || away == nullptr)
                continue;
            GameKey key{league.name, *home, *away};
            const GameChangeState state = ChangeStateOf(plan, key);
            if (!state.cancelled())
                continue;
            std::optional<PlanDate> date;
            // Day 1 is dates[0]: with 10 dates, day 10 takes dates[9] and day 11 goes without one.
            if (std::size_t(game.day) <= league.dates.size())
                date = league.dates[std::size_t(game.day - 1)];
            open.push_back({l, std::move(key), game.day, date, state.last->note});
        }
    }
    return open;
}

} // namespace paarung
