#include "season/key_number_search.h"

#include "season/assignment_enumeration.h"
#include "season/example_plan.h"
#include "season/plan_json.h"
#include "season/plan_validation.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>

namespace paarung {
namespace {

using testsupport::Enumeration;
using testsupport::originalTablesFor;

std::vector<char> allWishes(const SeasonPlan& plan) {
    return std::vector<char>(plan.wishes.size(), 1);
}

std::vector<char> onlyWishes(const SeasonPlan& plan, const std::vector<int>& chosen) {
    std::vector<char> enabled(plan.wishes.size(), 0);
    for (const int w : chosen)
        enabled[std::size_t(w)] = 1;
    return enabled;
}

// Numbers that a league can really hold: distinct, usable, one per team.
void expectValidNumbers(const SeasonContext& context, const std::vector<int>& numbers) {
    ASSERT_EQ(int(numbers.size()), context.teamCount());
    for (int l = 0; l < context.leagueCount(); ++l) {
        NumberSet seen = 0;
        const int first = context.firstTeam(l);
        for (int t = first; t < first + int(context.plan().leagues[std::size_t(l)].teams.size());
             ++t) {
            const NumberSet bit = NumberBit(numbers[std::size_t(t)]);
            EXPECT_TRUE(bit & context.usableNumbers(l)) << "team " << t;
            EXPECT_FALSE(bit & seen) << "team " << t;
            seen |= bit;
        }
    }
}

int costOf(const SeasonContext& context, const std::vector<int>& numbers,
           std::vector<int>* violated = nullptr) {
    int cost = 0;
    const std::vector<Wish>& wishes = context.plan().wishes;
    for (std::size_t w = 0; w < wishes.size(); ++w) {
        if (WishMet(context, wishes[w], numbers))
            continue;
        if (wishes[w].isMust())
            return -1;
        cost += *wishes[w].weight;
        if (violated)
            violated->push_back(int(w));
    }
    return cost;
}

// The search's optimum, count and violated wishes, or its clash and its minimality, against
// trying every assignment.
void expectAgreement(const SeasonPlan& plan) {
    ASSERT_TRUE(ValidatePlan(plan).empty()) << PlanJsonText(plan);
    const SeasonContext context(plan, originalTablesFor(plan));
    const Enumeration all(context, allWishes(plan), true);
    KeyNumberOptions options;
    options.countLimit = 1000;
    const KeyNumberResult result = SearchKeyNumbers(context, options);

    if (all.feasible()) {
        ASSERT_EQ(result.status, KeyNumberResult::Status::Solved) << PlanJsonText(plan);
        EXPECT_EQ(result.cost, all.cost()) << PlanJsonText(plan);
        expectValidNumbers(context, result.numbers);
        std::vector<int> violated;
        EXPECT_EQ(costOf(context, result.numbers, &violated), all.cost());
        EXPECT_EQ(result.violated, violated);
        EXPECT_EQ(result.count, std::min<std::uint64_t>(all.count(), 1000));
        EXPECT_EQ(result.countIsLowerBound, all.count() > 1000);
        EXPECT_TRUE(result.countKnown);
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(result.lowerBound, result.cost);
        return;
    }
    ASSERT_EQ(result.status, KeyNumberResult::Status::Clash) << PlanJsonText(plan);
    ASSERT_FALSE(result.conflict.empty());
    for (const int w : result.conflict)
        EXPECT_TRUE(plan.wishes[std::size_t(w)].isMust());
    EXPECT_FALSE(Enumeration(context, onlyWishes(plan, result.conflict), false).feasible())
        << "the named wishes can be met together";
    for (const int dropped : result.conflict) {
        std::vector<int> rest;
        std::copy_if(result.conflict.begin(), result.conflict.end(), std::back_inserter(rest),
                     [&](int w) { return w != dropped; });
        EXPECT_TRUE(Enumeration(context, onlyWishes(plan, rest), false).feasible())
            << "still a clash without wish " << dropped + 1;
    }
}

class AgainstEnumeration : public ::testing::TestWithParam<int> {};

// Wishes of every kind in one or two small leagues.
TEST_P(AgainstEnumeration, FindsTheOptimumItsCountOrAMinimalClash) {
    for (int seed = GetParam(); seed < GetParam() + 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectAgreement(testsupport::randomSmallPlan(random));
    }
}

// An 8-team league full of soft shared grounds and derbies: the bound that judges two
// unsettled teams at once.
TEST_P(AgainstEnumeration, SettlesLeaguesOfSoftPairs) {
    for (int seed = GetParam(); seed < GetParam() + 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectAgreement(testsupport::randomLeaguePlan(random, 8, 4, 10, 3, 0.9));
    }
}

// Shared grounds of three teams, some of them with a fixed number: the bounds judge a wish
// of two open teams with what its settled team allows.
TEST_P(AgainstEnumeration, JudgesWishesOfOpenTeamsBesideSettledOnes) {
    for (int seed = GetParam(); seed < GetParam() + 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectAgreement(testsupport::randomPlanWithSettledTeams(random));
    }
}

// Stopped after a few nodes, the search still answers consistently: numbers that meet every
// must-wish and cost what it says, a bound that the true optimum never undercuts, proven
// exactly when bound and cost meet; or TimedOut without numbers. Returns whether it
// answered with an assignment that it could not prove optimal.
bool expectConsistentWhenStopped(const SeasonPlan& plan, std::uint64_t nodes) {
    const SeasonContext context(plan, originalTablesFor(plan));
    const Enumeration all(context, allWishes(plan), true);
    KeyNumberOptions options;
    options.nodeLimit = nodes;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    if (result.status == KeyNumberResult::Status::TimedOut) {
        EXPECT_TRUE(result.numbers.empty());
        EXPECT_FALSE(result.proven);
        return false;
    }
    if (!all.feasible()) {
        EXPECT_EQ(result.status, KeyNumberResult::Status::Clash);
        return false;
    }
    EXPECT_EQ(result.status, KeyNumberResult::Status::Solved);
    if (result.status != KeyNumberResult::Status::Solved)
        return false;
    expectValidNumbers(context, result.numbers);
    std::vector<int> violated;
    EXPECT_EQ(costOf(context, result.numbers, &violated), result.cost);
    EXPECT_EQ(result.violated, violated);
    EXPECT_LE(result.lowerBound, all.cost());
    EXPECT_GE(result.cost, all.cost());
    EXPECT_EQ(result.proven, result.lowerBound == result.cost);
    if (!result.proven) {
        EXPECT_FALSE(result.countKnown);
        EXPECT_EQ(result.count, 0u);
    }
    return !result.proven;
}

TEST_P(AgainstEnumeration, AnswersConsistentlyWhenStoppedEarly) {
    int unproven = 0;
    for (int seed = GetParam(); seed < GetParam() + 10; ++seed) {
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        const SeasonPlan plan = testsupport::randomLeaguePlan(random, 8, 4, 10, 3, 0.9);
        for (const std::uint64_t nodes : {0, 1, 5, 20, 100, 400}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(nodes) + " nodes");
            unproven += expectConsistentWhenStopped(plan, nodes);
        }
    }
    // Else the limits above never hit the part of the search that they are meant for.
    EXPECT_GT(unproven, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AgainstEnumeration, ::testing::Values(1, 101, 201, 301, 401));

// Draws with many seeds: every optimal assignment comes up about equally often. The
// expected count per assignment is 60 with 60 * k draws; 25..110 is far outside of what
// chance gives (more than six standard deviations) but catches a draw that prefers some.
void expectUniformDraws(const SeasonPlan& plan, std::uint64_t enumerationLimit, bool expectExact) {
    const SeasonContext context(plan, originalTablesFor(plan));
    const Enumeration all(context, allWishes(plan), true);
    ASSERT_TRUE(all.feasible());
    ASSERT_LE(all.count(), 200u);
    std::map<std::vector<int>, int> seen;
    const int draws = 60 * int(all.count());
    for (int seed = 0; seed < draws; ++seed) {
        KeyNumberOptions options;
        options.drawSeed = std::uint64_t(seed);
        options.drawEnumerationLimit = enumerationLimit;
        const KeyNumberResult result = SearchKeyNumbers(context, options);
        ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
        EXPECT_EQ(result.drawExact, expectExact);
        ++seen[result.numbers];
    }
    EXPECT_EQ(seen.size(), all.count());
    for (const auto& [numbers, times] : seen) {
        EXPECT_TRUE(all.optimal().contains(numbers));
        EXPECT_GE(times, 25);
        EXPECT_LE(times, 110);
    }
}

// A 6-team league where FC 1 and FC 2 share a ground and FC 3 wants number 1 or 2.
SeasonPlan smallLeagueWithChoices() {
    std::mt19937 random(7);
    SeasonPlan plan = testsupport::randomLeaguePlan(random, 6, 0, 0, 0, 0);
    const auto team = [&](int i) { return plan.leagues[0].teams[std::size_t(i)].name; };
    Wish venue;
    venue.kind = WishKind::Venue;
    venue.teams = {team(0), team(1)};
    Wish number;
    number.kind = WishKind::Number;
    number.teams = {team(2)};
    number.numbers = {1, 2};
    plan.wishes = {venue, number};
    return plan;
}

TEST(KeyNumberDraw, IsUniformWhenEveryOptimumIsEnumerated) {
    expectUniformDraws(smallLeagueWithChoices(), 20000, true);
}

TEST(KeyNumberDraw, IsUniformWhenTeamsAreFixedOneByOneByExactCounts) {
    // A limit below the count but above every count per number of a team.
    SeasonPlan plan = smallLeagueWithChoices();
    plan.wishes.pop_back();
    const SeasonContext context(plan, originalTablesFor(plan));
    ASSERT_EQ(SearchKeyNumbers(context).count, 6u * 24u); // venue pairs times the 4 others
    expectUniformDraws(plan, 4, true);
}

TEST(KeyNumberDraw, SaysWhenCountsReachedTheLimit) {
    // FC 1 on 3 leaves FC 3 two numbers: a count above the limit of 1.
    const SeasonPlan plan = smallLeagueWithChoices();
    const SeasonContext context(plan, originalTablesFor(plan));
    KeyNumberOptions options;
    options.drawSeed = 1;
    options.drawEnumerationLimit = 1;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    EXPECT_EQ(result.status, KeyNumberResult::Status::Solved);
    EXPECT_FALSE(result.drawExact);
    EXPECT_EQ(costOf(context, result.numbers), 0);
}

TEST(KeyNumberDraw, TheSameSeedGivesTheSameNumbers) {
    std::mt19937 random(11);
    const SeasonPlan plan = testsupport::randomLeaguePlan(random, 16, 8, 30, 3, 0.5);
    const SeasonContext context(plan, originalTablesFor(plan));
    KeyNumberOptions options;
    options.drawSeed = 2027;
    const KeyNumberResult first = SearchKeyNumbers(context, options);
    const KeyNumberResult second = SearchKeyNumbers(context, options);
    EXPECT_EQ(first.numbers, second.numbers);
    EXPECT_EQ(first.cost, SearchKeyNumbers(context).cost);
}

TEST(KeyNumberSearch, SettlesTheExamplePlan) {
    const PlanReading reading = ReadPlanJson(testsupport::examplePlanJson().dump());
    ASSERT_TRUE(reading.sound());
    const SeasonContext context(reading.plan, originalTablesFor(reading.plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
    // FC Nord hosts the day-1 derby, so it has 1 (1-3) or 4 (4-2), and SV Süd 3 or 2.
    // Eintracht is fixed on 2, so SV Süd II, with the same number as SV Süd, cannot have 2:
    // SV Süd gets 3, which is at home on 2027-09-05, and its soft wish (weight 5) breaks.
    EXPECT_EQ(result.cost, 5);
    EXPECT_EQ(result.violated, std::vector<int>{1});
    EXPECT_EQ(result.numbers, (std::vector<int>{1, 3, 2, 4, 1, 3, 2}));
    EXPECT_EQ(result.count, 1u);
    EXPECT_FALSE(result.countIsLowerBound);
}

TEST(KeyNumberSearch, NamesTheClashOfTwoFixedNumbers) {
    PlanReading reading = ReadPlanJson(testsupport::examplePlanJson().dump());
    Wish fixed;
    fixed.id = "Ost auf 2";
    fixed.kind = WishKind::Fixed;
    fixed.teams = {"SC Ost"};
    fixed.number = 2;
    reading.plan.wishes.push_back(fixed);
    const SeasonContext context(reading.plan, originalTablesFor(reading.plan));
    const KeyNumberResult result = SearchKeyNumbers(context);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Clash);
    // TuS West wants 1 or 2, FC Nord hosts the day-1 derby (1 or 4) against SV Süd, which
    // then has 3 or 2: with SC Ost on 2 no number is left for TuS West.
    EXPECT_FALSE(result.conflict.empty());
    EXPECT_TRUE(std::find(result.conflict.begin(), result.conflict.end(), 6) !=
                result.conflict.end());
}

// Two leagues of one table and one calendar, whose teams share 20 grounds across them in
// chains: each number is free of home clashes with just one number of the other league, so
// a team meets at most one of its two wishes (its partners would need one number), and the
// wishes met are a matching of the wish graph. The least cost is what a heaviest matching
// leaves, found here by trying every set of wishes; for CBC a plan of more than 10 seconds.
TEST(KeyNumberSearch, ProvesChainsOfSharedGroundsAsAHeaviestMatching) {
    std::mt19937 random(1);
    const SeasonPlan plan = testsupport::twoLeagueSharedGroundsPlan(random, 20);
    const std::size_t wishes = plan.wishes.size();
    ASSERT_EQ(wishes, 20u);
    int total = 0;
    for (const Wish& wish : plan.wishes)
        total += *wish.weight;
    // Each wish as the set of its two teams, one bit per team.
    std::map<std::string, int> bitOf;
    std::vector<std::uint64_t> teamsOf;
    for (const Wish& wish : plan.wishes) {
        std::uint64_t teams = 0;
        for (const std::string& team : wish.teams)
            teams |= std::uint64_t(1) << bitOf.try_emplace(team, int(bitOf.size())).first->second;
        teamsOf.push_back(teams);
    }
    int heaviest = 0;
    for (std::uint32_t chosen = 0; chosen < (1u << wishes); ++chosen) {
        std::uint64_t teams = 0;
        int weight = 0;
        bool matching = true;
        for (std::size_t w = 0; w < wishes && matching; ++w)
            if ((chosen >> w) & 1) {
                matching = (teams & teamsOf[w]) == 0;
                teams |= teamsOf[w];
                weight += *plan.wishes[w].weight;
            }
        if (matching)
            heaviest = std::max(heaviest, weight);
    }
    const SeasonContext context(plan, originalTablesFor(plan));
    KeyNumberOptions options;
    options.countLimit = 1;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.cost, total - heaviest);
    EXPECT_EQ(costOf(context, result.numbers, nullptr), result.cost);
}

// Three leagues tied by weighted wishes, many of them shared grounds across leagues: an
// optimum that takes the search far longer to prove than the limits below allow.
SeasonPlan hardDistrictPlan() {
    std::mt19937 random(58);
    return testsupport::randomWeightedDistrictPlan(random);
}

void expectBestFoundUnproven(const SeasonContext& context, const KeyNumberResult& result) {
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
    expectValidNumbers(context, result.numbers);
    std::vector<int> violated;
    EXPECT_EQ(costOf(context, result.numbers, &violated), result.cost) << "a must-wish broken";
    EXPECT_EQ(result.violated, violated);
    EXPECT_FALSE(result.proven);
    EXPECT_LT(result.lowerBound, result.cost);
    EXPECT_GE(result.lowerBound, 0);
    EXPECT_FALSE(result.countKnown);
}

class LimitedKeyNumberSearch : public ::testing::TestWithParam<std::optional<std::uint64_t>> {};

// Out of nodes, with or without a draw: the best assignment found, not drawn.
TEST_P(LimitedKeyNumberSearch, ReportsTheBestFoundAndABound) {
    const SeasonPlan plan = hardDistrictPlan();
    const SeasonContext context(plan, originalTablesFor(plan));
    KeyNumberOptions options;
    options.nodeLimit = 300;
    options.drawSeed = GetParam();
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    expectBestFoundUnproven(context, result);
    EXPECT_FALSE(result.drawn);
    if (GetParam()) {
        EXPECT_FALSE(result.drawExact);
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, LimitedKeyNumberSearch,
                         ::testing::Values(std::nullopt, std::uint64_t(2027)),
                         [](const auto& info) { return info.param ? "Drawn" : "InOrder"; });

TEST(KeyNumberSearch, FindsNothingInNoTime) {
    const SeasonPlan plan = hardDistrictPlan();
    const SeasonContext context(plan, originalTablesFor(plan));
    KeyNumberOptions options;
    options.timeLimit = std::chrono::milliseconds(0);
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    EXPECT_EQ(result.status, KeyNumberResult::Status::TimedOut);
    EXPECT_TRUE(result.numbers.empty());
    EXPECT_FALSE(result.proven);
}

// The progress goes one way, and `finish` ends the search with the best found by then.
TEST(KeyNumberSearch, ReportsProgressAndFinishesWithTheBestFound) {
    const SeasonPlan plan = hardDistrictPlan();
    const SeasonContext context(plan, originalTablesFor(plan));
    std::atomic<bool> finish = false;
    std::vector<KeyNumberProgress> reports;
    KeyNumberOptions options;
    options.finish = &finish;
    options.nodeLimit = 1000000; // in case the flag were overlooked
    options.progress = [&](const KeyNumberProgress& progress) {
        reports.push_back(progress);
        finish = true;
    };
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    expectBestFoundUnproven(context, result);
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i));
        ASSERT_TRUE(reports[i].bestCost);
        EXPECT_LE(reports[i].lowerBound, *reports[i].bestCost);
        if (i > 0) {
            EXPECT_LE(*reports[i].bestCost, *reports[i - 1].bestCost);
            EXPECT_GE(reports[i].lowerBound, reports[i - 1].lowerBound);
        }
    }
    EXPECT_EQ(result.cost, *reports.back().bestCost);
    EXPECT_EQ(result.lowerBound, reports.back().lowerBound);
}

TEST(KeyNumberSearch, ProvesAnEasyPlanWithinItsLimit) {
    const PlanReading reading = ReadPlanJson(testsupport::examplePlanJson().dump());
    const SeasonContext context(reading.plan, originalTablesFor(reading.plan));
    KeyNumberOptions options;
    options.timeLimit = std::chrono::seconds(60);
    options.drawSeed = 7;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.cost, 5);
    EXPECT_EQ(result.lowerBound, 5);
    EXPECT_TRUE(result.countKnown);
    EXPECT_EQ(result.count, 1u);
    EXPECT_TRUE(result.drawn);
    EXPECT_TRUE(result.drawExact);
}

TEST(KeyNumberSearch, StopsWhenCancelled) {
    std::mt19937 random(3);
    const SeasonPlan plan = testsupport::randomRegionPlan(random, 6, 20);
    const SeasonContext context(plan, originalTablesFor(plan));
    const std::atomic<bool> cancel = true;
    KeyNumberOptions options;
    options.cancel = &cancel;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    EXPECT_EQ(result.status, KeyNumberResult::Status::Cancelled);
    EXPECT_TRUE(result.numbers.empty());
}

} // namespace
} // namespace paarung
