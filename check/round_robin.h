#pragma once

// The full round-robin analysis of one pairing table, which the pairing check deliberately
// leaves out. A table of N teams is a valid single round robin when every value lies within
// 1..N, no team meets itself, on every day every team is in exactly one pairing, and every
// two teams meet exactly once. For a valid table the analysis also measures how evenly the
// teams change between the first slot (home) and the second: a team's "break" is playing in
// the same slot on two consecutive days. A single round robin of N teams needs at least
// N - 2 breaks in total, and good tables reach that minimum.
//
// A league of an odd number of teams plays the table of the next even N, and one number
// stands for "spielfrei": it is no team, its opponent of the day has a bye, and a bye day
// is skipped when breaks and runs are counted. Such a league needs no break at all.

#include "pairing/matrix.h"

#include <vector>

namespace paarung {

// Where a pairing stands in its table: day and pairing, both from 1.
struct PairingPlace {
    int day;
    int pairing;
};

// A cell whose byte is no team number of the class (0, or above N).
struct ValueOutOfRange {
    PairingPlace place;
    int slot; // 1 or 2
    int value;
};

// A pairing whose two slots hold the same team.
struct SelfPairing {
    PairingPlace place;
    int team;
};

// A team that is not in exactly one pairing of a day. `pairings` lists the pairings of the
// day that hold it (a pairing of the team against itself counts once); empty when the team
// does not play that day.
struct DayAppearance {
    int day;
    int team;
    std::vector<int> pairings;
};

// Two teams that do not meet exactly once. `meetings` lists every pairing in which they
// meet, in table order; empty when they never meet.
struct PairMeetings {
    int team1; // the smaller number
    int team2;
    std::vector<PairingPlace> meetings;
};

// Home and away balance of one team in a valid table.
struct TeamBalance {
    int team;
    int homeGames;              // days on which the team is in the first slot
    int breaks;                 // consecutive days on which it keeps its slot
    std::vector<int> breakDays; // for each break, the second of its two days
    int longestRun;             // most consecutive days in the same slot
    int byeDay;                 // the day of its bye when the table has a bye number, else 0
};

struct RoundRobinAnalysis {
    int k;       // team class, 1..7
    int bye = 0; // the number that stands for "spielfrei", or 0

    // The faults, each list in table order (day, pairing, slot; teams ascending). Checks that
    // need team numbers skip the cells that are out of range, so one bad byte is reported
    // once, as out of range, plus whatever it does to days and meetings.
    std::vector<ValueOutOfRange> valuesOutOfRange;
    std::vector<SelfPairing> selfPairings;
    std::vector<DayAppearance> dayFaults;
    std::vector<PairMeetings> meetingFaults;

    // Only for a valid table: one entry per team (1..N without the bye number) and the sum
    // of their breaks.
    std::vector<TeamBalance> balance;
    int totalBreaks = 0;
    // The least total of breaks that any single round robin of the class has: N - 2, or 0
    // with a bye number.
    int minimumBreaks = 0;

    bool valid() const {
        return valuesOutOfRange.empty() && selfPairings.empty() && dayFaults.empty() &&
               meetingFaults.empty();
    }
};

// Analyses the pairing table of class k (1..7) in `matrix`; `bye` is the number (1..N) that
// stands for "spielfrei", or 0 when every number is a team. Validity is judged for all N
// numbers either way.
RoundRobinAnalysis AnalyseRoundRobin(const TPaarungMatrix& matrix, int k, int bye = 0);

// Whether class k of `matrix` is a valid single round robin, as AnalyseRoundRobin's valid()
// says, without naming the faults and without allocating: for searches that ask often.
bool IsRoundRobin(const TPaarungMatrix& matrix, int k);

} // namespace paarung
