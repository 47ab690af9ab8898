/*
 * Gathers games across all leagues of a plan, for one club or one ground. Both builders hand a
 * filter to the same routine, which builds each league's schedule, keeps the accepted games and
 * sorts them. Grouping by date relies on that order. The remaining functions read the plan
 * directly to tell which grounds it names and which leagues concern a club or a ground.
 */
#include "publish/gathered_schedule.h"

#include "publish/schedule_texts.h"
#include "season/game_venue.h"

#include <algorithm>
#include <functional>
#include <set>

namespace paarung {
namespace {

// Number 0 never matches; otherwise teams still carrying 0 would be taken for a side of the game.
bool isClubTeam(const League& league, int number, const std::string& club) {
    if (number == 0)
        return false;
    for (const PlanTeam& team : league.teams)
        if (team.number == number)
            return team.club == club;
    return false;
}

// Every game of every league that `take` accepts, by date, then kick-off.
std::vector<LeagueGame>
gather(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
       const std::function<bool(const League&, const ScheduledGame&)>& take) {
    std::vector<LeagueGame> games;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        // The tables run parallel to the leagues; at() throws when there are fewer tables than
        // leagues.
        const LeagueSchedule schedule = BuildLeagueSchedule(plan, l, tables.at(l));
        for (const ScheduledDay& day : schedule.days)
            for (const ScheduledGame& game : day.games)
                if (!game.isBye() && take(plan.leagues[l], game))
                    games.push_back({schedule.league, day.day, day.date, game});
    }
    // Undated games after the dated ones, by day of play; a game without a kick-off after
    // those with one.
    std::stable_sort(games.begin(), games.end(), [](const LeagueGame& a, const LeagueGame& b) {
        // Sorts by playDate(), the same value GamesByDate makes its titles from. The two must
        // agree, or a date would fall into several groups. Full ties keep the order of the leagues
        // in the plan, as the sort is stable.
        const std::optional<PlanDate> aDate = a.playDate();
        const std::optional<PlanDate> bDate = b.playDate();
        if (aDate.has_value() != bDate.has_value())
            return aDate.has_value();
        if (aDate && *aDate != *bDate)
            return *aDate < *bDate;
        if (!aDate && a.day != b.day)
            return a.day < b.day;
        // An empty kick-off would compare as smaller than "15:00" and come first, so it is handled
        // before the times are compared.
        if (a.game.time.empty() != b.game.time.empty())
            return b.game.time.empty();
        // Compared as text, which follows the clock while hours have two digits: "09:30" comes
        // before "15:00".
        return a.game.time < b.game.time;
    });
    return games;
}

void insertName(std::set<std::string>& names, const std::string& name) {
    if (!name.empty())
        names.insert(name);
}

} // namespace

// Asks for the date of the day of play, not playDate(). A schedule without games counts as having
// dates.
bool GatheredSchedule::hasDates() const {
    return std::all_of(games.begin(), games.end(),
                       [](const LeagueGame& game) { return game.date.has_value(); });
}

// The groups point into schedule.games, so the schedule must outlive them and its games must not
// be changed meanwhile.
std::vector<GatheredDate> GamesByDate(const GatheredSchedule& schedule) {
    std::vector<GatheredDate> dates;
    for (const LeagueGame& game : schedule.games) {
        const std::optional<PlanDate> date = game.playDate();
        const std::string title = date ? DayDateText(date) : DayTitle(game.day);
        // Only the last group is compared, which is enough for sorted games: two on 05.09. and one
        // on 12.09. give two groups.
        if (dates.empty() || dates.back().title != title)
            dates.push_back({title, {}});
        dates.back().games.push_back(&game);
    }
    return dates;
}

std::string GatheredSubtitle(const GatheredSchedule& schedule) {
    std::string text = schedule.season.empty() ? "" : schedule.season + " · ";
    if (schedule.kind == GatheredKind::Club)
        return text + "Spiele des Vereins";
    // From here on it is a ground. Without an address and with a capacity of 1, a season "2027/28"
    // gives "2027/28 · Belegung des Platzes · höchstens 1 Heimspiel je Termin"; a capacity of 0
    // adds nothing.
    text += "Belegung des Platzes";
    if (!schedule.address.empty())
        text += " · " + schedule.address;
    if (schedule.capacity > 0)
        text += " · höchstens " + std::to_string(schedule.capacity) +
                (schedule.capacity == 1 ? " Heimspiel" : " Heimspiele") + " je Termin";
    return text;
}

GatheredSchedule BuildClubSchedule(const SeasonPlan& plan,
                                   const std::vector<TPaarungMatrix>& tables,
                                   const std::string& club) {
    GatheredSchedule schedule{GatheredKind::Club, plan.name, club, {}, 0, {}};
    // Either side is enough. A game between two teams of the club still appears once, as the
    // filter is asked once per game.
    schedule.games = gather(plan, tables, [&](const League& league, const ScheduledGame& game) {
        return isClubTeam(league, game.homeNumber, club) ||
               isClubTeam(league, game.awayNumber, club);
    });
    return schedule;
}

GatheredSchedule BuildGroundSchedule(const SeasonPlan& plan,
                                     const std::vector<TPaarungMatrix>& tables,
                                     const std::string& ground) {
    GatheredSchedule schedule{GatheredKind::Ground, plan.name, ground, {}, 0, {}};
    // A ground that is only named by a league or team may not be listed; address and capacity then
    // stay empty and 0, and the subtitle leaves them out.
    if (const Ground* listed = FindGround(plan, ground)) {
        schedule.address = listed->address;
        schedule.capacity = listed->capacity;
    }
    schedule.games = gather(plan, tables, [&](const League&, const ScheduledGame& game) {
        return game.venue == ground;
    });
    return schedule;
}

// Includes grounds that only a league or team names. The set removes duplicates and sorts by plain
// string comparison.
std::vector<std::string> GroundNames(const SeasonPlan& plan) {
    std::set<std::string> names;
    for (const Ground& ground : plan.grounds)
        insertName(names, ground.name);
    for (const League& league : plan.leagues) {
        insertName(names, league.venue);
        for (const PlanTeam& team : league.teams) {
            insertName(names, team.ground);
            insertName(names, team.venue);
        }
    }
    return {names.begin(), names.end()};
}

// Returns indices into plan.leagues, ascending, each league once however many teams the club has
// there.
std::vector<std::size_t> ClubLeagues(const SeasonPlan& plan, const std::string& club) {
    std::vector<std::size_t> leagues;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        if (std::any_of(plan.leagues[l].teams.begin(), plan.leagues[l].teams.end(),
                        [&](const PlanTeam& team) { return team.club == club; }))
            leagues.push_back(l);
    return leagues;
}

std::vector<std::size_t> GroundLeagues(const SeasonPlan& plan, const std::string& ground) {
    std::vector<std::size_t> leagues;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        const League& league = plan.leagues[l];
        bool hosts = league.venue == ground;
        // A league also counts when the home venue of just one of its teams is this ground,
        // whatever the league's own venue is.
        for (const PlanTeam& team : league.teams)
            hosts = hosts || HomeGameVenue(plan, league, &team).name == ground;
        if (hosts)
            leagues.push_back(l);
    }
    return leagues;
}

} // namespace paarung
