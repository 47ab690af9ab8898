/*
 * Checks how a season is unrolled from one table of days: which table day each season day plays,
 * whether home and away are swapped on it, and what venue and opponent that gives a number. The
 * order of days is tested by itself on a table of 3 days, then schedules are built from the
 * built-in tables and read back day by day. Numbers and days count from 1, which leaves 0 free to
 * mean no opponent.
 */
#include "patterns/season_schedule.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paarung {
namespace {

// One letter per season day, H at home, A away and - for a bye, so that a whole season compares as
// one string.
std::string pattern(const NumberSchedule& schedule, int number) {
    std::string letters;
    for (int t = 1; t <= schedule.seasonDays(); ++t)
        letters += VenueLetter(schedule.venue(number, t));
    return letters;
}

struct OrderCase {
    const char* name;
    Scheme scheme;
    std::vector<SeasonDay> days; // for a table of 3 days
};

class SeasonOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SeasonOrderTest, PlaysTheTableDaysInItsOrder) {
    const OrderCase& c = GetParam();
    // Must end the test on a mismatch, because the loop indexes the expected days by season day.
    ASSERT_EQ(SeasonDayCount(c.scheme, 3), int(c.days.size()));
    for (int t = 1; t <= int(c.days.size()); ++t) {
        const SeasonDay day = SeasonDayOf(c.scheme, 3, t);
        EXPECT_EQ(day.tableDay, c.days[std::size_t(t - 1)].tableDay) << "season day " << t;
        EXPECT_EQ(day.swapped, c.days[std::size_t(t - 1)].swapped) << "season day " << t;
    }
    EXPECT_EQ(SchemeFromName(SchemeName(c.scheme)), c.scheme);
    EXPECT_EQ(SchemeName(c.scheme), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, SeasonOrderTest,
    ::testing::Values(
        OrderCase{"einfach", Scheme::Single, {{1, false}, {2, false}, {3, false}}},
        OrderCase{"gespiegelt",
                  Scheme::Mirrored,
                  {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}}},
        OrderCase{"umgekehrt",
                  Scheme::Reversed,
                  {{1, false}, {2, false}, {3, false}, {3, true}, {2, true}, {1, true}}},
        OrderCase{"englisch",
                  Scheme::English,
                  {{1, false}, {2, false}, {3, false}, {3, true}, {1, true}, {2, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemeNames, UnknownNamesAreNoScheme) {
    // Only the exact name counts: a capital or a trailing blank is enough to miss.
    for (const char* name : {"", "Einfach", "doppelt", "gespiegelt "})
        EXPECT_FALSE(SchemeFromName(name)) << name;
}

// The built-in 4-team table: day 1 1-3 4-2, day 2 2-3 4-1, day 3 1-2 3-4.
TEST(NumberSchedule, FollowsTheFourTeamTable) {
    const NumberSchedule schedule(OriginalTables, 1, Scheme::Mirrored);
    EXPECT_EQ(schedule.numbers(), 4);
    EXPECT_EQ(schedule.seasonDays(), 6);
    EXPECT_EQ(pattern(schedule, 1), "HAHAHA");
    EXPECT_EQ(pattern(schedule, 2), "AHAHAH");
    // Number 3 stands second in 1-3 and 2-3 and first in 3-4, hence AAH; the mirrored half swaps
    // each venue, hence HHA.
    EXPECT_EQ(pattern(schedule, 3), "AAHHHA");
    EXPECT_EQ(pattern(schedule, 4), "HHAAAH");
    // Swapping changes the venue but not the opponent, so the second half repeats 3, 4, 2.
    const std::vector<int> opponentsOf1{3, 4, 2, 3, 4, 2};
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(schedule.opponent(1, t), opponentsOf1[std::size_t(t - 1)]) << "day " << t;
}

TEST(NumberSchedule, TheByeNumberGivesItsOpponentAByeAndIsNoTeam) {
    const NumberSchedule schedule(OriginalTables, 1, Scheme::Single, 4);
    EXPECT_EQ(schedule.bye(), 4);
    EXPECT_EQ(pattern(schedule, 1), "H-H");
    EXPECT_EQ(pattern(schedule, 2), "-HA");
    EXPECT_EQ(pattern(schedule, 3), "AA-");
    EXPECT_EQ(pattern(schedule, 4), "---");
    // Day 1 has the game 4-2, so 2 is left without an opponent. The bye number itself has none
    // either, as day 2 shows.
    EXPECT_EQ(schedule.opponent(2, 1), 0);
    EXPECT_EQ(schedule.opponent(4, 2), 0);
}

// Over every built-in table and scheme: each day pairs the numbers off, one at home.
TEST(NumberSchedule, PairsEveryNumberOffEveryDayOfEveryScheme) {
    for (const TeamClass& tc : kTeamClasses)
        for (Scheme scheme :
             {Scheme::Single, Scheme::Mirrored, Scheme::Reversed, Scheme::English}) {
            const NumberSchedule schedule(OriginalTables, tc.k, scheme);
            for (int t = 1; t <= schedule.seasonDays(); ++t)
                for (int n = 1; n <= tc.teams; ++n) {
                    const int other = schedule.opponent(n, t);
                    // Ends the test on 0, since the next checks use the opponent as a number.
                    ASSERT_NE(other, 0) << tc.caption << " day " << t << " number " << n;
                    EXPECT_EQ(schedule.opponent(other, t), n);
                    EXPECT_NE(schedule.venue(n, t), schedule.venue(other, t));
                    // Together with the differing venues this leaves one at home and the other
                    // away.
                    EXPECT_NE(schedule.venue(n, t), Venue::Bye);
                }
        }
}

} // namespace
} // namespace paarung
