#include "season/branch_and_bound.h"
#include "season/random_plans.h"
#include "season/wish_components.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

using namespace paarung;
using testsupport::originalTablesFor;
using testsupport::randomWeightedDistrictPlan;

namespace {

// Counts are compared up to here: beyond it both stop.
constexpr std::uint64_t kLimit = 20000;

// Visits every group of teams of `plan` with the model it is searched in, every wish taking
// part.
template <class Visit> void forEachComponent(const SeasonPlan& plan, const Visit& visit) {
    const SeasonContext context(plan, originalTablesFor(plan));
    const WishModel model = BuildWishModel(context);
    const std::vector<char> enabled(model.wishes.size(), 1);
    for (const Component& component : WishComponents(context, model))
        visit(component, model, enabled);
}

// How a search branches and where its multipliers start: the settings the key-number
// search tries in turn.
struct Settings {
    const char* name;
    BranchAndBound::Branching branching;
    double rootStep;
};

constexpr Settings kFirstSettings{"FewestNumbers", BranchAndBound::Branching::FewestNumbers, 1};

// The count that the search takes while minimising (from the parts it cuts at the best
// cost) against a separate count over the whole tree, for every group of teams of a plan;
// with and without a first assignment to start from, as the key-number search starts. With
// other settings, also the least cost against that of the first settings.
void expectSameCounts(const SeasonPlan& plan, const Settings& settings = kFirstSettings) {
    forEachComponent(plan, [&](const Component& component, const WishModel& model,
                               const std::vector<char>& enabled) {
        for (const bool fromFirst : {false, true}) {
            SCOPED_TRACE(fromFirst ? "from a first assignment" : "from nothing");
            BranchAndBound minimiser(component, model, enabled, true, nullptr);
            minimiser.setBranching(settings.branching);
            minimiser.setRootStep(settings.rootStep);
            if (fromFirst) {
                BranchAndBound dive(component, model, enabled, true, nullptr);
                std::vector<int> first;
                if (const std::optional<int> cost = dive.firstAssignment(first))
                    minimiser.startFrom(*cost, first);
            }
            minimiser.countWhileMinimising(kLimit);
            std::vector<int> values;
            const std::optional<int> cost = minimiser.minimise(values);
            if (!cost) {
                EXPECT_FALSE(minimiser.optimalCount().has_value());
                continue;
            }
            BranchAndBound counter(component, model, enabled, true, nullptr);
            ASSERT_TRUE(minimiser.optimalCount().has_value());
            EXPECT_EQ(*minimiser.optimalCount(), counter.count(*cost, kLimit))
                << "cost " << *cost << ", " << component.teams.size() << " teams";
            if (settings.branching != kFirstSettings.branching ||
                settings.rootStep != kFirstSettings.rootStep) {
                BranchAndBound first(component, model, enabled, true, nullptr);
                std::vector<int> firstValues;
                EXPECT_EQ(first.minimise(firstValues), cost);
            }
        }
    });
}

} // namespace

// District plans of weighted wishes between leagues, where many parts are cut at the best
// cost itself and the counts run from one to past the limit.
TEST(OptimalCountWhileMinimising, EqualsASeparateCountOnDistrictPlans) {
    for (const int seed : {1, 2, 3, 5, 8, 13, 21, 34, 53, 97, 145, 151}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectSameCounts(randomWeightedDistrictPlan(random));
    }
}

// Small plans of few teams, where many assignments share the optimum and whole branches are
// cut at it.
TEST(OptimalCountWhileMinimising, EqualsASeparateCountOnSmallPlans) {
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectSameCounts(randomWeightedDistrictPlan(random, 2, 12, 0.8));
    }
}

