/*
 * Checks SearchKeepingNumbers on 80 seeded random plans against an enumeration of the assignments.
 * Each plan first gets current numbers, then the search has to match the enumeration's least cost
 * and, at that cost, its fewest changes. Cost, broken wishes and changed teams are also worked out
 * again from the returned numbers. Finally these numbers are written into a copy of the plan, and
 * a second search must leave them alone.
 */
#include "season/keep_numbers.h"

#include "season/assignment_enumeration.h"
#include "season/plan_validation.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace paarung {
namespace {

using testsupport::originalTablesFor;

// Numbers the clubs already have: most leagues numbered at random, some not yet.
void giveCurrentNumbers(SeasonPlan& plan, std::mt19937& random) {
    const std::vector<TPaarungMatrix> tables = originalTablesFor(plan);
    std::vector<int> numbers;
    {
        // The context refers to the plan, so numbers are only collected while it lives and are
        // written to the teams after this block has ended.
        const SeasonContext context(plan, tables);
        for (int l = 0; l < context.leagueCount(); ++l) {
            std::vector<int> usable;
            for (int n = 1; n <= kMaxTeams; ++n)
                if (context.usableNumbers(l) & NumberBit(n))
                    usable.push_back(n);
            std::shuffle(usable.begin(), usable.end(), random);
            const bool numbered = random() % 4 != 0;
            const int teams = int(plan.leagues[std::size_t(l)].teams.size());
            // Taking the front of the shuffled list gives the teams of a league distinct usable
            // numbers; 0 stands for no number yet. With usable numbers shuffled to 3, 1, 4, 2,
            // team 0 gets 3 and team 1 gets 1.
            for (int t = 0; t < teams; ++t)
                numbers.push_back(numbered ? usable[std::size_t(t)] : 0);
        }
    }
    // Runs through leagues and teams in the order in which the numbers were collected, so one
    // running index suffices.
    std::size_t next = 0;
    for (League& league : plan.leagues)
        for (PlanTeam& team : league.teams)
            team.number = numbers[next++];
}

// The broken soft wishes of `numbers` and their weight, as the plan judges them.
int brokenWeight(const SeasonContext& context, const std::vector<int>& numbers,
                 std::vector<int>& broken) {
    int weight = 0;
    const std::vector<Wish>& wishes = context.plan().wishes;
    for (std::size_t w = 0; w < wishes.size(); ++w)
        if (!wishes[w].isMust() && !WishMet(context, wishes[w], numbers)) {
            // Indices are appended in ascending order, and the caller compares the list with the
            // search's violated wishes element by element.
            broken.push_back(int(w));
            weight += *wishes[w].weight;
        }
    return weight;
}

// Against every assignment: the least cost first, then the fewest teams whose number
// changes; and numbers that are already optimal stay as they are.
TEST(KeepNumbers, ChangesTheFewestNumbersAmongTheOptimalAssignments) {
    for (int seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        SeasonPlan plan = testsupport::randomSmallPlan(random);
        giveCurrentNumbers(plan, random);
        ASSERT_TRUE(ValidatePlan(plan).empty()) << ValidatePlan(plan).front().message;
        const std::vector<TPaarungMatrix> tables = originalTablesFor(plan);
        const SeasonContext context(plan, tables);
        const testsupport::Enumeration all(context, std::vector<char>(plan.wishes.size(), 1), true,
                                           context.planNumbers());
        const KeptNumbersResult kept = SearchKeepingNumbers(context, tables);
        if (!all.feasible()) {
            EXPECT_EQ(kept.search.status, KeyNumberResult::Status::Clash);
            continue;
        }
        ASSERT_EQ(kept.search.status, KeyNumberResult::Status::Solved);
        EXPECT_EQ(kept.search.cost, all.cost());
        EXPECT_EQ(int(kept.changed.size()), all.fewestChanges());
        std::vector<int> broken;
        EXPECT_EQ(brokenWeight(context, kept.search.numbers, broken), all.cost());
        EXPECT_EQ(kept.search.violated, broken);
        for (int t = 0; t < context.teamCount(); ++t) {
            const int now = context.planNumbers()[std::size_t(t)];
            // A team without a number that now gets one doesn't count as changed: 0 to 3 is no
            // change, 2 to 3 is one.
            const bool changed = now != 0 && now != kept.search.numbers[std::size_t(t)];
            EXPECT_EQ(std::ranges::count(kept.changed, t), changed ? 1 : 0) << "team " << t;
        }

        // With those numbers in the plan, searching again changes nothing.
        SeasonPlan settled = plan;
        // Only the copy is altered; the first context still belongs to the plan with its old
        // numbers.
        ApplyNumbers(context, settled, kept.search.numbers);
        const SeasonContext settledContext(settled, tables);
        const KeptNumbersResult again = SearchKeepingNumbers(settledContext, tables);
        ASSERT_EQ(again.search.status, KeyNumberResult::Status::Solved);
        EXPECT_TRUE(again.changed.empty());
        EXPECT_EQ(again.search.cost, all.cost());
    }
}

} // namespace
} // namespace paarung
