/*
 * Builds the list of recently changed games in a publication and words it in German. The leagues,
 * teams and gathered games of a document pass through one collector, which drops games without a
 * recent change and repeats. It pairs each game it keeps with its counterpart from schedules built
 * on a copy of the plan without changes. The text functions then print the two sides, the fixture
 * and what holds now.
 */
#include "publish/change_notice.h"

#include "publish/german_dates.h"
#include "publish/schedule_document.h"
#include "publish/schedule_texts.h"
#include "season/game_changes.h"

#include <algorithm>
#include <map>

namespace paarung {
namespace {

// The games of the document as the fixtures have them, league by league on demand.
class Fixtures {
public:
    Fixtures(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables)
        : m_plan(plan), m_tables(tables) {
        // Without its changes the copied plan yields the original dates, kick-offs and venues. The
        // caller's plan stays as it is.
        m_plan.changes.clear();
    }

    // Looks the game up by day of play and the two key numbers, which a moved date, kick-off or
    // venue leaves alone.
    ScheduledGame game(const std::string& league, int day, const ScheduledGame& changed) {
        const LeagueSchedule& schedule = scheduleOf(league);
        for (const ScheduledDay& scheduled : schedule.days)
            if (scheduled.day == day)
                for (const ScheduledGame& game : scheduled.games)
                    if (game.homeNumber == changed.homeNumber &&
                        game.awayNumber == changed.awayNumber)
                        return game;
        return changed; // not reached for a game of the same plan
    }

private:
    // Builds a league's schedule on first request and keeps it, so many changed games in one
    // league cost one build. A name the plan does not have gets an empty schedule, and game() then
    // falls back to the changed game.
    const LeagueSchedule& scheduleOf(const std::string& league) {
        auto found = m_schedules.find(league);
        if (found != m_schedules.end())
            return found->second;
        LeagueSchedule schedule;
        for (std::size_t l = 0; l < m_plan.leagues.size(); ++l)
            if (m_plan.leagues[l].name == league)
                schedule = BuildLeagueSchedule(m_plan, l, m_tables.at(l));
        return m_schedules.emplace(league, std::move(schedule)).first->second;
    }

    SeasonPlan m_plan;
    // Held by reference, so the tables must outlive this object. They run parallel to the plan's
    // leagues; at() throws when one is missing.
    const std::vector<TPaarungMatrix>& m_tables;
    std::map<std::string, LeagueSchedule> m_schedules;
};

class NoticeCollector {
public:
    NoticeCollector(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                    PlanDate since)
        : m_fixtures(plan, tables), m_since(since) {}

    void add(const std::string& league, int day, const std::optional<PlanDate>& date,
             const ScheduledGame& game) {
        if (game.isBye() || game.changeCount == 0)
            return;
        // The day itself counts: with a `since` of 01.10.2027 a change made on 01.10.2027 is kept,
        // one made on 30.09.2027 is dropped.
        const std::optional<PlanDate> made = MadeDate(game.changedAt);
        if (!made || *made < m_since)
            return;
        // The same game can arrive through its league, a team and a gathered schedule. League,
        // home and away together identify it, so the return match with the sides swapped is a game
        // of its own.
        const bool listed = std::any_of(m_games.begin(), m_games.end(), [&](const ChangedGame& c) {
            return c.league == league && c.game.home == game.home && c.game.away == game.away;
        });
        if (!listed)
            m_games.push_back({league, day, date, m_fixtures.game(league, day, game), game, made});
    }

    // Moves the list out and leaves the collector spent, hence callable on an rvalue only.
    std::vector<ChangedGame> games() && { return std::move(m_games); }

private:
    Fixtures m_fixtures;
    PlanDate m_since;
    std::vector<ChangedGame> m_games;
};

std::string withNote(std::string text, const std::string& note) {
    return note.empty() ? text : text + " (" + note + ")";
}

std::string joined(const std::string& when, const std::string& venue) {
    return venue.empty() ? when : when + ", " + venue;
}

} // namespace

ChangeNotice BuildChangeNotice(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                               const ScheduleDocument& document, PlanDate since) {
    // The order of the three loops is the order of the notice, since a game keeps the place where
    // it was first met.
    NoticeCollector collector(plan, tables, since);
    for (const LeagueSchedule& league : document.leagues)
        for (const ScheduledDay& day : league.days)
            for (const ScheduledGame& game : day.games)
                collector.add(league.league, day.day, day.date, game);
    for (const TeamSchedule& team : document.teams)
        for (const TeamDay& day : team.days)
            collector.add(team.league, day.day, day.date, day.game);
    for (const GatheredSchedule& gathered : document.gathered)
        for (const LeagueGame& game : gathered.games)
            collector.add(game.league, game.day, game.date, game.game);
    return {DocumentTitle(document), since, std::move(collector).games()};
}

std::string ChangeKindText(const ScheduledGame& game) {
    // Cancelled is asked first, so a game that was moved and later cancelled reads "abgesetzt".
    // With neither state left, the game must have a change behind it for the last text to be true,
    // which the collector ensures through changeCount.
    if (game.cancelled)
        return "abgesetzt";
    return game.movedTo ? "verlegt" : "Verlegung zurückgenommen";
}

std::string ChangesSinceText(PlanDate since) {
    return "Änderungen seit " + GermanWeekdayDateText(since);
}

std::string NoChangesText(PlanDate since) {
    return "Keine Änderungen seit " + GermanWeekdayDateText(since) + ".";
}

std::string WhenText(const std::optional<PlanDate>& date, const std::string& time, int day) {
    const std::string when = date ? GermanWeekdayDateText(*date) : DayTitle(day);
    return time.empty() ? when : when + ", " + time;
}

std::string FixtureSideText(const ChangedGame& changed) {
    return joined(WhenText(changed.date, changed.fixture.time, changed.day),
                  changed.fixture.venue);
}

// A game that is cancelled or back in its old place has no new date to print, so its kind stands
// there instead. The note follows in either case.
std::string NewSideText(const ChangedGame& changed) {
    const ScheduledGame& game = changed.game;
    if (!game.movedTo || game.cancelled)
        return withNote(ChangeKindText(game), game.note);
    return withNote(joined(WhenText(game.movedTo, game.time, changed.day), game.venue), game.note);
}

} // namespace paarung
