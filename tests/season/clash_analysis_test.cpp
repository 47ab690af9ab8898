// The smallest clash and the fewest corrections: the hitting-set search, the analysis on
// made-up clashes, and the key-number search against trying every assignment.

#include "season/assignment_enumeration.h"
#include "season/clash_and_correction.h"
#include "season/key_number_search.h"
#include "season/minimum_hitting_set.h"
#include "season/plan_json.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

namespace paarung {
namespace {

using testsupport::originalTablesFor;

// ---- The smallest hitting set ------------------------------------------------------------

struct HittingCase {
    const char* name;
    int elements;
    std::vector<std::vector<int>> sets;
    std::vector<int> expected;
};

class SmallestHittingSetCases : public ::testing::TestWithParam<HittingCase> {};

TEST_P(SmallestHittingSetCases, IsTheLeastOfTheSmallest) {
    const HittingCase& c = GetParam();
    std::uint64_t budget = 100000;
    const std::optional<std::vector<int>> found = SmallestHittingSet(c.elements, c.sets, budget);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, c.expected);
    EXPECT_GT(budget, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallestHittingSetCases,
    ::testing::Values(HittingCase{"NoSets", 3, {}, {}}, HittingCase{"OneSet", 4, {{1, 3}}, {1}},
                      HittingCase{"SharedElement", 5, {{0, 2}, {2, 4}, {1, 2}}, {2}},
                      HittingCase{"DisjointSets", 6, {{3, 4}, {0, 5}}, {0, 3}},
                      HittingCase{"Triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, {0, 1}},
                      HittingCase{"NeedsThree",
                                  6,
                                  {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 4, 5}},
                                  {0, 1, 5}},
                      HittingCase{"OneForTwo", 4, {{2, 3}, {0, 3}}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmallestHittingSet, GivesUpWhenTheBudgetIsSpentOrASetIsEmpty) {
    std::uint64_t budget = 2;
    EXPECT_FALSE(SmallestHittingSet(6, {{0, 1}, {2, 3}, {4, 5}}, budget).has_value());
    EXPECT_EQ(budget, 0u);
    budget = 1000;
    EXPECT_FALSE(SmallestHittingSet(3, {{0}, {}}, budget).has_value());
}

// ---- The analysis on made-up clashes -------------------------------------------------------

// A selection can be met unless it holds one of `clashes`.
SelectionCheck clashingWhen(std::vector<std::vector<int>> clashes, int* asked = nullptr) {
    return [clashes = std::move(clashes), asked](const std::vector<char>& chosen, bool) {
        if (asked)
            ++*asked;
        const bool met =
            std::none_of(clashes.begin(), clashes.end(), [&](const std::vector<int>& clash) {
                return std::all_of(clash.begin(), clash.end(),
                                   [&](int w) { return chosen[std::size_t(w)] != 0; });
            });
        return CheckResult{met ? CheckAnswer::Met : CheckAnswer::Clashes, 1};
    };
}

struct AnalysisCase {
    const char* name;
    int wishes;
    std::vector<std::vector<int>> clashes;
    std::vector<int> clash;
    std::vector<int> correction;
};

class AnalyseClashCases : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalyseClashCases, FindsTheSmallestClashAndTheFewestCorrections) {
    const AnalysisCase& c = GetParam();
    const ClashAnswer answer = AnalyseClash(c.wishes, clashingWhen(c.clashes));
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.clash, c.clash);
    EXPECT_TRUE(answer.clashIsSmallest);
    EXPECT_EQ(answer.correction, c.correction);
    EXPECT_TRUE(answer.correctionIsFewest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyseClashCases,
    ::testing::Values(
        AnalysisCase{"OneWishAlone", 4, {{2}}, {2}, {2}},
        AnalysisCase{"TwoPairs", 4, {{0, 1}, {2, 3}}, {0, 1}, {0, 2}},
        // Dropping wishes in order leaves {1, 2, 3}; {0, 1} is smaller.
        AnalysisCase{"SmallerThanDroppingFinds", 4, {{0, 1}, {1, 2, 3}}, {0, 1}, {1}},
        AnalysisCase{"Triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, {0, 1}, {0, 1}},
        AnalysisCase{"LowestAmongEquallySmall", 6, {{3, 4}, {0, 5}}, {0, 5}, {0, 3}},
        AnalysisCase{"OneWishInEveryClash", 5, {{0, 1, 4}, {2, 4}, {3, 4}}, {2, 4}, {4}},
        AnalysisCase{"CorrectionOfTwo", 5, {{0, 1, 2}, {0, 3}, {1, 3}, {2, 3}}, {0, 3}, {0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseClash, WithoutChecksLeftNamesAMinimalClashAndCorrectionAndSaysSo) {
    ClashLimits limits;
    limits.checks = 0;
    const ClashAnswer answer = AnalyseClash(4, clashingWhen({{0, 1}, {2, 3}}), limits);
    EXPECT_FALSE(answer.cancelled);
    // Dropping the wishes in order leaves {2, 3}; {0, 1} is as small and comes first.
    EXPECT_EQ(answer.clash, (std::vector<int>{2, 3}));
    EXPECT_FALSE(answer.clashIsSmallest);
    // The rest of a largest selection that can be met, taking the wishes in order: {0, 2}.
    EXPECT_EQ(answer.correction, (std::vector<int>{1, 3}));
    EXPECT_FALSE(answer.correctionIsFewest);
}

TEST(AnalyseClash, StopsWhenTheCheckIsCancelled) {
    int asked = 0;
    const ClashAnswer answer = AnalyseClash(4, [&](const std::vector<char>&, bool) {
        return CheckResult{++asked < 3 ? CheckAnswer::Met : CheckAnswer::Cancelled, 1};
    });
    EXPECT_TRUE(answer.cancelled);
    EXPECT_EQ(asked, 3);
}

// A check that cannot decide in bounded work: the first minimal clash comes from unbounded
// checks, and what can be met is what the bounded checks proved.
TEST(AnalyseClash, LeavesUndecidedSelectionsOut) {
    const SelectionCheck decided = clashingWhen({{0, 1}, {1, 2, 3}});
    const SelectionCheck check = [&](const std::vector<char>& chosen, bool bounded) {
        const int count = int(std::count(chosen.begin(), chosen.end(), 1));
        return bounded && count >= 2 ? CheckResult{CheckAnswer::Unknown, 1}
                                     : decided(chosen, bounded);
    };
    const ClashAnswer answer = AnalyseClash(4, check);
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.clash, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(answer.clashIsSmallest);
    // The least correction found on the way: its rest {1, 3} was proven to be met.
    EXPECT_EQ(answer.correction, (std::vector<int>{0, 2}));
    EXPECT_FALSE(answer.correctionIsFewest);
}

TEST(AnalyseClash, AsksNoMoreThanItsLimitsAllow) {
    const std::vector<std::vector<int>> clashes = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {1, 8}};
    ClashLimits byCount;
    byCount.checks = 5;
    ClashLimits byWork; // each check here is one unit of work
    byWork.work = 5;
    for (const ClashLimits& limits : {byCount, byWork}) {
        int asked = 0;
        const ClashAnswer answer = AnalyseClash(9, clashingWhen(clashes, &asked), limits);
        // The first minimal clash takes one check per wish, the smallest clash and the
        // fewest corrections at most the limit each, and a correction to stand in one per
        // wish.
        EXPECT_LE(asked, 9 + 2 * 5 + 9);
        EXPECT_EQ(answer.checks, asked);
        EXPECT_FALSE(answer.clashIsSmallest);
    }
}

// ---- The key-number search ----------------------------------------------------------------

SeasonPlan planFrom(const char* json) {
    const PlanReading reading = ReadPlanJson(json);
    EXPECT_TRUE(reading.sound());
    return reading.plan;
}

// A mirrored league of four: dropping wishes in order used to leave 1, 3 and 4, while the
// derby on day 3 and the shared ground of A and D alone clash.
TEST(KeyNumberClash, IsTheSmallestNotTheFirstMinimalOne) {
    const SeasonPlan plan = planFrom(R"({
  "format": 1, "name": "Vier",
  "leagues": [{"name": "Liga", "table": "original", "teams": ["A", "B", "C", "D"],
               "scheme": "gespiegelt"}],
  "wishes": [
    {"kind": "match", "teams": ["D", "B"], "day": 3},
    {"kind": "venue", "teams": ["A", "D"]},
    {"kind": "not-number", "team": "B", "numbers": [1, 2]},
    {"kind": "not-number", "team": "C", "numbers": [1, 2]}
  ]})");
    const SeasonContext context(plan, originalTablesFor(plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Clash);
    EXPECT_EQ(result.conflict, (std::vector<int>{0, 1}));
    EXPECT_TRUE(result.conflictIsSmallest);
    EXPECT_EQ(result.correction, (std::vector<int>{0}));
    EXPECT_TRUE(result.correctionIsFewest);
}

// Clashes in two groups of teams: the smaller clash is named wherever it lies, and the
// correction takes one wish from each group.
TEST(KeyNumberClash, LooksAtEveryGroupOfTeams) {
    const SeasonPlan plan = planFrom(R"({
  "format": 1, "name": "Zwei",
  "leagues": [
    {"name": "Eins", "table": "original", "teams": ["A", "B", "C", "D"], "scheme": "einfach"},
    {"name": "Zwei", "table": "original", "teams": ["E", "F", "G", "H"], "scheme": "einfach"}],
  "wishes": [
    {"kind": "number", "team": "A", "numbers": [1, 2]},
    {"kind": "number", "team": "B", "numbers": [1, 2]},
    {"kind": "number", "team": "C", "numbers": [1, 2]},
    {"kind": "fixed", "team": "E", "number": 3},
    {"kind": "fixed", "team": "F", "number": 3}
  ]})");
    const SeasonContext context(plan, originalTablesFor(plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Clash);
    EXPECT_EQ(result.conflict, (std::vector<int>{3, 4}));
    EXPECT_EQ(result.correction, (std::vector<int>{0, 3}));
}

// Every assignment tried: which must-wishes (bit i for the i-th must-wish) each one breaks.
class BrokenMusts {
public:
    explicit BrokenMusts(const SeasonContext& context)
        : m_context(context) {
        for (std::size_t w = 0; w < context.plan().wishes.size(); ++w)
            if (context.plan().wishes[w].isMust())
                m_musts.push_back(int(w));
        testsupport::ForEachAssignment(context, [this](const std::vector<int>& numbers) {
            std::uint32_t broken = 0;
            for (std::size_t i = 0; i < m_musts.size(); ++i)
                if (!WishMet(m_context, m_context.plan().wishes[std::size_t(m_musts[i])], numbers))
                    broken |= std::uint32_t(1) << i;
            m_patterns.insert(broken);
        });
    }

    const std::vector<int>& musts() const { return m_musts; }
    const std::set<std::uint32_t>& patterns() const { return m_patterns; }

    // Whether the must-wishes in `selection` can be met together.
    bool feasible(std::uint32_t selection) const {
        return std::any_of(m_patterns.begin(), m_patterns.end(),
                           [&](std::uint32_t broken) { return (broken & selection) == 0; });
    }

    std::uint32_t selectionOf(const std::vector<int>& planIndices) const {
        std::uint32_t selection = 0;
        for (const int w : planIndices) {
            const auto at = std::find(m_musts.begin(), m_musts.end(), w);
            EXPECT_NE(at, m_musts.end()) << "wish " << w + 1 << " is no must-wish";
            selection |= std::uint32_t(1) << (at - m_musts.begin());
        }
        return selection;
    }

    std::vector<int> planIndicesOf(std::uint32_t selection) const {
        std::vector<int> indices;
        for (std::size_t i = 0; i < m_musts.size(); ++i)
            if (selection & (std::uint32_t(1) << i))
                indices.push_back(m_musts[i]);
        return indices;
    }

private:
    const SeasonContext& m_context;
    std::vector<int> m_musts;
    std::set<std::uint32_t> m_patterns;
};

// The ascending plan indices of a selection compare as the search prefers them.
bool preferred(const BrokenMusts& all, std::uint32_t a, std::uint32_t b) {
    const int sizeA = std::popcount(a);
    const int sizeB = std::popcount(b);
    return sizeA != sizeB ? sizeA < sizeB : all.planIndicesOf(a) < all.planIndicesOf(b);
}

void expectSmallestClashAndFewestCorrection(const SeasonPlan& plan) {
    const SeasonContext context(plan, originalTablesFor(plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    if (result.status != KeyNumberResult::Status::Clash)
        return;
    const BrokenMusts all(context);
    ASSERT_FALSE(all.feasible(all.selectionOf(all.musts())));
    const std::uint32_t everything = (std::uint32_t(1) << all.musts().size()) - 1;

    std::optional<std::uint32_t> smallestClash;
    for (std::uint32_t s = 0; s <= everything; ++s)
        if (!all.feasible(s) && (!smallestClash || preferred(all, s, *smallestClash)))
            smallestClash = s;
    EXPECT_EQ(result.conflict, all.planIndicesOf(*smallestClash)) << PlanJsonText(plan);
    EXPECT_TRUE(result.conflictIsSmallest);

    // Softening a set lets the rest be met when some assignment breaks only wishes of it.
    std::optional<std::uint32_t> fewest;
    for (std::uint32_t s = 0; s <= everything; ++s)
        if (all.feasible(everything & ~s) && (!fewest || preferred(all, s, *fewest)))
            fewest = s;
    EXPECT_EQ(result.correction, all.planIndicesOf(*fewest)) << PlanJsonText(plan);
    EXPECT_TRUE(result.correctionIsFewest);

    // And the search itself meets the plan with the correction made soft.
    SeasonPlan softened = plan;
    for (const int w : result.correction)
        softened.wishes[std::size_t(w)].weight = kMaxWeight;
    const SeasonContext softContext(softened, originalTablesFor(softened));
    EXPECT_EQ(SearchKeyNumbers(softContext).status, KeyNumberResult::Status::Solved);
}

class ClashAgainstEnumeration : public ::testing::TestWithParam<int> {};

// Small plans as drawn, and the same plans with every wish a must (more and larger clashes).
TEST_P(ClashAgainstEnumeration, IsSmallestAndTheCorrectionFewest) {
    for (int seed = GetParam(); seed < GetParam() + 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        SeasonPlan plan = testsupport::randomSmallPlan(random);
        expectSmallestClashAndFewestCorrection(plan);
        for (Wish& wish : plan.wishes)
            wish.weight.reset();
        expectSmallestClashAndFewestCorrection(plan);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClashAgainstEnumeration, ::testing::Values(1, 1001, 2001));

} // namespace
} // namespace paarung
