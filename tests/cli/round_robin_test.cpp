#include "check/round_robin.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace paarung {
namespace {

// The faults of an analysis in one line, so that a table row can state all of them:
// "range d3p2s2=0", "self d1p1 t1", "day d1 t3 [1 2]", "meet 1-3 [d1p1 d2p1]".
std::string describeFaults(const RoundRobinAnalysis& a) {
    std::ostringstream out;
    for (const ValueOutOfRange& v : a.valuesOutOfRange)
        out << "range d" << v.place.day << "p" << v.place.pairing << "s" << v.slot << "=" << v.value
            << "; ";
    for (const SelfPairing& s : a.selfPairings)
        out << "self d" << s.place.day << "p" << s.place.pairing << " t" << s.team << "; ";
    for (const DayAppearance& f : a.dayFaults) {
        out << "day d" << f.day << " t" << f.team << " [";
        for (std::size_t i = 0; i < f.pairings.size(); ++i)
            out << (i ? " " : "") << f.pairings[i];
        out << "]; ";
    }
    for (const PairMeetings& m : a.meetingFaults) {
        out << "meet " << m.team1 << "-" << m.team2 << " [";
        for (std::size_t i = 0; i < m.meetings.size(); ++i)
            out << (i ? " " : "") << "d" << m.meetings[i].day << "p" << m.meetings[i].pairing;
        out << "]; ";
    }
    return out.str();
}

// "t1 h3 b[2 3] r3; ..." for each team: home games, days of its breaks, longest run.
std::string describeBalance(const RoundRobinAnalysis& a) {
    std::ostringstream out;
    for (const TeamBalance& b : a.balance) {
        out << "t" << b.team << " h" << b.homeGames << " b[";
        for (std::size_t i = 0; i < b.breakDays.size(); ++i)
            out << (i ? " " : "") << b.breakDays[i];
        out << "] r" << b.longestRun << "; ";
        EXPECT_EQ(b.breaks, int(b.breakDays.size())) << "team " << b.team;
    }
    return out.str();
}

struct CellEdit {
    int d, p, s;
    std::uint8_t value;
};

// The original tables with some cells of class k changed.
TPaarungMatrix editedOriginals(int k, const std::vector<CellEdit>& edits) {
    TPaarungMatrix matrix = OriginalTables;
    for (const CellEdit& e : edits)
        matrix[cellOffset(k, e.d, e.p, e.s)] = e.value;
    return matrix;
}

class OriginalTablesAnalysisTest : public ::testing::TestWithParam<int> {};

TEST_P(OriginalTablesAnalysisTest, IsAValidRoundRobinWithTheLeastBreaks) {
    const TeamClass& tc = teamClass(GetParam());
    const RoundRobinAnalysis a = AnalyseRoundRobin(OriginalTables, tc.k);
    EXPECT_EQ(a.k, tc.k);
    EXPECT_TRUE(a.valid()) << describeFaults(a);
    EXPECT_EQ(a.minimumBreaks, tc.teams - 2);
    EXPECT_EQ(a.totalBreaks, tc.teams - 2);
    ASSERT_EQ(a.balance.size(), std::size_t(tc.teams));
    for (const TeamBalance& b : a.balance) {
        EXPECT_EQ(b.breaks, b.team <= 2 ? 0 : 1) << "team " << b.team;
        EXPECT_EQ(b.longestRun, b.team <= 2 ? 1 : 2) << "team " << b.team;
        EXPECT_GE(b.homeGames, (tc.days - 1) / 2) << "team " << b.team;
        EXPECT_LE(b.homeGames, (tc.days + 1) / 2) << "team " << b.team;
    }
}

INSTANTIATE_TEST_SUITE_P(AllClasses, OriginalTablesAnalysisTest, ::testing::Range(1, 8),
                         [](const auto& info) { return "Class" + std::to_string(info.param); });

struct FaultCase {
    const char* name;
    int k;
    std::vector<CellEdit> edits;
    std::string faults;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundRobinFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RoundRobinFaultTest, NamesEveryFaultAndMeasuresNoBalance) {
    const FaultCase& c = GetParam();
    const RoundRobinAnalysis a = AnalyseRoundRobin(editedOriginals(c.k, c.edits), c.k);
    EXPECT_EQ(describeFaults(a), c.faults);
    EXPECT_FALSE(a.valid());
    EXPECT_FALSE(IsRoundRobin(editedOriginals(c.k, c.edits), c.k));
    EXPECT_TRUE(a.balance.empty());
    EXPECT_EQ(a.totalBreaks, 0);
    EXPECT_EQ(a.minimumBreaks, teamClass(c.k).teams - 2);
}

// Class 1 as built in: day 1: 1-3 4-2, day 2: 2-3 4-1, day 3: 1-2 3-4.
// Class 2, day 1: 1-3 4-2 6-5, day 2: 2-3 4-6 5-1.
// Class 7, day 1: 1-14 ... 16-2, day 2: ... 14-16 ..., day 8: 2-1 ...
// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, RoundRobinFaultTest, ::testing::Values(
    FaultCase{"DayCopiedOverAnother", 1,
              {{2, 1, 1, 1}, {2, 1, 2, 3}, {2, 2, 1, 4}, {2, 2, 2, 2}},
              "meet 1-3 [d1p1 d2p1]; meet 1-4 []; meet 2-3 []; meet 2-4 [d1p2 d2p2]; "},
    FaultCase{"SelfPairing", 1, {{1, 1, 2, 1}},
              "self d1p1 t1; day d1 t3 []; meet 1-3 []; "},
    FaultCase{"TeamTwiceOnOneDay", 1, {{1, 2, 1, 1}},
              "day d1 t1 [1 2]; day d1 t4 []; meet 1-2 [d1p2 d3p1]; meet 2-4 []; "},
    FaultCase{"ZeroAndTooLarge", 2, {{2, 3, 2, 0}, {1, 1, 1, 7}},
              "range d1p1s1=7; range d2p3s2=0; day d1 t1 []; day d2 t1 []; "
              "meet 1-3 []; meet 1-5 []; "},
    FaultCase{"LargestTeamOfTheLargestClassIsInRange", 7, {{1, 1, 1, 16}, {1, 8, 1, 1}},
              "meet 1-2 [d1p8 d8p1]; meet 1-14 []; meet 2-16 []; meet 14-16 [d1p1 d2p7]; "}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The quick test and the full analysis agree on every table that one changed byte makes.
TEST(IsRoundRobin, AgreesWithTheAnalysisOnEveryOneByteChange) {
    for (const TeamClass& tc : kTeamClasses) {
        EXPECT_TRUE(IsRoundRobin(OriginalTables, tc.k));
        for (const Cell& c : Cells(tc.k))
            for (const int value : {0, 1, tc.teams / 2, tc.teams, tc.teams + 1, 255}) {
                TPaarungMatrix matrix = OriginalTables;
                matrix[c.offset] = std::uint8_t(value);
                ASSERT_EQ(IsRoundRobin(matrix, tc.k), AnalyseRoundRobin(matrix, tc.k).valid())
                    << tc.caption << " offset " << c.offset << " value " << value;
            }
    }
}

// A league of 3 teams on the 4-team table, number 4 spielfrei: day 1 1-3 4-2, day 2 2-3 4-1,
// day 3 1-2 3-4. Team 1 plays H - H: a break across its bye.
TEST(RoundRobinBalance, LeavesOutTheByeNumberAndSkipsByeDays) {
    const RoundRobinAnalysis a = AnalyseRoundRobin(OriginalTables, 1, 4);
    ASSERT_TRUE(a.valid());
    EXPECT_EQ(a.bye, 4);
    EXPECT_EQ(describeBalance(a), "t1 h2 b[3] r2; t2 h1 b[] r1; t3 h0 b[2] r2; ");
    std::vector<int> byeDays;
    for (const TeamBalance& b : a.balance)
        byeDays.push_back(b.byeDay);
    EXPECT_EQ(byeDays, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(a.totalBreaks, 2);
    EXPECT_EQ(a.minimumBreaks, 0);
}

TEST(RoundRobinBalance, CountsHomeGamesBreaksAndTheLongestRunOfEveryTeam) {
    // Class 2 with day 4's 4-3 turned into 3-4 and day 5's 5-4 into 4-5:
    // day 1: 1-3 4-2 6-5, day 2: 2-3 4-6 5-1, day 3: 1-4 3-5 6-2, day 4: 2-5 3-4 6-1,
    // day 5: 1-2 3-6 4-5. Team 3 plays slots 2 2 1 1 1, so its longest run comes last.
    const RoundRobinAnalysis a = AnalyseRoundRobin(
        editedOriginals(2, {{4, 2, 1, 3}, {4, 2, 2, 4}, {5, 3, 1, 4}, {5, 3, 2, 5}}), 2);
    ASSERT_TRUE(a.valid()) << describeFaults(a);
    EXPECT_EQ(describeBalance(a), "t1 h3 b[] r1; t2 h2 b[] r1; t3 h3 b[2 4 5] r3; "
                                  "t4 h3 b[2 4] r2; t5 h1 b[4 5] r3; t6 h3 b[4] r2; ");
    EXPECT_EQ(a.totalBreaks, 8);
    EXPECT_EQ(a.minimumBreaks, 4);
}

} // namespace
} // namespace paarung
