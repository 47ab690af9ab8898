/*
 * Checks how class, day, pairing and slot map to a byte offset in the pairing matrix, and that the
 * walks over cells agree with that mapping. cellOffset is first held to known values and to a
 * gapless count over kTeamClasses, then serves as the reference for the walks. visited turns a
 * walk into texts, so that one comparison covers a cell's indices and its offset together. Cells
 * stops at both slots of a pairing, Pairings only at slot 1.
 */
#include "pairing/team_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace paarung {
namespace {

TEST(TeamClasses, CellOffsetsOfKnownCells) {
    EXPECT_EQ(cellOffset(1, 1, 1, 1), 0u);
    // Class 1 takes 3 × 2 × 2 = 12 bytes and class 2 takes 5 × 3 × 2 = 30, so class 3 starts at
    // 42. Day 2, pairing 3, slot 2 lies (1 × 4 + 2) × 2 + 1 = 13 bytes further on.
    EXPECT_EQ(cellOffset(3, 2, 3, 2), 55u);
    EXPECT_EQ(cellOffset(7, 15, 8, 2), 741u);
}

TEST(TeamClasses, EveryByteBelongsToExactlyOneCell) {
    std::set<std::size_t> seen;
    std::size_t expected = 0;
    for (const TeamClass& tc : kTeamClasses)
        for (int d = 1; d <= tc.days; ++d)
            for (int p = 1; p <= tc.pairings; ++p)
                for (int s = 1; s <= 2; ++s) {
                    // Walking class, day, pairing, slot visits the bytes in file order.
                    ASSERT_EQ(cellOffset(tc.k, d, p, s), expected);
                    seen.insert(expected++);
                }
    // The offsets ran up from 0 without a gap, so the full count also puts the last one at
    // kMatrixSize - 1.
    EXPECT_EQ(seen.size(), kMatrixSize);
}

// The walks as "k/d/p/s@offset" texts, cell by cell.
std::vector<std::string> visited(const CellWalk& walk) {
    std::vector<std::string> cells;
    for (const Cell& c : walk)
        cells.push_back(std::to_string(c.k) + "/" + std::to_string(c.day) + "/" +
                        std::to_string(c.pairing) + "/" + std::to_string(c.slot) + "@" +
                        std::to_string(c.offset));
    return cells;
}

TEST(CellWalk, VisitsTheCellsOfOneClassOrDayInTheirOrder) {
    EXPECT_EQ(visited(Cells(1)),
              (std::vector<std::string>{"1/1/1/1@0", "1/1/1/2@1", "1/1/2/1@2", "1/1/2/2@3",
                                        "1/2/1/1@4", "1/2/1/2@5", "1/2/2/1@6", "1/2/2/2@7",
                                        "1/3/1/1@8", "1/3/1/2@9", "1/3/2/1@10", "1/3/2/2@11"}));
    EXPECT_EQ(visited(Pairings(2)).front(), "2/1/1/1@12");
    // Slot 2 of this pairing, at 41, is the last byte of class 2.
    EXPECT_EQ(visited(Pairings(2)).back(), "2/5/3/1@40");
    EXPECT_EQ(
        visited(Pairings(7, 15)),
        (std::vector<std::string>{"7/15/1/1@726", "7/15/2/1@728", "7/15/3/1@730", "7/15/4/1@732",
                                  "7/15/5/1@734", "7/15/6/1@736", "7/15/7/1@738", "7/15/8/1@740"}));
}

TEST(CellWalk, EveryWalkCoversItsTableAndAgreesWithCellOffset) {
    std::size_t pairings = 0;
    for (const TeamClass& tc : kTeamClasses) {
        EXPECT_EQ(visited(Cells(tc.k)).size(), tc.tableSize()) << tc.caption;
        for (int d = 1; d <= tc.days; ++d)
            for (const Cell& c : Pairings(tc.k, d)) {
                EXPECT_EQ(c.offset, cellOffset(tc.k, d, c.pairing, 1));
                EXPECT_EQ(c.slot, 1);
                ++pairings;
            }
    }
    EXPECT_EQ(pairings, kMatrixSize / 2);
    EXPECT_EQ(visited(Pairings()).size(), kMatrixSize / 2);
    EXPECT_EQ(visited(Cells()).size(), kMatrixSize);
}

TEST(TeamClasses, CaptionsNameTheTwoTeamCounts) {
    for (const TeamClass& tc : kTeamClasses) {
        const std::string expected =
            std::to_string(tc.teams - 1) + "-" + std::to_string(tc.teams) + " Teams";
        EXPECT_EQ(tc.caption, expected);
    }
}

} // namespace
} // namespace paarung
