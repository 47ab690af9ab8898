#pragma once

// The season plan: the leagues of one organiser, their teams, tables and dates, the clubs'
// wishes, and the key numbers ("Schlüsselzahlen") given to the teams.
//
// Plain structs and vectors that a window may edit directly. A plan is read from and
// written to a ".saison" file (plan_file.h, documented in season/FORMAT.md); whether a plan
// in memory is sound is judged by ValidatePlan (plan_validation.h), separately from reading.
//
// Wishes name teams by their name, as the file does; team names are unique in the whole
// plan. Fields of the file that this version does not know are kept in `extra` and written
// back unchanged, so that a plan written by a later version loses nothing here.

#include "patterns/season_schedule.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

// A calendar date of a day of play.
using PlanDate = std::chrono::year_month_day;

// A field of a plan object that this version does not interpret: its name and its JSON text.
struct ExtraField {
    std::string name;
    std::string json;

    bool operator==(const ExtraField&) const = default;
};
using ExtraFields = std::vector<ExtraField>;

struct PlanTeam {
    std::string name;
    int number = 0; // its key number 1..N, 0 while it has none
    // Kick-off "HH:MM" and ground of the team's home games; empty: the league's.
    std::string time;
    std::string venue;
    // The club it belongs to and the ground of its home games (a name in SeasonPlan::grounds);
    // empty: none given.
    std::string club;
    std::string ground;
    // Only a team written as an object ({"name": ...}) carries fields besides its name.
    ExtraFields extra;

    bool operator==(const PlanTeam&) const = default;
};

inline constexpr const char* kOriginalTableName = "original";

struct League {
    std::string name;
    // A pairing file, relative to the plan file's folder, or "original" for the built-in
    // tables.
    std::string table = kOriginalTableName;
    std::vector<PlanTeam> teams; // 3..16
    // For an odd team count the number that means "spielfrei"; absent means N.
    std::optional<int> bye;
    Scheme scheme = Scheme::Single;
    // One date per day of play of the whole season, strictly increasing; may be empty.
    std::vector<PlanDate> dates;
    // Kick-off "HH:MM" and ground of its games where the home team gives none; may be empty.
    std::string time;
    std::string venue;
    ExtraFields extra;

    bool operator==(const League&) const = default;
};

// A ground that the plan's teams name as theirs: at most `capacity` home games on it on one
// date, over all leagues; a must unless it has a weight.
struct Ground {
    std::string name;
    int capacity = 1;
    std::string address; // may be empty
    std::optional<int> weight;
    ExtraFields extra;

    bool operator==(const Ground&) const = default;
};

enum class WishKind : std::uint8_t {
    Venue,      // "venue": the teams share a ground, never two of them at home on one date
    Home,       // "home": at home (or not at home) on the given dates or days of play
    Start,      // "start": the first game that the team plays at home (or away)
    Match,      // "match": two teams of one league meet on a day, optionally with a home team
    Number,     // "number": one of the given numbers
    NotNumber,  // "not-number": none of the given numbers
    SameNumber, // "same-number": the teams get equal numbers
    Fixed,      // "fixed": exactly this number
    Together,   // "together": the teams at home together on at least `atLeast` dates
    // No kind of the file: a ground's capacity, judged and searched like a wish (see
    // ground_wishes.h) so that reports and clashes name it as one.
    Capacity,
};

// The kinds the planner offers for editing, in the order of WishKind (the planner's kind
// column takes a kind's value as its position here).
inline constexpr WishKind kWishKinds[] = {
    WishKind::Venue,      WishKind::Home,   WishKind::Start,
    WishKind::Match,      WishKind::Number, WishKind::NotNumber,
    WishKind::SameNumber, WishKind::Fixed,  WishKind::Together,
};

// The name of the kind in plan files ("venue", "not-number", ...); "capacity" for the kind no
// file holds, which WishKindFromName does not take.
std::string_view WishKindName(WishKind kind);
std::optional<WishKind> WishKindFromName(std::string_view name);
// Whether a wish of this kind names one team ("team") or several ("teams").
bool WishKindTakesOneTeam(WishKind kind);

inline constexpr int kMinWeight = 1;
inline constexpr int kMaxWeight = 1000;
// "1..1000", for messages about a weight.
std::string WeightRangeText();

