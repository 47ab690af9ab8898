/*
 * Turns a league's pairing table of key numbers into named, dated games, and derives team lists
 * and change texts from them. BuildLeagueSchedule walks the days of the season, reads each pairing
 * from the table, and lets ScheduleBuilder fill in names, kick-off and venue before laying
 * recorded changes over them. BuildTeamSchedule only filters and sorts such a finished schedule,
 * so moves and cancellations are already in its games.
 */
#include "publish/schedule.h"

#include "pairing/team_classes.h"
#include "publish/german_dates.h"
#include "publish/schedule_texts.h"
#include "season/game_changes.h"
#include "season/game_venue.h"

#include <algorithm>
#include <array>

namespace paarung {
namespace {

std::string placeholderName(int number) {
    return "Nr. " + std::to_string(number);
}

// Looks up one league's teams by key number. It holds references to the plan and league and
// pointers into league.teams, so these must outlive it and the team list must not change
// meanwhile.
class ScheduleBuilder {
public:
    ScheduleBuilder(const SeasonPlan& plan, const League& league) : m_plan(plan), m_league(league) {
        // Numbers outside 1 to kMaxTeams, such as 0 for a team without one, get no slot, which
        // also keeps slot 0 null. If two teams share a number, the later one takes it.
        for (const PlanTeam& team : league.teams)
            if (team.number >= 1 && team.number <= kMaxTeams)
                m_teams[std::size_t(team.number)] = &team;
    }

    std::string name(int number) const {
        const PlanTeam* team = m_teams[std::size_t(number)];
        return team ? team->name : placeholderName(number);
    }

    // The home team's own kick-off and ground, else the league's.
    ScheduledGame game(int home, int away) const {
        const PlanTeam* host = m_teams[std::size_t(home)];
        ScheduledGame game;
        game.homeNumber = home;
        game.awayNumber = away;
        game.home = name(home);
        // A bye keeps only its home side: away, time and venue stay empty.
        if (away == 0)
            return game;
        game.away = name(away);
        game.time = HomeGameKickOff(m_league, host);
        GameVenue venue = HomeGameVenue(m_plan, m_league, host);
        game.venue = std::move(venue.name);
        game.venueAddress = std::move(venue.address);
        return game;
    }

    const PlanTeam* team(int number) const { return m_teams[std::size_t(number)]; }

