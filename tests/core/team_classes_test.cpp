#include "pairing/team_classes.h"

#include <gtest/gtest.h>

#include <set>

namespace paarung {
namespace {

TEST(TeamClasses, CellOffsetsOfKnownCells) {
    EXPECT_EQ(cellOffset(1, 1, 1, 1), 0u);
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
    EXPECT_EQ(seen.size(), kMatrixSize);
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
