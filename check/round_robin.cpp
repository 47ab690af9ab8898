/*
 * Judges a pairing table in two ways: a quick yes or no that stops at the first fault, and a full
 * analysis that collects every fault with its place. The analysis runs three independent passes,
 * over single pairings, days and meetings, which all append to one RoundRobinAnalysis. Home and
 * away balance is measured only when these passes leave the analysis valid, since it presumes one
 * game per team and day.
 */
#include "check/round_robin.h"

#include "pairing/team_classes.h"
#include "patterns/pattern_analysis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace paarung {
namespace {

struct Pairing {
    PairingPlace place;
    int first;
    int second;
};

// The two teams of a pairing are neighbours in the matrix, so cell has to stand for the first
// slot.
Pairing pairingAt(const TPaarungMatrix& matrix, const Cell& cell) {
    return {{cell.day, cell.pairing}, matrix[cell.offset], matrix[cell.offset + 1]};
}

// Also guards the arrays below, which are indexed by team number and would be overrun by a stray
// value.
bool isTeam(const TeamClass& tc, int value) {
    return value >= 1 && value <= tc.teams;
}

// Each slot is checked by itself, so a pairing 0-0 gives two values out of range but no
// self-pairing; that is reserved for real teams.
void findPairingFaults(const TPaarungMatrix& matrix, const TeamClass& tc,
                       RoundRobinAnalysis& analysis) {
    for (const Cell& cell : Pairings(tc.k)) {
        const Pairing pairing = pairingAt(matrix, cell);
        if (!isTeam(tc, pairing.first))
            analysis.valuesOutOfRange.push_back({pairing.place, 1, pairing.first});
        if (!isTeam(tc, pairing.second))
            analysis.valuesOutOfRange.push_back({pairing.place, 2, pairing.second});
        if (isTeam(tc, pairing.first) && pairing.first == pairing.second)
            analysis.selfPairings.push_back({pairing.place, pairing.first});
    }
}

// Lists for each day the pairings every team appears in; anything but exactly one is a fault. In a
// class of four, a day with 1-2 and 1-3 reports team 1 with pairings 1 and 2, and team 4 with an
// empty list.
void findDayFaults(const TPaarungMatrix& matrix, const TeamClass& tc,
                   RoundRobinAnalysis& analysis) {
    for (int d = 1; d <= tc.days; ++d) {
        std::array<std::vector<int>, kMaxTeams + 1> pairingsOfTeam;
        for (const Cell& cell : Pairings(tc.k, d)) {
            const Pairing pairing = pairingAt(matrix, cell);
            if (isTeam(tc, pairing.first))
                pairingsOfTeam[std::size_t(pairing.first)].push_back(pairing.place.pairing);
            // A team paired with itself is entered once, so 5-5 alone is left to the self-pairing
            // list and is no double booking.
            if (isTeam(tc, pairing.second) && pairing.second != pairing.first)
                pairingsOfTeam[std::size_t(pairing.second)].push_back(pairing.place.pairing);
        }
        for (int team = 1; team <= tc.teams; ++team)
            if (pairingsOfTeam[std::size_t(team)].size() != 1)
                analysis.dayFaults.push_back({d, team, pairingsOfTeam[std::size_t(team)]});
    }
}

void findMeetingFaults(const TPaarungMatrix& matrix, const TeamClass& tc,
                       RoundRobinAnalysis& analysis) {
    std::array<std::array<std::vector<PairingPlace>, kMaxTeams + 1>, kMaxTeams + 1> meetings;
    for (const Cell& cell : Pairings(tc.k)) {
        const Pairing pairing = pairingAt(matrix, cell);
        if (isTeam(tc, pairing.first) && isTeam(tc, pairing.second) &&
            pairing.first != pairing.second) {
            // Sorting the two makes 7-3 and 3-7 the same meeting, so a repeat with home and away
            // swapped is found too.
            const auto [low, high] = std::minmax(pairing.first, pairing.second);
            meetings[std::size_t(low)][std::size_t(high)].push_back(pairing.place);
        }
    }
    // An empty list of places means that the two never meet, a longer one that they meet too
    // often.
    for (int a = 1; a <= tc.teams; ++a)
        for (int b = a + 1; b <= tc.teams; ++b)
            if (meetings[std::size_t(a)][std::size_t(b)].size() != 1)
                analysis.meetingFaults.push_back({a, b, meetings[std::size_t(a)][std::size_t(b)]});
}

// Only meaningful for a valid table, where every team has exactly one slot a day.
void measureBalance(const TPaarungMatrix& matrix, const TeamClass& tc,
                    RoundRobinAnalysis& analysis) {
    const PatternAnalysis patterns =
        AnalysePatterns(NumberSchedule(matrix, tc.k, Scheme::Single, analysis.bye));
    // Day d is bit d and bit 0 stays unused: three days give (8 - 1) << 1 = binary 1110.
    const DaySet allDays = ((DaySet(1) << tc.days) - 1) << 1;
    for (int team = 1; team <= tc.teams; ++team) {
        if (!patterns.isTeam(team))
            continue;
        const NumberPattern& pattern = patterns.of[std::size_t(team)];
        TeamBalance balance{team,
                            pattern.homeGames,
                            pattern.breaks,
                            {},
                            std::max(pattern.longestHomeRun, pattern.longestAwayRun),
                            0};
        for (int d = 1; d <= tc.days; ++d)
            if (pattern.breakDays >> d & 1)
                balance.breakDays.push_back(d);
        // A day that is neither home nor away is the bye. The lowest such bit is the day's number;
        // without one, byeDay keeps its 0.
        if (const DaySet byes = allDays & ~(pattern.home | pattern.away); byes != 0)
            balance.byeDay = std::countr_zero(byes);
        analysis.balance.push_back(std::move(balance));
    }
    analysis.totalBreaks = patterns.totalBreaks;
}

} // namespace

