#include "patterns/pattern_analysis.h"

#include "check/round_robin.h"
#include "pairing/original_tables.h"
#include "support/round_robin_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <string>
#include <vector>

namespace paarung {
namespace {

using testsupport::CircleTable;
using testsupport::RandomRoundRobin;

constexpr Scheme kSchemes[] = {Scheme::Single, Scheme::Mirrored, Scheme::Reversed, Scheme::English};

std::string letters(const PatternAnalysis& a, int n) {
    std::string text;
    for (int t = 1; t <= a.seasonDays; ++t)
        text += a.of[std::size_t(n)].letter(t);
    return text;
}

// "1+2 3+4" for a relation.
std::string pairs(const PatternAnalysis& a, NumberSet NumberPattern::*relation) {
    std::string text;
    for (int x = 1; x <= a.numbers; ++x)
        for (int y = x + 1; y <= a.numbers; ++y)
            if (a.of[std::size_t(x)].*relation >> y & 1)
                text += (text.empty() ? "" : " ") + std::to_string(x) + "+" + std::to_string(y);
    return text;
}

PatternAnalysis analysed(const TPaarungMatrix& matrix, int k, Scheme scheme = Scheme::Single,
                         int bye = 0) {
    return AnalysePatterns(NumberSchedule(matrix, k, scheme, bye));
}

class BuiltInPatternsTest : public ::testing::TestWithParam<int> {};

// The built-in tables are minimum-break tables whose complementary pairs are 1+2, 3+4, ...
TEST_P(BuiltInPatternsTest, HaveTheLeastBreaksAndTheComplementaryPairsOfNeighbours) {
    const TeamClass& tc = teamClass(GetParam());
    const PatternAnalysis a = analysed(OriginalTables, tc.k);
    EXPECT_EQ(a.totalBreaks, tc.teams - 2);
    EXPECT_EQ(a.minimumBreaks, tc.teams - 2);
    EXPECT_EQ(a.separation, -1);
    for (int n = 1; n <= tc.teams; ++n) {
        const NumberPattern& p = a.of[std::size_t(n)];
        const int partner = n % 2 == 1 ? n + 1 : n - 1;
        EXPECT_EQ(p.complementary, NumberSet(1) << partner) << "number " << n;
        EXPECT_NE(p.neverHomeTogether >> partner & 1, 0u) << "number " << n;
        // Complementary implies never at home together.
        EXPECT_EQ(p.complementary & ~p.neverHomeTogether, 0u);
        EXPECT_EQ(p.homeGames + p.awayGames, tc.days);
        EXPECT_EQ(std::popcount(p.breakDays), p.breaks);
        EXPECT_EQ(p.breaks, n <= 2 ? 0 : 1) << "number " << n;
    }
}

// Over the whole season the second half swaps home and away, so two numbers that are never
// at home together in both halves are never away together either: exactly complementary.
TEST_P(BuiltInPatternsTest, OverADoubleRoundRobinNeverHomeTogetherMeansComplementary) {
    const TeamClass& tc = teamClass(GetParam());
    for (const Scheme scheme : {Scheme::Mirrored, Scheme::Reversed, Scheme::English}) {
        const PatternAnalysis a = analysed(OriginalTables, tc.k, scheme);
        for (int n = 1; n <= tc.teams; ++n)
            EXPECT_EQ(a.of[std::size_t(n)].complementary, a.of[std::size_t(n)].neverHomeTogether)
                << SchemeName(scheme) << " number " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AllClasses, BuiltInPatternsTest, ::testing::Range(1, 8),
                         [](const auto& info) { return "Class" + std::to_string(info.param); });

TEST(PatternAnalysis, TheBuiltInSixteenTeamTableHasOneMorePairNeverAtHomeTogether) {
    const PatternAnalysis a = analysed(OriginalTables, 7);
    EXPECT_EQ(pairs(a, &NumberPattern::complementary), "1+2 3+4 5+6 7+8 9+10 11+12 13+14 15+16");
    EXPECT_EQ(pairs(a, &NumberPattern::neverHomeTogether),
              "1+2 3+4 3+15 5+6 7+8 9+10 11+12 13+14 15+16");
    EXPECT_EQ(letters(a, 3), "HAHAHAHAHAHAAHA");
    EXPECT_EQ(letters(a, 15), "AHAHAHAHAHAHAAH");
}

// The built-in 4-team table: day 1 1-3 4-2, day 2 2-3 4-1, day 3 1-2 3-4.
TEST(PatternAnalysis, SkipsTheByeDayForBreaksAndRuns) {
    const PatternAnalysis a = analysed(OriginalTables, 1, Scheme::Single, 4);
    EXPECT_EQ(a.teams(), 3);
    EXPECT_FALSE(a.isTeam(4));
    EXPECT_EQ(letters(a, 1), "H-H");
    EXPECT_EQ(letters(a, 2), "-HA");
    EXPECT_EQ(letters(a, 3), "AA-");
    // H - H is a break, ending on day 3, and a home run of two.
    EXPECT_EQ(a.of[1].breaks, 1);
    EXPECT_EQ(a.of[1].breakDays, DaySet(1) << 3);
    EXPECT_EQ(a.of[1].longestHomeRun, 2);
    EXPECT_EQ(a.of[1].awayGames, 0);
    EXPECT_EQ(a.of[3].longestAwayRun, 2);
    EXPECT_EQ(a.totalBreaks, 2);
    EXPECT_EQ(a.minimumBreaks, 0);
    // The bye number is no team: it has no pattern and is nobody's partner.
    EXPECT_EQ(a.of[4].home | a.of[4].away, 0u);
    // Any two of the three play together on one day only, one at home: with byes a number
    // can have more than one complementary number.
    EXPECT_EQ(pairs(a, &NumberPattern::complementary), "1+2 1+3 2+3");
    EXPECT_EQ(pairs(a, &NumberPattern::neverHomeTogether), "1+2 1+3 2+3");
}

TEST(PatternAnalysis, SeparationCountsTheDaysBetweenTheTwoMeetings) {
    for (const TeamClass& tc : kTeamClasses)
        for (const int bye : {0, 1, tc.teams}) {
            // Mirrored: every pair meets again after D days, with D - 1 days between.
            EXPECT_EQ(analysed(OriginalTables, tc.k, Scheme::Mirrored, bye).separation,
                      tc.days - 1);
            // Reversed and English: the pairs of the last day meet again the next day.
            EXPECT_EQ(analysed(OriginalTables, tc.k, Scheme::Reversed, bye).separation, 0);
            EXPECT_EQ(analysed(OriginalTables, tc.k, Scheme::English, bye).separation, 0);
        }
}

// The least breaks are a lower bound for every valid table and the circle method reaches
// them, with and without the bye number N.
TEST(MinimumBreaks, TheCircleMethodReachesTheMinimumOfEveryClassAndScheme) {
    for (const TeamClass& tc : kTeamClasses)
        for (const Scheme scheme : kSchemes)
            for (const int bye : {0, tc.teams}) {
                const PatternAnalysis a = analysed(CircleTable(tc.k), tc.k, scheme, bye);
                EXPECT_EQ(a.totalBreaks, MinimumBreaks(tc.teams, scheme, bye != 0))
                    << tc.caption << " " << SchemeName(scheme) << " bye " << bye;
            }
}

TEST(MinimumBreaks, NoRandomTableHasFewerBreaks) {
    std::mt19937 random(13);
    for (const TeamClass& tc : kTeamClasses)
        for (int round = 0; round < 100; ++round) {
            const TPaarungMatrix matrix = RandomRoundRobin(tc.k, random);
            ASSERT_TRUE(IsRoundRobin(matrix, tc.k));
            const int bye = std::uniform_int_distribution<int>(0, tc.teams)(random);
            for (const Scheme scheme : kSchemes) {
                const NumberSchedule schedule(matrix, tc.k, scheme, bye);
                const PatternAnalysis a = AnalysePatterns(schedule);
                EXPECT_GE(a.totalBreaks, a.minimumBreaks) << tc.caption;
                EXPECT_EQ(TotalBreaks(schedule), a.totalBreaks);
            }
        }
}

// Every valid 4-team table: the 3 ways of pairing 4 numbers, in any day order, each game
// either way round. The least over all of them is the minimum, exactly.
TEST(MinimumBreaks, IsTheLeastOverEveryFourTeamTable) {
    const int days[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}}};
    std::array<int, 3> order{0, 1, 2};
    std::array<std::array<int, 5>, 4> least{};
    for (auto& row : least)
        row.fill(1000);
    do {
        for (unsigned flips = 0; flips < 64; ++flips) {
            TPaarungMatrix matrix{};
            for (int d = 1; d <= 3; ++d)
                for (int p = 1; p <= 2; ++p) {
                    const auto& game = days[order[std::size_t(d - 1)]][p - 1];
                    const bool flipped = (flips >> ((d - 1) * 2 + p - 1) & 1) != 0;
                    matrix[cellOffset(1, d, p, 1)] = std::uint8_t(game[flipped ? 1 : 0]);
                    matrix[cellOffset(1, d, p, 2)] = std::uint8_t(game[flipped ? 0 : 1]);
                }
            ASSERT_TRUE(IsRoundRobin(matrix, 1));
            for (const Scheme scheme : kSchemes)
                for (int bye = 0; bye <= 4; ++bye) {
                    int& low = least[std::size_t(scheme)][std::size_t(bye)];
                    low = std::min(low, TotalBreaks(NumberSchedule(matrix, 1, scheme, bye)));
                }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    for (const Scheme scheme : kSchemes)
        for (int bye = 0; bye <= 4; ++bye)
            EXPECT_EQ(least[std::size_t(scheme)][std::size_t(bye)],
                      MinimumBreaks(4, scheme, bye != 0))
                << SchemeName(scheme) << " bye " << bye;
}

} // namespace
} // namespace paarung
