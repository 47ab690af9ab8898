#pragma once

// The seven team classes and the layout of the pairing matrix.
//
// Class k (1..7) is for N = 2k + 2 teams, who play D = N - 1 days with P = N / 2 pairings a
// day, each pairing with two slots. The seven pairing tables lie back to back in one
// 742-byte record, day-major, then pairing, then slot. Every routine that walks the tables
// takes its geometry from kTeamClasses, most of them through the walks Cells and Pairings.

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

// One cell of the matrix: class k, day, pairing and slot, all counted from 1, and the offset
// of its byte.
struct Cell {
    int k;
    int day;
    int pairing;
    int slot;
    std::size_t offset;
};

// A walk over cells in the one order that every routine uses: class by class, then day,
// pairing, slot 1 before slot 2, which is also the order of the bytes. A walk over pairings
// visits slot 1 of each pairing; the second team's byte follows at offset + 1.
//
//     for (const Cell& cell : Cells(k))
//         matrix[cell.offset] = ...;
class CellWalk {
public:
    class Iterator {
    public:
        constexpr const Cell& operator*() const { return m_cell; }
        constexpr const Cell* operator->() const { return &m_cell; }
        constexpr Iterator& operator++() {
            m_cell.offset += std::size_t(m_step);
            m_cell.slot += m_step;
            if (m_cell.slot <= 2)
                return *this;
            m_cell.slot = 1;
            if (++m_cell.pairing <= teamClass(m_cell.k).pairings)
                return *this;
            m_cell.pairing = 1;
            if (++m_cell.day <= teamClass(m_cell.k).days)
                return *this;
            m_cell.day = 1;
            ++m_cell.k;
            return *this;
        }
        // Walks end at a byte offset, so only offsets are compared.
        constexpr bool operator==(const Iterator& other) const {
            return m_cell.offset == other.m_cell.offset;
        }

    private:
        friend class CellWalk;
        constexpr Iterator(const Cell& cell, int step) : m_cell(cell), m_step(step) {}
        Cell m_cell;
        int m_step;
    };

    // From cell `first` up to the byte at `endOffset`, in steps of one cell (step 1) or of
    // one pairing (step 2).
    constexpr CellWalk(const Cell& first, std::size_t endOffset, int step)
        : m_first(first), m_endOffset(endOffset), m_step(step) {}

    constexpr Iterator begin() const { return {m_first, m_step}; }
    constexpr Iterator end() const { return {Cell{0, 0, 0, 0, m_endOffset}, m_step}; }

private:
    Cell m_first;
    std::size_t m_endOffset;
    int m_step;
};

namespace detail {
constexpr CellWalk classWalk(int firstClass, int lastClass, int step) {
    const TeamClass& last = teamClass(lastClass);
    return {Cell{firstClass, 1, 1, 1, teamClass(firstClass).offset}, last.offset + last.tableSize(),
            step};
}
} // namespace detail

// All 742 cells, or those of class k.
constexpr CellWalk Cells() {
    return detail::classWalk(1, kClassCount, 1);
}
constexpr CellWalk Cells(int k) {
    return detail::classWalk(k, k, 1);
}

// Every pairing of the matrix, of class k, or of day d of class k.
constexpr CellWalk Pairings() {
    return detail::classWalk(1, kClassCount, 2);
}
constexpr CellWalk Pairings(int k) {
    return detail::classWalk(k, k, 2);
}
constexpr CellWalk Pairings(int k, int d) {
    const std::size_t first = cellOffset(k, d, 1, 1);
    return {Cell{k, d, 1, 1, first}, first + std::size_t(teamClass(k).pairings) * 2, 2};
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

// The walk meets every byte once, in order, and agrees with cellOffset.
constexpr bool cellWalkIsInFileOrder() {
    std::size_t next = 0;
    for (const Cell& cell : Cells()) {
        if (cell.offset != next++ ||
            cell.offset != cellOffset(cell.k, cell.day, cell.pairing, cell.slot))
            return false;
    }
    return next == kMatrixSize;
}
} // namespace detail

static_assert(detail::classTableIsConsistent(), "team-class table out of step with its rules");
static_assert(detail::cellWalkIsInFileOrder(), "the cell walk leaves the order of the bytes");
static_assert(kTeamClasses.back().teams == kMaxTeams && kTeamClasses.back().days == kMaxDays &&
              kTeamClasses.back().pairings == kMaxPairings);

} // namespace paarung
