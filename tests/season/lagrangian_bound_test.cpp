// The Lagrangian bound against every assignment of small relaxations: it never exceeds the
// least cost, and the numbers it drops are in no assignment cheaper than the cut.

#include "season/lagrangian_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <tuple>

using namespace paarung;

namespace {

struct Instance {
    std::vector<std::vector<int>> leagueVars;
    std::vector<NumberSet> domains;
    Relaxation relaxation;
};

double costOf(const Instance& instance, const std::vector<int>& numbers) {
    double cost = instance.relaxation.constant;
    for (std::size_t v = 0; v < numbers.size(); ++v)
        cost += instance.relaxation.unary[v][std::size_t(numbers[v])];
    auto meets = [&](const PairFactor& pair) {
        return (pair.meets[std::size_t(numbers[std::size_t(pair.a)])] >>
                numbers[std::size_t(pair.b)]) &
               1;
    };
    std::vector<char> inTriangle(instance.relaxation.pairs.size(), 0);
    for (const TriangleFactor& triangle : instance.relaxation.triangles) {
        bool met = true;
        for (const std::size_t i : triangle.pairs) {
            met = met && meets(instance.relaxation.pairs[i]);
            inTriangle[i] = 1;
        }
        cost += met ? 0 : triangle.weight;
    }
    for (std::size_t i = 0; i < instance.relaxation.pairs.size(); ++i) {
        const PairFactor& pair = instance.relaxation.pairs[i];
        if (!inTriangle[i] && !meets(pair))
            cost += pair.weight == PairFactor::kMust ? INFINITY : pair.weight;
    }
    return cost;
}

// Every assignment with distinct numbers per league within the domains.
void forEachAssignment(const Instance& instance,
                       const std::function<void(const std::vector<int>&)>& visit) {
    std::vector<int> numbers(instance.domains.size(), 0);
    std::function<void(std::size_t)> next = [&](std::size_t v) {
        if (v == numbers.size()) {
            visit(numbers);
            return;
        }
        for (NumberSet m = instance.domains[v]; m != 0; m &= m - 1) {
            const int n = __builtin_ctz(m);
            bool taken = false;
            for (const std::vector<int>& vars : instance.leagueVars)
                if (std::find(vars.begin(), vars.end(), int(v)) != vars.end())
                    for (const int other : vars)
                        taken =
                            taken || (std::size_t(other) < v && numbers[std::size_t(other)] == n);
            if (taken)
                continue;
            numbers[v] = n;
            next(v + 1);
        }
    };
    next(0);
}

// How the pairs' wishes are drawn: any table of meeting numbers between any two teams, or
// shaped like shared grounds across two leagues (each number of one team meets one number
// of the other), with teams in two such wishes, whose relaxation solves three teams at once;
// or one team with shared grounds towards every team of one league, its own or the other,
// whose relaxation solves them all at once; or shared grounds across two leagues of one
// table (every wish pairs the numbers alike), whose met wishes are a matching.
enum class PairShape {
    AnyTables,
    SharedGrounds,
    GroundsOfThree,
    TeamInManyGrounds,
    GroundsOfOneTable
};

// Two leagues of three or four teams with numbers 1..5, random costs of single teams and
// random wishes of pairs, a few of them musts; some numbers barred.
Instance randomInstance(std::mt19937& random, PairShape shape) {
    Instance instance;
    std::uniform_int_distribution<int> size(3, 4);
    int vars = 0;
    for (int league = 0; league < 2; ++league) {
        std::vector<int> members;
        for (int i = size(random); i > 0; --i)
            members.push_back(vars++);
        instance.leagueVars.push_back(members);
    }
    std::uniform_int_distribution<int> coin(0, 9);
    instance.relaxation.constant = coin(random);
    instance.relaxation.unary.resize(std::size_t(vars));
    for (int v = 0; v < vars; ++v) {
        NumberSet domain = 0b111110; // numbers 1..5
        if (coin(random) < 3)
            domain &= ~NumberBit(1 + coin(random) % 5);
        instance.domains.push_back(domain);
        for (int n = 1; n <= 5; ++n)
            instance.relaxation.unary[std::size_t(v)][std::size_t(n)] =
                coin(random) < 6 ? 0 : coin(random);
    }
    std::uniform_int_distribution<int> anyVar(0, vars - 1);
    const std::vector<int>& first = instance.leagueVars[0];
    const std::vector<int>& second = instance.leagueVars[1];
    const bool partnersInOwnLeague = coin(random) < 4;
    const int tableShift = shape == PairShape::GroundsOfOneTable ? coin(random) % 5 : 0;
    for (int key = 0; key < 6; ++key) {
        PairFactor pair;
        pair.key = key;
        pair.weight = key == 0 && coin(random) < 5 ? PairFactor::kMust : 1 + coin(random) * 3;
        if (shape == PairShape::AnyTables) {
            pair.a = anyVar(random);
            do
                pair.b = anyVar(random);
            while (pair.b == pair.a);
            for (int na = 1; na <= 5; ++na)
                for (int nb = 1; nb <= 5; ++nb)
                    if (coin(random) < 5)
                        pair.meets[std::size_t(na)] |= NumberBit(nb);
        } else {
            // Either way round, so that a team of either league is the shared one.
            pair.a = first[std::size_t(coin(random)) % first.size()];
            pair.b = second[std::size_t(coin(random)) % second.size()];
            if (shape == PairShape::TeamInManyGrounds) {
                pair.a = first[0];
                pair.b = partnersInOwnLeague ? first[1 + std::size_t(key) % (first.size() - 1)]
                                             : second[std::size_t(key) % second.size()];
            }
            if (coin(random) < 5)
                std::swap(pair.a, pair.b);
            const int shift = shape == PairShape::GroundsOfOneTable ? tableShift : coin(random) % 5;
            for (int na = 1; na <= 5; ++na)
                pair.meets[std::size_t(na)] = NumberBit(1 + (na - 1 + shift) % 5);
        }
        instance.relaxation.pairs.push_back(pair);
    }
    // Two grounds of three teams: three pairs that share the wish's weight, judged whole.
    for (int ground = 0; ground < 2 && shape == PairShape::GroundsOfThree; ++ground) {
        int teams[3];
        for (int i = 0; i < 3; ++i) {
            bool again = true;
            while (again) {
                teams[i] = anyVar(random);
                again = std::find(teams, teams + i, teams[i]) != teams + i;
            }
        }
        const double weight = 3 + coin(random) * 3;
        TriangleFactor triangle;
        triangle.weight = weight;
        for (int side = 0; side < 3; ++side) {
            PairFactor pair;
            pair.key = int(instance.relaxation.pairs.size());
            pair.a = teams[side];
            pair.b = teams[(side + 1) % 3];
            pair.weight = weight / 3;
            for (int na = 1; na <= 5; ++na)
                for (int nb = 1; nb <= 5; ++nb)
                    if (coin(random) < 7)
                        pair.meets[std::size_t(na)] |= NumberBit(nb);
            triangle.pairs[std::size_t(side)] = instance.relaxation.pairs.size();
            instance.relaxation.pairs.push_back(pair);
        }
        instance.relaxation.triangles.push_back(triangle);
    }
    return instance;
}

} // namespace

