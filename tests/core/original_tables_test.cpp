/*
 * Checks the built-in OriginalTables as round-robin schedules, once per team class, and compares
 * some days of the smallest and the largest class with quoted numbers. team(), day() and slotOf()
 * read the table by class, day, pairing and slot, and the tests build on them. The table is only
 * read, so the tests do not depend on their order.
 */
#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace paarung {
namespace {

// Widens the byte to int, so that a failed expectation prints a number and not a character.
int team(int k, int d, int p, int s) {
    return OriginalTables[cellOffset(k, d, p, s)];
}

std::vector<int> day(int k, int d) {
    std::vector<int> teams;
    for (int p = 1; p <= teamClass(k).pairings; ++p)
        for (int s = 1; s <= 2; ++s)
            teams.push_back(team(k, d, p, s));
    return teams;
}

// The slot (1 or 2) in which `t` plays on day d.
int slotOf(int k, int d, int t) {
    for (int p = 1; p <= teamClass(k).pairings; ++p)
        for (int s = 1; s <= 2; ++s)
            if (team(k, d, p, s) == t)
                return s;
    // The team is missing on this day; 0 equals neither slot number.
    return 0;
}

class OriginalTablesTest : public ::testing::TestWithParam<int> {
protected:
    const TeamClass& tc = teamClass(GetParam());
};

TEST_P(OriginalTablesTest, EveryDayHoldsEveryTeamOnce) {
    for (int d = 1; d <= tc.days; ++d) {
        // A multiset keeps duplicates, which a set would hide. The size check below then also
        // finds numbers outside 1 to tc.teams.
        std::multiset<int> teams;
        for (int t : day(tc.k, d))
            teams.insert(t);
        for (int t = 1; t <= tc.teams; ++t)
            EXPECT_EQ(teams.count(t), 1u) << "day " << d << ", team " << t;
        EXPECT_EQ(teams.size(), std::size_t(tc.teams)) << "day " << d;
    }
}

TEST_P(OriginalTablesTest, EveryTwoTeamsMeetOnce) {
    // Days times pairings equals the number of possible pairs, 3 * 2 = 4 * 3 / 2 for four teams.
    // Finding each pair once therefore leaves no room for a further meeting.
    std::multiset<std::pair<int, int>> meetings;
    for (int d = 1; d <= tc.days; ++d)
        for (int p = 1; p <= tc.pairings; ++p) {
            const int a = team(tc.k, d, p, 1), b = team(tc.k, d, p, 2);
            // The smaller number goes first, so 3-1 and 1-3 count as the same meeting.
            meetings.insert({std::min(a, b), std::max(a, b)});
        }
    for (int a = 1; a <= tc.teams; ++a)
        for (int b = a + 1; b <= tc.teams; ++b)
            EXPECT_EQ(meetings.count({a, b}), 1u) << a << "-" << b;
}

TEST_P(OriginalTablesTest, FirstTeamsAscendWithinADay) {
    for (int d = 1; d <= tc.days; ++d)
        for (int p = 2; p <= tc.pairings; ++p)
            EXPECT_LT(team(tc.k, d, p - 1, 1), team(tc.k, d, p, 1)) << "day " << d;
}

TEST_P(OriginalTablesTest, TeamsChangeSlotsAsEvenlyAsPossible) {
    for (int t = 1; t <= tc.teams; ++t) {
        int kept = 0;
        int firstSlots = slotOf(tc.k, 1, t) == 1 ? 1 : 0;
        for (int d = 2; d <= tc.days; ++d) {
            kept += slotOf(tc.k, d, t) == slotOf(tc.k, d - 1, t) ? 1 : 0;
            firstSlots += slotOf(tc.k, d, t) == 1 ? 1 : 0;
        }
        // Teams 1 and 2 change slots from each day to the next; the others repeat a slot exactly
        // once. In class 1, team 3 stands in slots 2, 2, 1.
        EXPECT_EQ(kept, t <= 2 ? 0 : 1) << "team " << t;
        // The number of days is odd, so the slots cannot split evenly: with 3 days a team is first
        // once or twice.
        EXPECT_TRUE(firstSlots == (tc.days - 1) / 2 || firstSlots == (tc.days + 1) / 2)
            << "team " << t << " is first " << firstSlots << " times";
    }
}

// Range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Classes, OriginalTablesTest, ::testing::Range(1, kClassCount + 1),
                         [](const auto& info) {
                             return std::to_string(teamClass(info.param).teams) + "Teams";
                         });

// Other tables could satisfy the properties above as well; these rows pin the actual numbers and
// their order.
TEST(OriginalTables, QuotedRows) {
    EXPECT_EQ(day(1, 1), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(day(1, 2), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(day(1, 3), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(day(7, 1), (std::vector<int>{1, 14, 3, 12, 5, 10, 7, 8, 9, 6, 11, 4, 13, 15, 16, 2}));
    EXPECT_EQ(day(7, 15),
              (std::vector<int>{1, 16, 4, 13, 6, 11, 8, 9, 10, 7, 12, 5, 14, 3, 15, 2}));
}

} // namespace
} // namespace paarung
