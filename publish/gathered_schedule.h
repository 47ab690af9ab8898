#pragma once

// The games of one club or of one ground across every league of a plan, as a club's
// secretary and a groundsman read them: by date, then kick-off.
//
// - A club's schedule holds every game of the teams whose `club` is its name, home and
//   away, in all leagues; its teams' byes are left out (a bye is no date the club has to
//   staff). A game between two of its teams is listed once.
// - A ground's schedule holds the home games whose venue is that ground (season/
//   game_venue.h: a team's ground unless the team or the league names another venue), with
//   its capacity and address where the plan's `grounds` list it.
// A moved game is listed at its new date, a cancelled one at its old date, marked.
// Games on the same date and at the same kick-off keep the plan's order of leagues and the
// league's order of games; games without a date come last, by day of play.
//
// Qt-free; built from the plan and its tables like the league schedules (schedule.h).

#include "publish/schedule.h"
#include "season/club_ground_edits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paarung {

enum class GatheredKind : std::uint8_t { Club, Ground };

// One game of a league, with the day it belongs to.
struct LeagueGame {
    std::string league;
    int day = 0;
    std::optional<PlanDate> date; // the day's, as the fixtures have it
    ScheduledGame game;

    // The date the game is played on: its new one when moved.
    std::optional<PlanDate> playDate() const { return game.movedTo ? game.movedTo : date; }
};

struct GatheredSchedule {
    GatheredKind kind = GatheredKind::Club;
    std::string season;
    std::string name;    // the club's or the ground's
    std::string address; // a ground's, where the plan lists one
    int capacity = 0;    // a listed ground's games per date; 0 for a club or an unlisted ground
    std::vector<LeagueGame> games; // by date, then kick-off

    bool hasDates() const;
};

// The games of one date, or without dates of one day of play, under the title every format
// heads them with: "So., 22.08.2027" or "3. Spieltag".
struct GatheredDate {
    std::string title;
    std::vector<const LeagueGame*> games;
};
std::vector<GatheredDate> GamesByDate(const GatheredSchedule& schedule);

// The line under the title: "Kreis Nord 2027/28 · Spiele des Vereins", or for a ground
// "… · Belegung des Platzes · Am Wäldchen 3, 12345 Nordheim · höchstens 2 Heimspiele je
// Termin" (address and capacity where the plan lists them).
std::string GatheredSubtitle(const GatheredSchedule& schedule);

// The schedule of the club `club`, on the leagues' `tables` (LoadedPlan::tables).
GatheredSchedule BuildClubSchedule(const SeasonPlan& plan,
                                   const std::vector<TPaarungMatrix>& tables,
                                   const std::string& club);
// The home games on the ground `ground`.
GatheredSchedule BuildGroundSchedule(const SeasonPlan& plan,
                                     const std::vector<TPaarungMatrix>& tables,
                                     const std::string& ground);

// The clubs are ClubNames (season/club_ground_edits.h), as the planner lists them.
// The grounds a home game can be on: the plan's `grounds`, the teams' grounds and the venues
// the teams and leagues give; each once, sorted.
std::vector<std::string> GroundNames(const SeasonPlan& plan);

// The leagues (indices) in which a team of the club plays, or a home game can be on the
// ground: those whose numbers the schedule needs.
std::vector<std::size_t> ClubLeagues(const SeasonPlan& plan, const std::string& club);
std::vector<std::size_t> GroundLeagues(const SeasonPlan& plan, const std::string& ground);

} // namespace paarung