class RandomRelaxations : public ::testing::TestWithParam<PairShape> {};

TEST_P(RandomRelaxations, NeverAboveTheLeastCostAndDropsNoNumberOfACheaperAssignment) {
    std::mt19937 random(20261217);
    int instances = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        Instance instance = randomInstance(random, GetParam());
        double least = INFINITY;
        forEachAssignment(instance, [&](const std::vector<int>& numbers) {
            least = std::min(least, costOf(instance, numbers));
        });
        if (std::isinf(least))
            continue; // the musts cannot be met; the search never bounds such a node
        ++instances;
        const int optimum = int(least);
        LagrangianBound bound(int(instance.domains.size()), int(instance.relaxation.pairs.size()),
                              instance.leagueVars);
        // Aiming at a cut above the optimum (as with a poor first assignment) and just
        // above it (as when the optimum is known): neither may prove more than the optimum.
        for (const int enough : {optimum + 1, optimum + 25}) {
            SCOPED_TRACE("attempt " + std::to_string(attempt) + ", cut " + std::to_string(enough));
            EXPECT_LE(bound.bound(instance.relaxation, instance.domains, enough, 60, 8), optimum);
            std::vector<NumberSet> kept = instance.domains;
            bound.dropHopelessNumbers(kept, enough);
            forEachAssignment(instance, [&](const std::vector<int>& numbers) {
                if (costOf(instance, numbers) >= enough)
                    return;
                for (std::size_t v = 0; v < numbers.size(); ++v)
                    EXPECT_TRUE((kept[v] >> numbers[v]) & 1)
                        << "team " << v << " lost number " << numbers[v];
            });
        }
    }
    EXPECT_GT(instances, 100);
}