// No search for missing meetings is needed, because the count settles it: four teams have 3 days
// of 2 pairings, and 6 pairings without a repeat are all 4 * 3 / 2 meetings.
bool IsRoundRobin(const TPaarungMatrix& matrix, int k) {
    const TeamClass& tc = teamClass(k);
    // Bit b of met[a]: a and b have met already. Every day has P pairings, so a day on which
    // no team plays twice has every team exactly once.
    std::array<std::uint32_t, kMaxTeams + 1> met{};
    for (int d = 1; d <= tc.days; ++d) {
        std::uint32_t playing = 0;
        for (const Cell& cell : Pairings(k, d)) {
            const int a = matrix[cell.offset];
            const int b = matrix[cell.offset + 1];
            // Has to come before the shifts below, which are undefined for negative or too large
            // values.
            if (!isTeam(tc, a) || !isTeam(tc, b) || a == b)
                return false;
            const std::uint32_t both = (std::uint32_t(1) << a) | (std::uint32_t(1) << b);
            // Looking at a's bits is enough because both directions are entered together below.
            if ((playing & both) != 0 || (met[std::size_t(a)] >> b & 1) != 0)
                return false;
            playing |= both;
            met[std::size_t(a)] |= std::uint32_t(1) << b;
            met[std::size_t(b)] |= std::uint32_t(1) << a;
        }
    }
    return true;
}

// A bye of 0 means that there is none. The minimum of breaks is filled in even for a faulty table,
// while the balance then stays empty.
RoundRobinAnalysis AnalyseRoundRobin(const TPaarungMatrix& matrix, int k, int bye) {
    const TeamClass& tc = teamClass(k);
    RoundRobinAnalysis analysis;
    analysis.k = k;
    analysis.bye = bye;
    analysis.minimumBreaks = MinimumBreaks(tc.teams, Scheme::Single, bye != 0);
    findPairingFaults(matrix, tc, analysis);
    findDayFaults(matrix, tc, analysis);
    findMeetingFaults(matrix, tc, analysis);
    if (analysis.valid())
        measureBalance(matrix, tc, analysis);
    return analysis;
}

} // namespace paarung