struct Wish {
    std::string id; // optional; reports use it, or "Wunsch <position>"
    WishKind kind = WishKind::Venue;
    // The teams named: one for home, start, number, not-number and fixed; two or more for
    // venue and same-number; exactly two for match.
    std::vector<std::string> teams;
    std::vector<PlanDate> dates; // home: the dates, or
    std::vector<int> days;       // home: the days of play (1-based, of the whole season)
    bool home = true;            // home, start: at home (true) or not at home (false)
    int day = 0;                 // match: the day of play
    std::string homeTeam;        // match: the team at home, empty when either may be
    std::vector<int> numbers;    // number, not-number
    int number = 0;              // fixed
    int atLeast = 0;             // together: the least count of dates at home together
    int capacity = 0;            // capacity: the most teams at home on one date
    std::optional<int> weight;   // absent: a must; 1..1000: a soft wish of that weight
    ExtraFields extra;

    bool isMust() const { return !weight.has_value(); }
    bool operator==(const Wish&) const = default;
};

// A change of one game after the fixtures went out ("Spielverlegung"): moved to another date,
// called off without a new date yet, or put back to its place in the fixtures. A game is
// named by its league and its two teams in their home and away slots, which is unique in a
// season. Of several changes of one game the last one counts; how many there are tells a
// club's calendar how often the event changed. Undoing a move is itself a change, so that
// calendars that saw the move learn of its undoing too.
struct GameChange {
    std::string league;
    std::string home; // the team in the home slot of the fixtures
    std::string away;
    std::optional<PlanDate> date; // the new date; none when cancelled or restored
    bool cancelled = false;       // called off, no new date yet
    bool restored = false;        // back at its date, kick-off and venue of the fixtures
    // On the new date: the kick-off "HH:MM" and the venue, a free text or a ground of the
    // plan's `grounds`; empty: the game's usual ones.
    std::string time;
    std::string venue;
    std::string ground;
    std::string note; // why, for the clubs: "Platz gesperrt"
    // When the change was made, written by the programs: "2027-10-02T18:00:00+02:00".
    std::string made;
    ExtraFields extra;

    bool operator==(const GameChange&) const = default;
};

struct SeasonPlan {
    static constexpr int kFormat = 1;

    std::string name;
    std::vector<League> leagues;
    std::vector<Wish> wishes;
    std::vector<Ground> grounds;
    std::vector<GameChange> changes; // in the order they were made
    // The draw number ("Los") with which the numbers were drawn, so that a public draw can
    // be repeated from the file.
    std::optional<std::uint64_t> draw;
    ExtraFields extra;

    bool operator==(const SeasonPlan&) const = default;
};

// How a league of n teams (3..16) uses the tables: the class with N = n or n + 1 teams.
// Both return 0 for a team count outside 3..16.
int LeagueClass(const League& league);   // k, 1..7
int LeagueNumbers(const League& league); // N
// The number that means "spielfrei": 0 for an even team count, else `bye` or N.
int LeagueBye(const League& league);
// Days of play of the whole season: D, or 2D for the double schemes; 0 without a class.
int LeagueSeasonDays(const League& league);
// The dates on which teams of `leagues` (each once, at least one) can all be at home: the days
// of play of one league, or the calendar dates that all of several leagues share.
int CommonDateCount(const std::vector<const League*>& leagues);

// What reports call a wish: its id, or "Wunsch <position>" (1-based).
std::string WishLabel(const SeasonPlan& plan, std::size_t index);

// Where a team stands in a plan; league == -1 when no team has that name.
struct TeamPlace {
    int league = -1;
    int team = -1;
    bool found() const { return league >= 0; }
};
TeamPlace FindTeam(const SeasonPlan& plan, std::string_view name);
// The league of that name, and the team of that name within one league; none when missing.
const League* FindLeague(const SeasonPlan& plan, std::string_view name);
const PlanTeam* FindLeagueTeam(const League& league, std::string_view name);
// The ground of that name, none when the plan lists none so called.
const Ground* FindGround(const SeasonPlan& plan, std::string_view name);

// Gives a team a new name everywhere: in its league, in every wish and every change that
// names it.
void RenameTeam(SeasonPlan& plan, const std::string& oldName, const std::string& newName);

// ISO text of a date, "2027-08-22", and the German "22.08.2027".
std::string IsoDateText(PlanDate date);
std::string GermanDateText(PlanDate date);
// Reads exactly "YYYY-MM-DD" naming a real calendar date.
// The year, month and day written as "JJJJ-MM-TT", whether or not they name a real day (the
// month may be 13); none when the text has another form.
std::optional<PlanDate> IsoDateFields(std::string_view text);
std::optional<PlanDate> DateFromIsoText(std::string_view text);

} // namespace paarung
