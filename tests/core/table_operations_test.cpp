/*
 * Checks the operations that rearrange one class of a table: numbers are relabelled, days moved,
 * and home and away flipped. Random operations with valid arguments run over built-in, constructed
 * and random tables to test general rules: the table stays a valid round robin, other classes keep
 * their bytes, and the inverse restores the start. Fixed cases on the 4-team table then pin down
 * the exact positions, the break counts and the messages for refused arguments. CheckOperation
 * judges the arguments, OperationApplied gives just the new table, and ApplyOperation adds the
 * breaks before and after.
 */
#include "patterns/table_operations.h"

#include "check/round_robin.h"
#include "pairing/original_tables.h"
#include "patterns/pattern_analysis.h"
#include "support/round_robin_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace paarung {
namespace {

using testsupport::CircleTable;
using testsupport::RandomRoundRobin;
using testsupport::SameOutsideClass;

// The loops over all operations run on this list, so a kind that is not entered here goes untested
// by them.
constexpr OperationKind kKinds[] = {
    OperationKind::SwapNumbers, OperationKind::Renumber,  OperationKind::SwapDays,
    OperationKind::ReverseDays, OperationKind::ShiftDays, OperationKind::ReorderDays,
    OperationKind::FlipPairing, OperationKind::FlipDay,   OperationKind::FlipAll,
};

// "1-3 4-2 | 2-3 4-1 | 1-2 3-4": class k day by day, pairings in their positions.
std::string shown(const TPaarungMatrix& matrix, int k) {
    // The slot at a pairing's offset is the home number and the next one the away number. Every
    // pairing but the very first gets a blank in front, also after the bar between days.
    std::string text;
    for (int d = 1; d <= teamClass(k).days; ++d) {
        text += d > 1 ? " |" : "";
        for (const Cell& c : Pairings(k, d))
            text += (c.pairing > 1 || d > 1 ? " " : "") + std::to_string(matrix[c.offset]) + "-" +
                    std::to_string(matrix[c.offset + 1]);
    }
    return text;
}

// Writes the images from index 1 on, so that map[n] is the image of n and index 0 stays unused:
// {2, 3, 4, 1} sends 1 to 2 and 4 to 1. Entries past the list stay 0.
Relabelling relabelling(std::initializer_list<int> images) {
    Relabelling map{};
    std::copy(images.begin(), images.end(), map.begin() + 1);
    return map;
}

// Shuffles just the entries 1 to count, so each of these values occurs once and the rest of the
// map stays 0.
Relabelling randomPermutation(int count, std::mt19937& random) {
    Relabelling map{};
    std::iota(map.begin() + 1, map.begin() + 1 + count, 1);
    std::shuffle(map.begin() + 1, map.begin() + 1 + count, random);
    return map;
}

// Draws arguments that are valid for class k, so the result must pass CheckOperation. The two
// numbers or days of a swap may be equal, which makes the swap change nothing.
TableOperation randomOperation(OperationKind kind, int k, std::mt19937& random) {
    const TeamClass& tc = teamClass(k);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    TableOperation operation;
    operation.kind = kind;
    switch (kind) {
    case OperationKind::SwapNumbers:
        operation.a = pick(1, tc.teams);
        operation.b = pick(1, tc.teams);
        break;
    case OperationKind::Renumber:
        operation.map = randomPermutation(tc.teams, random);
        break;
    case OperationKind::SwapDays:
        operation.a = pick(1, tc.days);
        operation.b = pick(1, tc.days);
        break;
    case OperationKind::ShiftDays:
        // Negative shifts and shifts longer than the season are valid too; they wrap around.
        operation.a = pick(-100, 100);
        break;
    case OperationKind::ReorderDays:
        operation.map = randomPermutation(tc.days, random);
        break;
    case OperationKind::FlipPairing:
        operation.a = pick(1, tc.days);
        operation.b = pick(1, tc.pairings);
        break;
    case OperationKind::FlipDay:
        operation.a = pick(1, tc.days);
        break;
    case OperationKind::ReverseDays:
    case OperationKind::FlipAll:
        break;
    }
    return operation;
}

// Counts the breaks afresh from the table, as a check on the counts that ApplyOperation reports.
int breaksOf(const TPaarungMatrix& matrix, int k) {
    return TotalBreaks(NumberSchedule(matrix, k, Scheme::Single));
}

// The built-in tables, the circle method and random valid tables, for every class.
std::vector<std::pair<int, TPaarungMatrix>> validTables() {
    // The fixed seed makes a failure repeatable. Each class gets 32 tables: the built-in one, the
    // circle table and 30 random ones.
    std::mt19937 random(1313);
    std::vector<std::pair<int, TPaarungMatrix>> tables;
    for (const TeamClass& tc : kTeamClasses) {
        tables.emplace_back(tc.k, OriginalTables);
        tables.emplace_back(tc.k, CircleTable(tc.k));
        for (int i = 0; i < 30; ++i)
            tables.emplace_back(tc.k, RandomRoundRobin(tc.k, random));
    }
    return tables;
}

TEST(TableOperations, KeepEveryValidTableValidAndTouchOnlyItsClass) {
    std::mt19937 random(7);
    for (const auto& [k, matrix] : validTables())
        for (const OperationKind kind : kKinds) {
            const TableOperation operation = randomOperation(kind, k, random);
            // A refused operation leaves the table as it was and would pass the checks below
            // without testing anything, so the test ends here if the arguments are not accepted.
            ASSERT_TRUE(CheckOperation(operation, k).ok);
            const OperationResult result = ApplyOperation(matrix, k, operation);
            EXPECT_TRUE(IsRoundRobin(result.matrix, k)) << OperationName(kind) << " class " << k;
            EXPECT_TRUE(SameOutsideClass(result.matrix, matrix, k)) << OperationName(kind);
            EXPECT_EQ(result.breaksBefore, breaksOf(matrix, k));
            EXPECT_EQ(result.breaksAfter, breaksOf(result.matrix, k));
        }
}

// A break is two games in a row at the same venue. Renumbering hands whole patterns to other
// numbers, reversing keeps neighbouring days neighbours, and flipping everything turns HH into AA
// and back, so the total stays. Swapping days or flipping a single day gives no such guarantee and
// is left out.
TEST(TableOperations, RenumberingReversingAndFlippingAllKeepTheBreaks) {
    std::mt19937 random(8);
    for (const auto& [k, matrix] : validTables())
        for (const OperationKind kind : {OperationKind::Renumber, OperationKind::SwapNumbers,
                                         OperationKind::ReverseDays, OperationKind::FlipAll}) {
            const OperationResult result =
                ApplyOperation(matrix, k, randomOperation(kind, k, random));
            EXPECT_EQ(result.breaksAfter, result.breaksBefore) << OperationName(kind);
        }
}

TEST(TableOperations, RenumberingMapsComplementaryPairsOfAMinimumBreakTable) {
    std::mt19937 random(9);
    for (const TeamClass& tc : kTeamClasses)
        for (const TPaarungMatrix& matrix : {OriginalTables, CircleTable(tc.k)}) {
            const Relabelling map = randomPermutation(tc.teams, random);
            const PatternAnalysis before =
                AnalysePatterns(NumberSchedule(matrix, tc.k, Scheme::Single));
            // The check for a single partner below relies on a minimum-break table; in other
            // tables a number need not have exactly one complementary number.
            ASSERT_EQ(before.totalBreaks, before.minimumBreaks);
            const PatternAnalysis after = AnalysePatterns(
                NumberSchedule(RenumberedTable(matrix, tc.k, map), tc.k, Scheme::Single));
            for (int n = 1; n <= tc.teams; ++n) {
                // Carries the partners of n over to their new numbers, bit m standing for number
                // m. If 1 and 2 are complementary and the map sends 1 to 4 and 2 to 3, then 4 must
                // have exactly the set {3} afterwards.
                NumberSet mapped = 0;
                for (int m = 1; m <= tc.teams; ++m)
                    if (before.of[std::size_t(n)].complementary >> m & 1)
                        mapped |= NumberSet(1) << map[std::size_t(m)];
                EXPECT_EQ(std::popcount(mapped), 1) << tc.caption << " number " << n;
                EXPECT_EQ(after.of[std::size_t(map[std::size_t(n)])].complementary, mapped)
                    << tc.caption << " number " << n;
            }
        }
}

// Also on bytes that are no round robin at all, out-of-range values included.
TEST(TableOperations, TheInverseGivesTheTableBackByteForByte) {
    std::mt19937 random(10);
    std::vector<std::pair<int, TPaarungMatrix>> tables = validTables();
    for (const TeamClass& tc : kTeamClasses)
        for (int i = 0; i < 10; ++i) {
            // Fills the other classes with noise as well, so that a stray write there shows up. A
            // value such as 200 has no image in a relabelling, yet must be 200 again after the
            // inverse.
            TPaarungMatrix noise{};
            for (std::uint8_t& byte : noise)
                byte = std::uint8_t(std::uniform_int_distribution<int>(0, 255)(random));
            tables.emplace_back(tc.k, noise);
        }
    for (const auto& [k, matrix] : tables)
        for (const OperationKind kind : kKinds) {
            const TableOperation operation = randomOperation(kind, k, random);
            const TPaarungMatrix done = OperationApplied(matrix, k, operation);
            EXPECT_TRUE(SameOutsideClass(done, matrix, k)) << OperationName(kind);
            // Compares the whole matrix, not just class k.
            EXPECT_EQ(OperationApplied(done, k, InverseOperation(operation, k)), matrix)
                << OperationName(kind) << " class " << k;
        }
}

struct PositionCase {
    const char* name;
    TableOperation operation;
    std::string table; // the 4-team table afterwards
    // Breaks in a single round after the operation. Before it there are 2, one each for number 3
    // (AAH) and number 4 (HHA).
    int breaks;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

// Pairings keep their positions: days move whole, flips and renumbering work in place, and
// nothing is re-sorted by the first slot.
TEST_P(PositionTest, ChangesTheFourTeamTableInPlace) {
    // The expected tables are worked out by hand from this one, so they mean nothing if it
    // differs.
    ASSERT_EQ(shown(OriginalTables, 1), "1-3 4-2 | 2-3 4-1 | 1-2 3-4");
    const OperationResult result = ApplyOperation(OriginalTables, 1, GetParam().operation);
    // A day map gives the new place of each old day: {2, 3, 1} puts day 1 second, day 2 third and
    // day 3 first, the same as a shift by 1. Shifts count modulo the days: 3002 leaves 2 on 3
    // days, which equals a shift by -1.
    EXPECT_EQ(shown(result.matrix, 1), GetParam().table);
    EXPECT_EQ(result.breaksBefore, 2);
    // Flipping day 3, for example, gives HAA, AHH, AAA and HHH for numbers 1 to 4, so 1 + 1 + 2 +
    // 2 = 6 breaks.
    EXPECT_EQ(result.breaksAfter, GetParam().breaks);
}

// Patterns before: 1 HAH, 2 AHA, 3 AAH, 4 HHA.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Operations, PositionTest, ::testing::Values(
    PositionCase{"SwapNumbers", {OperationKind::SwapNumbers, 1, 4},
                 "4-3 1-2 | 2-3 1-4 | 4-2 3-1", 2},
    PositionCase{"Renumber", {OperationKind::Renumber, 0, 0, relabelling({2, 3, 4, 1})},
                 "2-4 1-3 | 3-4 1-2 | 2-3 4-1", 2},
    PositionCase{"SwapDays", {OperationKind::SwapDays, 1, 2},
                 "2-3 4-1 | 1-3 4-2 | 1-2 3-4", 4},
    PositionCase{"ReverseDays", {OperationKind::ReverseDays},
                 "1-2 3-4 | 2-3 4-1 | 1-3 4-2", 2},
    PositionCase{"ShiftDaysForward", {OperationKind::ShiftDays, 1},
                 "1-2 3-4 | 1-3 4-2 | 2-3 4-1", 4},
    PositionCase{"ShiftDaysBack", {OperationKind::ShiftDays, -1},
                 "2-3 4-1 | 1-2 3-4 | 1-3 4-2", 2},
    PositionCase{"ShiftDaysByMoreThanTheDays", {OperationKind::ShiftDays, 3 * 1000 + 2},
                 "2-3 4-1 | 1-2 3-4 | 1-3 4-2", 2},
    PositionCase{"ReorderDays", {OperationKind::ReorderDays, 0, 0, relabelling({2, 3, 1})},
                 "1-2 3-4 | 1-3 4-2 | 2-3 4-1", 4},
    PositionCase{"FlipPairing", {OperationKind::FlipPairing, 2, 2},
                 "1-3 4-2 | 2-3 1-4 | 1-2 3-4", 4},
    PositionCase{"FlipDay", {OperationKind::FlipDay, 3},
                 "1-3 4-2 | 2-3 4-1 | 2-1 4-3", 6},
    PositionCase{"FlipAll", {OperationKind::FlipAll},
                 "3-1 2-4 | 3-2 1-4 | 2-1 4-3", 2}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TableOperations, ShiftingHandlesTheLargestShiftsAndTheirInverse) {
    // INT_MIN has no positive counterpart in int, so the inverse cannot be had by plain negation.
    // On the 15 days of class 7 both INT_MIN and INT_MAX come down to 7 days forward, which 8 more
    // days forward undo.
    for (const int shift : {INT_MIN, INT_MIN + 1, INT_MAX, -1, 0}) {
        const TableOperation operation{OperationKind::ShiftDays, shift};
        const TPaarungMatrix shifted = OperationApplied(OriginalTables, 7, operation);
        EXPECT_TRUE(IsRoundRobin(shifted, 7));
        EXPECT_EQ(OperationApplied(shifted, 7, InverseOperation(operation, 7)), OriginalTables);
    }
}

struct RefusalCase {
    const char* name;
    TableOperation operation;
    // The complete text: the operation's name, then the argument at fault and, for a value out of
    // range, the class and the range allowed.
    std::string message; // for class 1, 4 teams on 3 days
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheOperationAndTheArgumentAndChangesNothing) {
    const Outcome checked = CheckOperation(GetParam().operation, 1);
    EXPECT_FALSE(checked.ok);
    // The reorder list {1, 1, 2} is refused for its repeated day, not for the missing day 3: a
    // full-length list with values in range can lack one only by repeating another.
    EXPECT_EQ(checked.message, GetParam().message);
    // Applying without checking first must be harmless too: refused arguments give the table back
    // unchanged.
    EXPECT_EQ(OperationApplied(OriginalTables, 1, GetParam().operation), OriginalTables);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, RefusalTest, ::testing::Values(
    RefusalCase{"NumberZero", {OperationKind::SwapNumbers, 0, 2},
                "swap-numbers: Nummer 0 gibt es bei \"3-4 Teams\" nicht (1 bis 4)."},
    RefusalCase{"NumberAboveTheClass", {OperationKind::SwapNumbers, 1, 5},
                "swap-numbers: Nummer 5 gibt es bei \"3-4 Teams\" nicht (1 bis 4)."},
    RefusalCase{"DayAboveTheClass", {OperationKind::SwapDays, 4, 1},
                "swap-days: Tag 4 gibt es bei \"3-4 Teams\" nicht (1 bis 3)."},
    RefusalCase{"FlipOfAMissingPairing", {OperationKind::FlipPairing, 1, 3},
                "flip-pairing: Paarung 3 gibt es bei \"3-4 Teams\" nicht (1 bis 2)."},
    RefusalCase{"FlipOfANegativeDay", {OperationKind::FlipDay, -2},
                "flip-day: Tag -2 gibt es bei \"3-4 Teams\" nicht (1 bis 3)."},
    RefusalCase{"RenumberTwice", {OperationKind::Renumber, 0, 0, relabelling({1, 2, 2, 4})},
                "renumber: Nummer 2 steht zweimal in der Liste."},
    RefusalCase{"RenumberOutOfRange", {OperationKind::Renumber, 0, 0, relabelling({1, 2, 3, 5})},
                "renumber: Nummer 5 gibt es bei \"3-4 Teams\" nicht (1 bis 4)."},
    RefusalCase{"ReorderWithADayMissing", {OperationKind::ReorderDays, 0, 0, relabelling({1, 1, 2})},
                "reorder-days: Tag 1 steht zweimal in der Liste."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(OperationNames, NameEveryKindOnce) {
    // The way back from name to kind also shows that no two kinds share a name, since a shared
    // name could lead to only one of them.
    for (const OperationKind kind : kKinds)
        EXPECT_EQ(OperationKindFromName(OperationName(kind)), kind) << OperationName(kind);
    // A common beginning, as in flip-day and flip-pairing, is not enough, and capitals count.
    EXPECT_FALSE(OperationKindFromName("flip"));
    EXPECT_FALSE(OperationKindFromName("Flip-All"));
}

} // namespace
} // namespace paarung