INSTANTIATE_TEST_SUITE_P(LagrangianBound, RandomRelaxations,
                         ::testing::Values(PairShape::AnyTables, PairShape::SharedGrounds,
                                           PairShape::GroundsOfThree, PairShape::TeamInManyGrounds,
                                           PairShape::GroundsOfOneTable),
                         [](const auto& info) {
                             switch (info.param) {
                             case PairShape::AnyTables:
                                 return "AnyTables";
                             case PairShape::SharedGrounds:
                                 return "SharedGrounds";
                             case PairShape::GroundsOfThree:
                                 return "GroundsOfThree";
                             case PairShape::TeamInManyGrounds:
                                 return "TeamInManyGrounds";
                             case PairShape::GroundsOfOneTable:
                                 break;
                             }
                             return "GroundsOfOneTable";
                         });

TEST(LagrangianBound, JudgesAWishOfTwoTeamsWithBothAtOnce) {
    // a (first league) costs nothing only with 1, b (second league) only with 2, and a wish
    // of weight 10 asks for the same number: the optimum 10 breaks the wish. Charging the
    // wish to one team alone proves nothing; judged with both teams it proves 10.
    Instance instance;
    instance.leagueVars = {{0}, {1}};
    instance.domains = {0b110, 0b110};
    instance.relaxation.unary.resize(2);
    instance.relaxation.unary[0][2] = 100;
    instance.relaxation.unary[1][1] = 100;
    PairFactor same;
    same.a = 0;
    same.b = 1;
    same.weight = 10;
    same.meets[1] = NumberBit(1);
    same.meets[2] = NumberBit(2);
    instance.relaxation.pairs.push_back(same);
    LagrangianBound bound(2, 1, instance.leagueVars);
    EXPECT_EQ(bound.bound(instance.relaxation, instance.domains, 11, 100, 8), 10);
    std::vector<NumberSet> kept = instance.domains;
    EXPECT_TRUE(bound.dropHopelessNumbers(kept, 11));
    EXPECT_EQ(kept, (std::vector<NumberSet>{0b010, 0b100}));
}

TEST(LagrangianBound, JudgesATeamInTwoWishesWithBothOthersAtOnce) {
    // b (second league) shares a ground with a1 and with a2 (first league): each wish is met
    // only when b's number is the one its partner's number asks for, 1 with 1 and 2 with 2.
    // a1 and a2 cannot both have one number, so one of the wishes breaks: the optimum is 4.
    // Judged apart, each pair meets its wish with the same numbers for a1 and a2 (a league
    // may take them half and half), which proves nothing; judged together they prove 4.
    Instance instance;
    instance.leagueVars = {{0, 1}, {2}};
    instance.domains = {0b110, 0b110, 0b110};
    instance.relaxation.unary.resize(3);
    for (const auto& [a, key, weight] : {std::tuple{0, 0, 4.0}, std::tuple{1, 1, 7.0}}) {
        PairFactor ground;
        ground.key = key;
        ground.a = a;
        ground.b = 2;
        ground.weight = weight;
        ground.meets[1] = NumberBit(1);
        ground.meets[2] = NumberBit(2);
        instance.relaxation.pairs.push_back(ground);
    }
    LagrangianBound bound(3, 2, instance.leagueVars);
    EXPECT_EQ(bound.bound(instance.relaxation, instance.domains, 5, 100, 8), 4);
}