    // What the plan's changes made of `game`: the last change counts; a move brings its
    // kick-off and venue where it names them, a ground of the plan's `grounds` its address.
    void applyChanges(ScheduledGame& game) const {
        if (game.isBye())
            return;
        // The change is looked up by league and team names in home-away order, so the game must
        // already have its names and any second-half swap.
        const GameChangeState state = ChangeStateOf(m_plan, {m_league.name, game.home, game.away});
        game.changeCount = state.count;
        if (!state.last)
            return;
        const GameChange& change = *state.last;
        game.note = change.note;
        game.changedAt = change.made;
        game.cancelled = change.cancelled;
        // A change without a date keeps the fixture's kick-off and venue; only the note, the time
        // of the change and the cancelled flag apply.
        if (!change.date)
            return;
        game.movedTo = change.date;
        if (!change.time.empty())
            game.time = change.time;
        const std::string& venue = change.ground.empty() ? change.venue : change.ground;
        if (!venue.empty()) {
            const Ground* ground = FindGround(m_plan, venue);
            game.venue = venue;
            // Cleared when the new venue is no ground of the plan, or the old ground's address
            // would stand beside it.
            game.venueAddress = ground ? ground->address : std::string();
        }
    }

private:
    const SeasonPlan& m_plan;
    const League& m_league;
    std::array<const PlanTeam*, kMaxTeams + 1> m_teams{};
};

} // namespace

LeagueSchedule BuildLeagueSchedule(const SeasonPlan& plan, std::size_t index,
                                   const TPaarungMatrix& table) {
    const League& league = plan.leagues.at(index);
    LeagueSchedule schedule{plan.name, league.name, league.scheme, {}, {}};
    const int k = LeagueClass(league);
    // Returns before unassigned is filled, so complete() is true here although there are no days.
    if (k == 0)
        return schedule;
    const TeamClass& tc = teamClass(k);
    const int bye = LeagueBye(league);
    const ScheduleBuilder builder(plan, league);
    for (int number = 1; number <= tc.teams; ++number)
        if (number != bye && builder.team(number) == nullptr)
            schedule.unassigned.push_back(number);

    const int seasonDays = SeasonDayCount(league.scheme, tc.days);
    for (int t = 1; t <= seasonDays; ++t) {
        const SeasonDay tableDay = SeasonDayOf(league.scheme, tc.days, t);
        ScheduledDay day;
        day.day = t;
        day.secondHalf = tableDay.swapped;
        // With 10 dates for 14 days, days 11 to 14 stay undated.
        if (std::size_t(t) <= league.dates.size())
            day.date = league.dates[std::size_t(t - 1)];
        std::optional<ScheduledGame> byeEntry;
        for (int p = 1; p <= tc.pairings; ++p) {
            int home = table[cellOffset(k, tableDay.tableDay, p, 1)];
            int away = table[cellOffset(k, tableDay.tableDay, p, 2)];
            if (home < 1 || home > tc.teams || away < 1 || away > tc.teams || home == away)
                continue; // loading refuses such tables; nothing to show for the cell
            if (tableDay.swapped)
                std::swap(home, away);
            // Held back until the pairings are through so that it ends the day's list. The entry
            // names the real team as home, whichever side the table gives the bye number.
            if (home == bye || away == bye)
                byeEntry = builder.game(home == bye ? away : home, 0);
            else {
                day.games.push_back(builder.game(home, away));
                builder.applyChanges(day.games.back());
            }
        }
        if (byeEntry)
            day.games.push_back(*byeEntry);
        schedule.days.push_back(std::move(day));
    }
    return schedule;
}

TeamSchedule BuildTeamSchedule(const LeagueSchedule& league, int number) {
    TeamSchedule schedule{league.season, league.league, {}, league.scheme, {}};
    for (const ScheduledDay& day : league.days)
        for (const ScheduledGame& game : day.games) {
            if (game.homeNumber != number && game.awayNumber != number)
                continue;
            // The bye is tested first, since there the team is also the home number and would
            // count as Home.
            const Side side = game.isBye()                ? Side::Bye
                              : game.homeNumber == number ? Side::Home
                                                          : Side::Away;
            schedule.team = side == Side::Away ? game.away : game.home;
            schedule.days.push_back({day.day, day.date, day.secondHalf, side, game});
        }
    // A moved game at its new date; without dates the days keep their order.
    const bool dated = std::all_of(schedule.days.begin(), schedule.days.end(),
                                   [](const TeamDay& day) { return day.date.has_value(); });
    // The comparison dereferences both dates, so one undated day rules out sorting. Day 3 moved
    // from 5 to 20 September then follows day 4 on 12 September; equal dates keep season order.
    if (dated)
        std::stable_sort(schedule.days.begin(), schedule.days.end(),
                         [](const TeamDay& a, const TeamDay& b) {
                             return *a.playDate() < *b.playDate();
                         });
    return schedule;
}

std::optional<PlanDate> PlayDate(const ScheduledDay& day, const ScheduledGame& game) {
    return game.movedTo ? game.movedTo : day.date;
}

std::string GameChangeText(const ScheduledGame& game, const std::optional<PlanDate>& original,
                           int day) {
    std::string text;
    if (game.cancelled)
        text = "abgesetzt";
    else if (game.movedTo)
        text = "verlegt, ursprünglich " +
               (original ? GermanWeekdayDateText(*original) : DayTitle(day));
    // A note alone gives no text: a game whose move was undone returns "" even when that change
    // has a note.
    if (!text.empty() && !game.note.empty())
        text += " (" + game.note + ")";
    return text;
}

std::string MissingNumbersText(const League& league) {
    std::vector<std::string> missing;
    for (const PlanTeam& team : league.teams)
        if (team.number == 0)
            missing.push_back("\"" + team.name + "\"");
    if (missing.empty())
        return {};
    if (missing.size() == league.teams.size())
        return "Die Staffel \"" + league.name + "\" hat noch keine Schlüsselzahlen.";
    std::string names;
    // Three missing teams A, B and C give "A", "B" und "C": the last separator is und, the one
    // before it a comma.
    for (std::size_t i = 0; i < missing.size(); ++i)
        names += (i == 0 ? "" : i + 1 == missing.size() ? " und " : ", ") + missing[i];
    return "In der Staffel \"" + league.name + "\" fehlt noch die Schlüsselzahl von " + names + ".";
}

} // namespace paarung
