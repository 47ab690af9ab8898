// The search against CBC on generated district plans: several leagues in all four schemes,
// wishes of every kind, most of them weighted, shared grounds across leagues. CBC solves
// the same problem as a MILP (milp_model.h) and must find the same least weight of broken
// soft wishes; its own numbers, judged wish by wish, must cost what it says, so that a
// fault in the model cannot hide behind an agreeing search.

#include "season/ground_wishes.h"
#include "season/key_number_search.h"

#include "season/milp_model.h"
#include "season/plan_validation.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace paarung {
namespace {

// The weight of the soft wishes that `numbers` break, or -1 when they break a must-wish.
int costOf(const SeasonContext& context, const std::vector<int>& numbers) {
    int cost = 0;
    for (const Wish& wish : context.plan().wishes) {
        if (WishMet(context, wish, numbers))
            continue;
        if (wish.isMust())
            return -1;
        cost += *wish.weight;
    }
    return cost;
}

// Every team a usable number, none twice in a league.
bool isAssignment(const SeasonContext& context, const std::vector<int>& numbers) {
    for (int l = 0; l < context.leagueCount(); ++l) {
        NumberSet taken = 0;
        const int first = context.firstTeam(l);
        for (int t = first; t < first + int(context.plan().leagues[std::size_t(l)].teams.size());
             ++t) {
            const NumberSet bit = NumberBit(numbers[std::size_t(t)]);
            if ((bit & context.usableNumbers(l)) == 0 || (bit & taken) != 0)
                return false;
            taken |= bit;
        }
    }
    return true;
}

struct DistrictCase {
    const char* name;
    int leagues;
    int wishes;
    double softShare;
    std::uint32_t seeds;
};

class AgainstCbc : public ::testing::TestWithParam<DistrictCase> {
protected:
    void SetUp() override {
        if (!testsupport::cbcAvailable())
            GTEST_SKIP() << "cbc is not on the PATH (Debian: coinor-cbc)";
    }
};

TEST_P(AgainstCbc, FindsTheSameOptimum) {
    const DistrictCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= c.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const SeasonPlan plan =
            testsupport::randomWeightedDistrictPlan(random, c.leagues, c.wishes, c.softShare);
        ASSERT_TRUE(ValidatePlan(plan).empty());
        const SeasonContext context(plan, testsupport::originalTablesFor(plan));

        const KeyNumberResult result = SearchKeyNumbers(context);
        // The generator draws its must-wishes to be met together.
        ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
        EXPECT_EQ(costOf(context, result.numbers), result.cost);

        const testsupport::CbcAnswer cbc = testsupport::solveWithCbc(context, 120);
        ASSERT_EQ(cbc.status, testsupport::CbcAnswer::Status::Optimal) << cbc.failure;
        EXPECT_EQ(result.cost, cbc.objective);
        ASSERT_TRUE(isAssignment(context, cbc.numbers));
        EXPECT_EQ(costOf(context, cbc.numbers), cbc.objective);

        // Stopped early, the search still names numbers that cost what it says, and a bound
        // that no assignment goes below.
        for (const std::uint64_t nodes : {1, 10, 50}) {
            SCOPED_TRACE(std::to_string(nodes) + " nodes");
            KeyNumberOptions options;
            options.nodeLimit = nodes;
            const KeyNumberResult stopped = SearchKeyNumbers(context, options);
            if (stopped.status == KeyNumberResult::Status::TimedOut)
                continue; // no assignment of every group of teams yet
            ASSERT_EQ(stopped.status, KeyNumberResult::Status::Solved);
            ASSERT_TRUE(isAssignment(context, stopped.numbers));
            EXPECT_EQ(costOf(context, stopped.numbers), stopped.cost);
            EXPECT_LE(stopped.lowerBound, cbc.objective);
            EXPECT_GE(stopped.cost, cbc.objective);
            EXPECT_EQ(stopped.proven, stopped.lowerBound == stopped.cost);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Districts, AgainstCbc,
                         ::testing::Values(DistrictCase{"OneLeagueMostlySoft", 1, 14, 0.85, 10},
                                           DistrictCase{"TwoLeaguesMostlySoft", 2, 10, 0.85, 10},
                                           DistrictCase{"ThreeLeaguesMostlySoft", 3, 14, 0.85, 10},
                                           DistrictCase{"FourLeaguesMostlySoft", 4, 20, 0.85, 8},
                                           DistrictCase{"SixLeaguesMostlySoft", 6, 24, 0.85, 6},
                                           DistrictCase{"TwoLeaguesHalfMust", 2, 16, 0.5, 4},
                                           DistrictCase{"TwoLeaguesAllMust", 2, 12, 0.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// District plans on which the search's first way of branching grows a tree of hundreds of
// thousands of nodes, and which the search proves only after it started again otherwise.
TEST(AgainstCbcOnLongTrees, FindsTheSameOptimumAfterStartingAgain) {
    if (!testsupport::cbcAvailable())
        GTEST_SKIP() << "cbc is not on the PATH (Debian: coinor-cbc)";
    for (const std::uint32_t seed : {248u, 748u, 986u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const SeasonPlan plan = testsupport::randomWeightedDistrictPlan(random);
        const SeasonContext context(plan, testsupport::originalTablesFor(plan));
        const KeyNumberResult result = SearchKeyNumbers(context);
        ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(costOf(context, result.numbers), result.cost);
        const testsupport::CbcAnswer cbc = testsupport::solveWithCbc(context, 120);
        ASSERT_EQ(cbc.status, testsupport::CbcAnswer::Status::Optimal) << cbc.failure;
        EXPECT_EQ(result.cost, cbc.objective);
    }
}

TEST(AgainstCbcOnSharedGrounds, FindsTheSameOptimumBetweenTwoLeagues) {
    if (!testsupport::cbcAvailable())
        GTEST_SKIP() << "cbc is not on the PATH (Debian: coinor-cbc)";
    std::mt19937 random(7);
    const SeasonPlan plan = testsupport::twoLeagueSharedGroundsPlan(random, 5);
    ASSERT_TRUE(ValidatePlan(plan).empty());
    const SeasonContext context(plan, testsupport::originalTablesFor(plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
    const testsupport::CbcAnswer cbc = testsupport::solveWithCbc(context, 120);
    ASSERT_EQ(cbc.status, testsupport::CbcAnswer::Status::Optimal) << cbc.failure;
    EXPECT_EQ(result.cost, cbc.objective);
    EXPECT_EQ(costOf(context, cbc.numbers), cbc.objective);
}

// Must-wishes that cannot be met together: no assignment for either.
TEST(AgainstCbcOnClashes, BothFindNoAssignment) {
    if (!testsupport::cbcAvailable())
        GTEST_SKIP() << "cbc is not on the PATH (Debian: coinor-cbc)";
    std::mt19937 random(3);
    SeasonPlan plan = testsupport::randomWeightedDistrictPlan(random, 2, 6, 1.0);
    const std::string team = plan.leagues[0].teams[0].name;
    for (const int number : {1, 2}) {
        Wish fixed;
        fixed.kind = WishKind::Fixed;
        fixed.teams = {team};
        fixed.number = number;
        plan.wishes.push_back(fixed);
    }
    ASSERT_TRUE(ValidatePlan(plan).empty());
    const SeasonContext context(plan, testsupport::originalTablesFor(plan));
    EXPECT_EQ(SearchKeyNumbers(context).status, KeyNumberResult::Status::Clash);
    const testsupport::CbcAnswer cbc = testsupport::solveWithCbc(context, 120);
    EXPECT_EQ(cbc.status, testsupport::CbcAnswer::Status::Infeasible) << cbc.failure;
}

// The program has no rows for a ground's capacity or together: it gives no program for a
// plan with them rather than the optimum of another problem.
TEST(MilpModel, GivesNoProgramForWishesOverSeveralTeams) {
    std::mt19937 random(1);
    const SeasonPlan plan = PlanWithGroundWishes(testsupport::randomClubPlan(random, 2, 4));
    ASSERT_TRUE(std::ranges::any_of(
        plan.wishes, [](const Wish& wish) { return WishIsAboutSeveral(wish.kind); }));
    const SeasonContext context(plan, testsupport::originalTablesFor(plan));
    EXPECT_FALSE(testsupport::expressibleAsLp(context));
    EXPECT_EQ(testsupport::keyNumberLp(context), "");
    const testsupport::CbcAnswer cbc = testsupport::solveWithCbc(context, 1);
    EXPECT_EQ(cbc.status, testsupport::CbcAnswer::Status::Failed);
    EXPECT_NE(cbc.failure, "");
}

} // namespace
} // namespace paarung