TEST(LagrangianBound, JudgesATeamInThreeWishesWithAllOthersAtOnce) {
    // b (second league) shares a ground with each of a1, a2 and a3 (first league), each wish
    // met only when b takes its partner's number. The three take distinct numbers, so only
    // one wish can be met: the optimum breaks the two lightest (4 + 5). Judged all at once
    // the three wishes prove it.
    Instance instance;
    instance.leagueVars = {{0, 1, 2}, {3}};
    instance.domains = {0b1110, 0b1110, 0b1110, 0b1110};
    instance.relaxation.unary.resize(4);
    for (const auto& [a, weight] : {std::tuple{0, 4.0}, {1, 5.0}, {2, 7.0}}) {
        PairFactor ground;
        ground.key = a;
        ground.a = a;
        ground.b = 3;
        ground.weight = weight;
        for (int n = 1; n <= 3; ++n)
            ground.meets[std::size_t(n)] = NumberBit(n);
        instance.relaxation.pairs.push_back(ground);
    }
    LagrangianBound bound(4, 3, instance.leagueVars);
    EXPECT_EQ(bound.bound(instance.relaxation, instance.domains, 10, 100, 8), 9);
}

TEST(LagrangianBound, JudgesAChainOfGroundsAsAMatching) {
    // a1 – b1 – a2 – b2: a1 and a2 (first league) and b1 and b2 (second) share grounds along
    // a chain, each wish met only when both take one number (leagues of one table). A team
    // meets at most one of its wishes, since its partners would need the same number, so the
    // wishes met are a matching: the outer two (5 + 4), and the middle one (6) breaks. Judged
    // as a triple and a pair, the middle wish and the last could both be met, which proves 5.
    Instance instance;
    instance.leagueVars = {{0, 1}, {2, 3}};
    instance.domains = {0b110, 0b110, 0b110, 0b110};
    instance.relaxation.unary.resize(4);
    for (const auto& [a, b, weight] : {std::tuple{0, 2, 5.0}, {1, 2, 6.0}, {1, 3, 4.0}}) {
        PairFactor ground;
        ground.key = int(instance.relaxation.pairs.size());
        ground.a = a;
        ground.b = b;
        ground.weight = weight;
        ground.meets[1] = NumberBit(1);
        ground.meets[2] = NumberBit(2);
        instance.relaxation.pairs.push_back(ground);
    }
    LagrangianBound bound(4, 3, instance.leagueVars);
    EXPECT_EQ(bound.bound(instance.relaxation, instance.domains, 7, 100, 8), 6);
}

TEST(LagrangianBound, JudgesAGroundOfThreeWhole) {
    // Three teams of three leagues with numbers 1 and 2 share a ground (weight 9): x and y
    // meet it with equal numbers, y and z too, x and z only with different ones, so no
    // numbers meet all three and the optimum is 9. Each pair alone, at a third of the
    // weight, can be met (half of each number for every team proves nothing); judged
    // whole the wish proves 9.
    Instance instance;
    instance.leagueVars = {{0}, {1}, {2}};
    instance.domains = {0b110, 0b110, 0b110};
    instance.relaxation.unary.resize(3);
    TriangleFactor ground;
    ground.weight = 9;
    for (const auto& [a, b, equal] : {std::tuple{0, 1, true}, {1, 2, true}, {0, 2, false}}) {
        PairFactor pair;
        pair.key = int(instance.relaxation.pairs.size());
        pair.a = a;
        pair.b = b;
        pair.weight = 3;
        pair.meets[1] = NumberBit(equal ? 1 : 2);
        pair.meets[2] = NumberBit(equal ? 2 : 1);
        ground.pairs[std::size_t(pair.key)] = instance.relaxation.pairs.size();
        instance.relaxation.pairs.push_back(pair);
    }
    instance.relaxation.triangles.push_back(ground);
    LagrangianBound bound(3, 3, instance.leagueVars);
    EXPECT_EQ(bound.bound(instance.relaxation, instance.domains, 10, 100, 8), 9);
}
