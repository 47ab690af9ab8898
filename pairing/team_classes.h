#pragma once

// The seven team classes and the layout of the pairing matrix.
//
// Class k (1..7) is for N = 2k + 2 teams, who play D = N - 1 days with P = N / 2 pairings a
// day, each pairing with two slots. The seven pairing tables lie back to back in one
// 742-byte record, day-major, then pairing, then slot. Every routine that walks the tables
// takes its geometry from kTeamClasses.

#include <array>
#include <cstddef>
#include <string_view>

namespace paarung {

struct TeamClass {
    int k;                    // 1..7
    int teams;                // N
    int days;                 // D = N - 1
    int pairings;             // P = N / 2, pairings per day
    std::string_view caption; // caption of the class's page, "3-4 Teams" .. "15-16 Teams"
    std::size_t offset;       // first byte of the class's table in the matrix and the file
    int fieldWidth;           // characters that can be typed into one of its fields

    constexpr std::size_t tableSize() const { return std::size_t(days) * pairings * 2; }
};

inline constexpr int kClassCount = 7;
inline constexpr std::size_t kMatrixSize = 742;

inline constexpr std::array<TeamClass, kClassCount> kTeamClasses{{
    {1, 4, 3, 2, "3-4 Teams", 0, 1},
    {2, 6, 5, 3, "5-6 Teams", 12, 1},
    {3, 8, 7, 4, "7-8 Teams", 42, 1},
    {4, 10, 9, 5, "9-10 Teams", 98, 2},
    {5, 12, 11, 6, "11-12 Teams", 188, 2},
    {6, 14, 13, 7, "13-14 Teams", 320, 2},
    {7, 16, 15, 8, "15-16 Teams", 502, 2},
}};

// The largest class bounds every per-class index.
inline constexpr int kMaxTeams = 16;
inline constexpr int kMaxDays = 15;
inline constexpr int kMaxPairings = 8;

// Class k, 1-based as everywhere in the program.
constexpr const TeamClass& teamClass(int k) {
    return kTeamClasses[std::size_t(k - 1)];
}

// Byte of cell (k; d, p, s) in the matrix: day d, pairing p, slot s, all counted from 1.
constexpr std::size_t cellOffset(int k, int d, int p, int s) {
    const TeamClass& tc = teamClass(k);
    return tc.offset + (std::size_t(d - 1) * tc.pairings + std::size_t(p - 1)) * 2 +
           std::size_t(s - 1);
}

namespace detail {
constexpr bool classTableIsConsistent() {
    std::size_t next = 0;
    for (const TeamClass& tc : kTeamClasses) {
        const bool ok = tc.teams == 2 * tc.k + 2 && tc.days == tc.teams - 1 &&
                        tc.pairings == tc.teams / 2 && tc.offset == next &&
                        tc.fieldWidth == (tc.k <= 3 ? 1 : 2);
        if (!ok)
            return false;
        next += tc.tableSize();
    }
    return next == kMatrixSize;
}
} // namespace detail

static_assert(detail::classTableIsConsistent(), "team-class table out of step with its rules");
static_assert(kTeamClasses.back().teams == kMaxTeams && kTeamClasses.back().days == kMaxDays &&
              kTeamClasses.back().pairings == kMaxPairings);

} // namespace paarung
