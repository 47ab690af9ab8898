#pragma once

// Home/away patterns of a pairing table's numbers over a season, and what organisers judge
// a table by.
//
// - Pattern: a number's letters day by day, "H" at home (first slot), "A" away, "-" a bye.
// - Break: two played days in a row with the same letter; a bye day is skipped, so H - H is a
//   break. A run is a maximal sequence of the same letter over the played days.
// - Complementary numbers: on every day on which both play, one is at home and the other
//   away. Weaker, and what two teams sharing one ground need: never both at home on the same
//   day ("Platzpartner").
// - Separation, for a double round robin: the least number of days that lie between the two
//   meetings of a pair (0 when they meet on consecutive days).
//
// Everything lives in fixed arrays and bit sets: the key-number search asks these questions
// millions of times and must not allocate.

#include "patterns/season_schedule.h"

#include <array>
#include <cstdint>

namespace paarung {

// Season days 1..30 or numbers 1..16 as bits: bit i stands for day or number i.
using DaySet = std::uint32_t;
using NumberSet = std::uint32_t;

static_assert(kMaxSeasonDays < 32 && kMaxTeams < 32, "a set must hold every day and number");

// One number over the season.
struct NumberPattern {
    DaySet home = 0;      // season days on which it plays at home
    DaySet away = 0;      // season days on which it plays away
    DaySet breakDays = 0; // for each break, the second of its two played days
    int homeGames = 0;
    int awayGames = 0;
    int breaks = 0;
    int longestHomeRun = 0;
    int longestAwayRun = 0;
    NumberSet complementary = 0;     // numbers with exactly the opposite pattern
    NumberSet neverHomeTogether = 0; // numbers that are never at home on a day this one is

    // 'H', 'A' or '-' on season day t.
    char letter(int seasonDay) const {
        const DaySet day = DaySet(1) << seasonDay;
        return (home & day) ? 'H' : (away & day) ? 'A' : '-';
    }
};

struct PatternAnalysis {
    int k = 0;
    int numbers = 0; // N of the class
    int bye = 0;     // the number that stands for "spielfrei", or 0
    Scheme scheme = Scheme::Single;
    int seasonDays = 0;
    // Indexed by number; the entries of index 0 and of the bye number stay empty.
    std::array<NumberPattern, kMaxTeams + 1> of{};
    int totalBreaks = 0;
    int minimumBreaks = 0; // MinimumBreaks for this class, scheme and bye
    // For a double round robin the least separation over all pairs of teams; -1 for a
    // single round robin.
    int separation = -1;

    // The numbers that stand for teams: 1..N without the bye number.
    bool isTeam(int number) const { return number >= 1 && number <= numbers && number != bye; }
    int teams() const { return bye != 0 ? numbers - 1 : numbers; }
};

// The patterns of every number of `schedule`. Meant for a valid round robin; for any other
// table it still returns, describing the entries that the schedule holds.
PatternAnalysis AnalysePatterns(const NumberSchedule& schedule);

// The sum of the breaks of all numbers, alone: what the table operations report.
int TotalBreaks(const NumberSchedule& schedule);

// The least total of breaks that any valid table of N numbers has when played in `scheme`,
// with or without a bye number. Without a bye: N - 2 in a single round robin (de Werra),
// 3N - 6 mirrored, 2N - 4 reversed and English. With a bye: 0 single and reversed, N - 1
// mirrored (every team breaks once), 1 English (the team that meets the bye on the last
// day).
int MinimumBreaks(int numbers, Scheme scheme, bool withBye);

} // namespace paarung