// With room for no part at all, minimise gives the count up wherever it would note one, and
// still finds the optimum of a plain minimise; where it keeps a count, the count is right.
TEST(OptimalCountWhileMinimising, GivesUpPastItsMostPartsAndStillFindsTheOptimum) {
    int givenUp = 0;
    for (const int seed : {1, 2, 3, 5, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        forEachComponent(randomWeightedDistrictPlan(random),
                         [&](const Component& component, const WishModel& model,
                             const std::vector<char>& enabled) {
                             BranchAndBound minimiser(component, model, enabled, true, nullptr);
                             minimiser.countWhileMinimising(kLimit, 0);
                             std::vector<int> values;
                             const std::optional<int> cost = minimiser.minimise(values);
                             BranchAndBound plain(component, model, enabled, true, nullptr);
                             ASSERT_EQ(cost, plain.minimise(values));
                             if (!cost)
                                 return;
                             if (!minimiser.optimalCount()) {
                                 ++givenUp;
                                 return;
                             }
                             BranchAndBound counter(component, model, enabled, true, nullptr);
                             EXPECT_EQ(*minimiser.optimalCount(), counter.count(*cost, kLimit));
                         });
    }
    EXPECT_GT(givenUp, 0);
}

class OtherSettings : public ::testing::TestWithParam<Settings> {};

// The settings that the key-number search turns to when a try takes long: the same least
// cost, and the same count while minimising.
TEST_P(OtherSettings, FindTheSameOptimumAndCount) {
    for (const int seed : {1, 2, 3, 5, 8, 13}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectSameCounts(randomWeightedDistrictPlan(random), GetParam());
    }
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("small plan, seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectSameCounts(randomWeightedDistrictPlan(random, 2, 12, 0.8), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tries, OtherSettings,
    ::testing::Values(
        Settings{"StrongestChildren", BranchAndBound::Branching::StrongestChildren, 1},
        Settings{"StrongestChildrenLongFirstStep", BranchAndBound::Branching::StrongestChildren, 4},
        Settings{"FewestNumbersLongFirstStep", BranchAndBound::Branching::FewestNumbers, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A minimise capped at a few nodes, from a first assignment as the key-number search starts
// it, ends with the best assignment it found and a bound that holds, and says so; a search
// from that assignment with other settings then proves the least cost of an uncapped one.
TEST(CappedMinimise, KeepsTheBestFoundAndABoundThatHolds) {
    int capped = 0;
    for (const int seed : {1, 2, 3, 5, 8, 13}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        forEachComponent(randomWeightedDistrictPlan(random),
                         [&](const Component& component, const WishModel& model,
                             const std::vector<char>& enabled) {
                             BranchAndBound plain(component, model, enabled, true, nullptr);
                             std::vector<int> optimal;
                             const std::optional<int> least = plain.minimise(optimal);
                             ASSERT_TRUE(least);

                             BranchAndBound dive(component, model, enabled, true, nullptr);
                             std::vector<int> start;
                             const std::optional<int> startCost = dive.firstAssignment(start);
                             ASSERT_TRUE(startCost);
                             BranchAndBound first(component, model, enabled, true, nullptr);
                             first.startFrom(*startCost, start);
                             first.capMinimise(20);
                             first.countWhileMinimising(kLimit);
                             std::vector<int> values;
                             const std::optional<int> found = first.minimise(values);
                             ASSERT_TRUE(found);
                             EXPECT_GE(*found, *least);
                             EXPECT_LE(first.provenBound(), *least);
                             if (!first.capReached()) {
                                 EXPECT_EQ(*found, *least);
                                 return;
                             }
                             ++capped;
                             EXPECT_FALSE(first.optimalCount().has_value());

                             BranchAndBound next(component, model, enabled, true, nullptr);
                             next.setBranching(BranchAndBound::Branching::StrongestChildren);
                             next.setRootStep(4);
                             next.startFrom(*found, values);
                             next.countWhileMinimising(kLimit);
                             std::vector<int> better;
                             EXPECT_EQ(next.minimise(better), least);
                             EXPECT_FALSE(next.capReached());
                             EXPECT_EQ(next.provenBound(), *least);
                             BranchAndBound counter(component, model, enabled, true, nullptr);
                             ASSERT_TRUE(next.optimalCount().has_value());
                             EXPECT_EQ(*next.optimalCount(), counter.count(*least, kLimit));
                         });
    }
    EXPECT_GT(capped, 0); // else the cap was never reached
}
