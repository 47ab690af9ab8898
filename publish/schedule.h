#pragma once

// The season schedule of a league as clubs read it: day by day, each game as home team
// against away team by name, with date, kick-off and ground where the plan gives them; and
// the same for one team. What every published format (CSV, HTML, iCalendar, PDF) and the
// planner's schedule view show.
//
// A day lists its games in the table's pairing order; the team that meets the bye number
// follows last as its own entry ("spielfrei"), never as a game. For a double round robin
// the days run through both halves in the plan's order, the second half with home and away
// swapped. Kick-off and ground of a game are the home team's, or else the league's; without
// a venue given either way, the home team's ground with its address (season/game_venue.h).
//
// Qt-free; builds on the plan (season/season_plan.h) and its table.

#include "pairing/matrix.h"
#include "season/season_plan.h"

#include <optional>
#include <string>
#include <vector>

namespace paarung {

inline constexpr const char* kByeText = "spielfrei";

struct ScheduledGame {
    int homeNumber = 0;
    int awayNumber = 0; // 0 for a bye
    // Team names. A number that no team holds yet shows as "Nr. 5"; `away` is empty for a
    // bye.
    std::string home;
    std::string away;
    std::string time;  // "HH:MM" or empty
    std::string venue; // or empty
    // The address of a ground of the plan's `grounds` that is the venue; or empty.
    std::string venueAddress;
    // What the season's changes made of the game (season/game_changes.h). A moved game has
    // its new date here, and the kick-off and venue of that date above; its day keeps the
    // date of the fixtures. A cancelled game keeps its date and waits for a new one.
    std::optional<PlanDate> movedTo;
    bool cancelled = false;
    int changeCount = 0;   // changes recorded for it, the undoing of a move included
    std::string note;      // the note of the change in force
    std::string changedAt; // `made` of the last change, empty when none

    bool isBye() const { return awayNumber == 0; }
    bool operator==(const ScheduledGame&) const = default;
};

struct ScheduledDay {
    int day = 0; // day of play of the season, 1-based
    std::optional<PlanDate> date;
    bool secondHalf = false;          // the Rückrunde of a double round robin
    std::vector<ScheduledGame> games; // the games, then the bye (if any)
};

struct LeagueSchedule {
    std::string season; // the plan's name
    std::string league;
    Scheme scheme = Scheme::Single;
    std::vector<ScheduledDay> days;
    // Numbers that are neither a team's nor the bye: the league is not fully assigned.
    std::vector<int> unassigned;

    bool complete() const { return unassigned.empty(); }
    bool hasDates() const { return !days.empty() && days.front().date.has_value(); }
};

enum class Side : std::uint8_t { Home, Away, Bye };

struct TeamDay {
    int day = 0;
    std::optional<PlanDate> date;
    bool secondHalf = false;
    Side side = Side::Bye;
    ScheduledGame game; // the game the team plays that day, or its bye

    // The other team's name; empty on a bye.
    const std::string& opponent() const { return side == Side::Away ? game.home : game.away; }
    // The date the game is played on: its new one when moved.
    std::optional<PlanDate> playDate() const { return game.movedTo ? game.movedTo : date; }
};

struct TeamSchedule {
    std::string season;
    std::string league;
    std::string team;
    Scheme scheme = Scheme::Single;
    std::vector<TeamDay> days; // every day of the season, in date order

    bool hasDates() const { return !days.empty() && days.front().date.has_value(); }
};

// The schedule of league `league` (0-based) of a sound plan, on `table`, the pairing table
// that the league names (LoadedPlan::tables). A league without a class gives no days.
LeagueSchedule BuildLeagueSchedule(const SeasonPlan& plan, std::size_t league,
                                   const TPaarungMatrix& table);

// The days of the team that holds key number `number` in `league`, by the date each is
// played on (a moved game at its new date).
TeamSchedule BuildTeamSchedule(const LeagueSchedule& league, int number);

// The date a game of `day` is played on: its new one when moved, else the day's.
std::optional<PlanDate> PlayDate(const ScheduledDay& day, const ScheduledGame& game);

// What every publication says of a changed game, "" for one as the fixtures have it:
// "verlegt, ursprünglich So., 05.09.2027" (with "3. Spieltag" for a day without a date),
// "abgesetzt", each followed by the change's note: "abgesetzt (Platz gesperrt)".
// `original` is the date of the game's day.
std::string GameChangeText(const ScheduledGame& game, const std::optional<PlanDate>& original,
                           int day);

// Why a league cannot be published yet, "" when every team has its number:
// "Die Staffel "Kreisliga B" hat noch keine Schlüsselzahlen." or, when only some are
// missing, names the teams without one.
std::string MissingNumbersText(const League& league);

} // namespace paarung
