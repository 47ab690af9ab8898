/*
 * Computes a lower bound on the cost of a number assignment by Lagrangian relaxation: the leagues
 * and the pair wishes are solved apart, and multipliers charge each side for the numbers it takes.
 * A bound call runs ascend, which groups the pairs into nodes, then repeats evaluate and shifts
 * the multipliers where the leagues' numbers (m_choice) and the pairs' numbers (m_pairSolution)
 * differ. The multiplier tables outlive a call, so the next one starts from where the last ended.
 * A last evaluate with duals fills m_value, m_reduced and m_byNumber, from which
 * dropHopelessNumbers strikes numbers; it must therefore follow a bound for the same node of the
 * search.
 */
#include "season/lagrangian_bound.h"

#include "season/hungarian_method.h"
#include "season/number_set_bits.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace paarung {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Far above any cost, for the cells of numbers a team may not take.
constexpr double kBarred = 1e12;
// Sums of doubles are not exact; a bound is only trusted this far.
constexpr double kSlack = 1e-6;

using number_bits::lowest;
using number_bits::single;

// The whole-number bound that a real-valued one proves.
int roundedUp(double value) {
    // Written as a negated comparison so that infinity and NaN also end here: converting a double
    // outside the range of int is undefined. A total holding a kBarred cell is above INT_MAX too
    // and comes out as INT_MAX.
    if (!(value < double(INT_MAX)))
        return INT_MAX;
    // The slack goes off before rounding up, so that noise does not gain a whole unit: 6.0000004
    // gives 6, not 7, while 6.2 still gives 7.
    return int(std::ceil(value - kSlack));
}

} // namespace

// Tables are sized once: the multipliers by pair key, the rest by team. Each pair's key must thus
// be below keys, and each team listed in a league below vars. The body reads m_leagueVars, since
// the parameter has been moved from by then.
LagrangianBound::LagrangianBound(int vars, int keys, std::vector<std::vector<int>> leagueVars)
    : m_vars(vars), m_leagueVars(std::move(leagueVars)), m_forA(std::size_t(keys)),
      m_forB(std::size_t(keys)), m_bestForA(std::size_t(keys)), m_bestForB(std::size_t(keys)),
      m_theta(std::size_t(vars)), m_choice(std::size_t(vars), 0), m_reduced(std::size_t(vars)),
      m_byNumber(std::size_t(vars)), m_leagueOf(std::size_t(vars)) {
    // With zero multipliers the first evaluation charges the leagues their unary costs alone and
    // lets each wish be judged for itself.
    for (auto* table : {&m_forA, &m_forB})
        for (Multipliers& multipliers : *table)
            multipliers.fill(0);
    // Negative and different for each team, so two unlisted teams have no league value in common,
    // and groupStars can tell them from a listed league's index by the sign.
    for (int v = 0; v < vars; ++v)
        m_leagueOf[std::size_t(v)] = -1 - v; // a league of its own unless listed
    for (std::size_t league = 0; league < m_leagueVars.size(); ++league)
        for (const int v : m_leagueVars[league])
            m_leagueOf[std::size_t(v)] = int(league);
}

// Gathers three or more pairs that join one team to different teams of one league, so that
// solveStar can hold those partners to distinct numbers. Looks only at pairs not yet marked in
// m_inTriple, and marks those it takes.
void LagrangianBound::groupStars(const Relaxation& relaxation) {
    const std::vector<PairFactor>& pairs = relaxation.pairs;
    m_stars.clear();
    // How many pairs join each team to each league, counted first: most teams have fewer
    // than three, and their pairs are not looked at again.
    const std::size_t leagues = m_leagueVars.size();
    // One counter per centre and league, laid out as centre * leagues + league. With 4 leagues,
    // centre 2 and league 3 share slot 11, which the loop below turns back into 11 / 4 = 2 and 11
    // % 4 = 3.
    m_starSizes.assign(std::size_t(m_vars) * leagues, 0);
    auto slotOf = [&](int center, int partner) {
        const int league = m_leagueOf[std::size_t(partner)];
        return league < 0 ? std::size_t(-1) : std::size_t(center) * leagues + std::size_t(league);
    };
    bool any = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (m_inTriple[i])
            continue;
        // A pair counts twice, once with each of its teams as the centre, because either end may
        // turn out to be the middle of a star.
        for (const auto& [center, partner] :
             {std::pair{pairs[i].a, pairs[i].b}, std::pair{pairs[i].b, pairs[i].a}})
            if (const std::size_t slot = slotOf(center, partner); slot != std::size_t(-1))
                any = ++m_starSizes[slot] >= 3 || any;
    }
    if (!any)
        return;
    // The counts were taken before any star was formed, so they are upper limits by now: a pair
    // used by an earlier star is still in them. The pairs are therefore collected afresh and their
    // number tested again.
    for (std::size_t slot = 0; slot < m_starSizes.size(); ++slot) {
        if (m_starSizes[slot] < 3)
            continue;
        const int center = int(slot / leagues);
        const int league = int(slot % leagues);
        Star star{center, {}};
        std::vector<int> seen;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const PairFactor& pair = pairs[i];
            if (m_inTriple[i] || (pair.a != center && pair.b != center))
                continue;
            // A second pair with the same partner is left out: the star gives each arm a number of
            // its own, which would force one team onto two numbers.
            const int partner = pair.a == center ? pair.b : pair.a;
            if (m_leagueOf[std::size_t(partner)] != league ||
                std::find(seen.begin(), seen.end(), partner) != seen.end())
                continue;
            seen.push_back(partner);
            star.pairs.push_back(i);
        }
        // Nothing is marked for a group that is too small or too large for the fixed arrays of
        // solveStar; its pairs stay free for triples or for solvePair.
        if (star.pairs.size() < 3 || star.pairs.size() > std::size_t(kMaxHungarianSize))
            continue;
        for (const std::size_t i : star.pairs)
            m_inTriple[i] = 1;
        m_stars.push_back(std::move(star));
    }
}

// Gives the pairs their nodes for the coming evaluations. The order is the precedence: triangles
// first, then matchings, stars, and last the triples made of what remains. m_inTriple marks a pair
// as belonging to any such node, not just to a triple, and evaluate solves an unmarked pair by
// itself.
void LagrangianBound::groupTriples(const Relaxation& relaxation) {
    const std::vector<PairFactor>& pairs = relaxation.pairs;
    m_triples.clear();
    // Must be reset before any grouping, as the later steps read the marks of the earlier ones and
    // the indices belong to this relaxation's pairs.
    m_inTriple.assign(pairs.size(), 0);
    for (const TriangleFactor& triangle : relaxation.triangles)
        for (const std::size_t i : triangle.pairs)
            m_inTriple[i] = 1;
    groupMatchings(relaxation);
    groupStars(relaxation);
    // Greedy: pair i joins the first later pair that fits. The test of m_inTriple[i] in the loop
    // condition ends the search once i is taken, since the break further down only leaves the loop
    // over the shared team.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = i + 1; j < pairs.size() && !m_inTriple[i]; ++j) {
            if (m_inTriple[j])
                continue;
            const PairFactor& p = pairs[i];
            const PairFactor& q = pairs[j];
            for (const int shared : {p.a, p.b}) {
                if (shared != q.a && shared != q.b)
                    continue;
                const int first = shared == p.a ? p.b : p.a;
                const int second = shared == q.a ? q.b : q.a;
                // Two pairs of the same two teams have no distinct partners, and partners from
                // different leagues may hold equal numbers, so solving them jointly as a triple
                // would have no distinctness to enforce.
                if (first == second || !sameLeague(first, second))
                    continue;
                Triple triple{i, j, shared, first, second, {}};
                for (int side = 0; side < 2; ++side) {
                    const PairFactor& pair = side == 0 ? p : q;
                    // Brings both pairs to one orientation, indexed by the shared team's number.
                    // If the shared team is b, the table is transposed: meets[3] holding bit 7
                    // becomes bit 3 in entry 7.
                    auto& meets = triple.meetsByShared[std::size_t(side)];
                    if (pair.a == shared)
                        meets = pair.meets;
                    else
                        for (int na = 0; na <= kMaxTeams; ++na)
                            for (NumberSet m = pair.meets[std::size_t(na)]; m != 0; m &= m - 1)
                                meets[std::size_t(lowest(m))] |= NumberBit(na);
                }
                m_triples.push_back(triple);
                m_inTriple[i] = m_inTriple[j] = 1;
                break;
            }
        }
}

// Finds the least cost of two pairs with a common team by trying each number of that team and
// giving the two partners their cheapest distinct numbers. Leaves the numbers chosen in
// m_pairSolution. With duals it also adds to m_byNumber how much the node's cost rises when a team
// is held to a number.
double LagrangianBound::solveTriple(const Relaxation& relaxation, const Triple& triple,
                                    const std::vector<NumberSet>& domains, bool duals) {
    // One pair of the triple seen from the shared team: what the pair costs with the
    // shared team at ny and the other at n, less the other's multipliers.
    struct Arm {
        const PairFactor* pair;
        std::size_t index;
        int var;
        bool sharedIsA;
        const Multipliers* own;
        const Multipliers* ofShared;
        bool distinctFromShared;
    };
    const int y = triple.shared;
    auto armOf = [&](std::size_t index, int var) {
        const PairFactor& pair = relaxation.pairs[index];
        const bool sharedIsA = pair.a == y;
        const std::size_t key = std::size_t(pair.key);
        return Arm{&pair,
                   index,
                   var,
                   sharedIsA,
                   sharedIsA ? &m_forB[key] : &m_forA[key],
                   sharedIsA ? &m_forA[key] : &m_forB[key],
                   sameLeague(var, y)};
    };
    const Arm arms[2] = {armOf(triple.firstPair, triple.first),
                         armOf(triple.secondPair, triple.second)};
    auto armCost = [](const Arm& arm, int ny, int n) {
        const bool meets = arm.sharedIsA ? (arm.pair->meets[std::size_t(ny)] >> n) & 1
                                         : (arm.pair->meets[std::size_t(n)] >> ny) & 1;
        const double base =
            meets ? 0.0 : (arm.pair->weight == PairFactor::kMust ? kInfinity : arm.pair->weight);
        return base - (*arm.own)[std::size_t(n)];
    };
    // Per number of the shared team, each arm's two cheapest numbers, so that the two arms
    // can be given distinct ones.
    struct Cheapest {
        double value = kInfinity;
        int number = -1;
        double second = kInfinity;
        int secondNumber = -1;
        // The best cost with n denied to this arm. Two entries are enough, because the other arm
        // occupies a single number.
        double without(int n) const { return n == number ? second : value; }
        // A number at cost c; a number seen before keeps its lesser cost.
        void consider(int n, double c) {
            // A number can arrive twice, first at the broken price and then as a meeting one. With
            // 4 at cost 5 and 7 at cost 6, a new cost of 1 for number 7 makes it the cheapest and
            // moves 4 to second, so the two entries never name the same number.
            if (n == number) {
                value = std::min(value, c);
            } else if (n == secondNumber) {
                if (c < second) {
                    second = c;
                    if (second < value) {
                        std::swap(value, second);
                        std::swap(number, secondNumber);
                    }
                }
            } else if (c < value) {
                second = value;
                secondNumber = number;
                value = c;
                number = n;
            } else if (c < second) {
                second = c;
                secondNumber = n;
            }
        }
    };
    std::array<std::array<Cheapest, kMaxTeams + 1>, 2> cheapest{};
    // Each arm's three numbers of least −λ: with a broken wish the arm takes two of them
    // that differ from the shared team's number (no other number is cheaper then).
    std::array<std::array<int, 3>, 2> leastLambda{};
    for (int side = 0; side < 2; ++side) {
        auto& three = leastLambda[std::size_t(side)];
        three.fill(-1);
        const Multipliers& own = *arms[side].own;
        for (NumberSet m = domains[std::size_t(arms[side].var)]; m != 0; m &= m - 1) {
            int n = lowest(m);
            // Insertion into three slots ordered by cost: n takes the place of a dearer entry and
            // the displaced number moves on to the next slot; what falls out after the third is
            // dropped.
            for (int& slot : three) {
                if (slot < 0) {
                    slot = n;
                    break;
                }
                if (-own[std::size_t(n)] < -own[std::size_t(slot)])
                    std::swap(slot, n);
            }
        }
    }
    const NumberSet domainY = domains[std::size_t(y)];
    Multipliers byShared{};
    double least = kInfinity;
    int bestY = 0;
    int bestNumbers[2] = {0, 0};
    for (NumberSet my = domainY; my != 0; my &= my - 1) {
        const int ny = lowest(my);
        for (int side = 0; side < 2; ++side) {
            const Arm& arm = arms[side];
            const Multipliers& own = *arm.own;
            Cheapest& best = cheapest[std::size_t(side)][std::size_t(ny)];
            best = {};
            // Three candidates leave two even when the shared team's number is one of them, and
            // Cheapest holds no more than two. A number that in truth meets is offered too dear
            // here, but the meeting loop below offers it again without the weight.
            if (arm.pair->weight != PairFactor::kMust) {
                int taken = 0;
                for (const int n : leastLambda[std::size_t(side)])
                    if (n >= 0 && taken < 2 && !(arm.distinctFromShared && n == ny)) {
                        best.consider(n, arm.pair->weight - own[std::size_t(n)]);
                        ++taken;
                    }
            }
            NumberSet meets = triple.meetsByShared[std::size_t(side)][std::size_t(ny)] &
                              domains[std::size_t(arm.var)];
            if (arm.distinctFromShared)
                meets &= ~NumberBit(ny);
            for (NumberSet m = meets; m != 0; m &= m - 1)
                best.consider(lowest(m), -own[std::size_t(lowest(m))]);
        }
        const Cheapest& f = cheapest[0][std::size_t(ny)];
        const Cheapest& g = cheapest[1][std::size_t(ny)];
        double arms2 = f.value + g.value;
        int nf = f.number;
        int ng = g.number;
        // Both partners want the same number, so one must give way, whichever costs less. With f
        // at 1 for number 5 and 3 for 8, and g at 2 for 5 and 2.5 for 9, the sums are 1 + 2.5 and
        // 3 + 2: f keeps 5 and g takes 9.
        if (f.number == g.number) {
            if (f.value + g.second <= f.second + g.value) {
                arms2 = f.value + g.second;
                ng = g.secondNumber;
            } else {
                arms2 = f.second + g.value;
                nf = f.secondNumber;
            }
        }
        // The shared team has separate multipliers in each of the two pairs, so both are given
        // back for its one number.
        const double value =
            arms2 - (*arms[0].ofShared)[std::size_t(ny)] - (*arms[1].ofShared)[std::size_t(ny)];
        byShared[std::size_t(ny)] = value;
        if (value < least) {
            least = value;
            bestY = ny;
            bestNumbers[0] = nf;
            bestNumbers[1] = ng;
        }
    }
    // Numbers are stored in the pair's own order, a before b, as ascend compares them with the
    // leagues' choice that way. The cost field stays 0 because the node's cost is returned once
    // for both pairs.
    for (int side = 0; side < 2; ++side) {
        const Arm& arm = arms[side];
        const int n = bestNumbers[side];
        m_pairSolution[arm.index] =
            arm.sharedIsA ? PairSolution{0, bestY, n} : PairSolution{0, n, bestY};
    }
    if (!duals)
        return least;
    // The rise over the node's least if the shared team is held to a number; it is added up, since
    // a team can take part in several nodes.
    for (NumberSet my = domainY; my != 0; my &= my - 1)
        m_byNumber[std::size_t(y)][std::size_t(lowest(my))] +=
            byShared[std::size_t(lowest(my))] - least;
    for (int side = 0; side < 2; ++side) {
        const Arm& arm = arms[side];
        const auto& other = cheapest[std::size_t(1 - side)];
        for (NumberSet m = domains[std::size_t(arm.var)]; m != 0; m &= m - 1) {
            const int n = lowest(m);
            // For a partner at n: over the shared team's numbers, this arm's cost at n plus the
            // other arm's best number apart from n. All of the domain is tried here, not just the
            // two numbers in Cheapest, so every number gets its own rise.
            double withN = kInfinity;
            for (NumberSet my = domainY; my != 0; my &= my - 1) {
                const int ny = lowest(my);
                if (arm.distinctFromShared && n == ny)
                    continue;
                withN = std::min(withN, armCost(arm, ny, n) + other[std::size_t(ny)].without(n) -
                                            (*arms[0].ofShared)[std::size_t(ny)] -
                                            (*arms[1].ofShared)[std::size_t(ny)]);
            }
            m_byNumber[std::size_t(arm.var)][std::size_t(n)] += withN - least;
        }
    }
    return least;
}

// Solves one centre with its k partners: for each number of the centre, the partners form an
// assignment problem with distinct numbers, and the cheapest centre number wins. Requires at most
// kMaxHungarianSize partners, all different, which groupStars sees to. Without duals only the
// least and m_pairSolution are produced.
double LagrangianBound::solveStar(const Relaxation& relaxation, const Star& star,
                                  const std::vector<NumberSet>& domains, bool duals) {
    const int y = star.center;
    const int k = int(star.pairs.size());
    struct Arm {
        const PairFactor* pair;
        int var;
        bool centerIsA;
        const Multipliers* own;
        const Multipliers* ofCenter;
        bool distinctFromCenter;
    };
    std::array<Arm, kMaxHungarianSize> arms{};
    NumberSet numbers = 0;
    for (int i = 0; i < k; ++i) {
        const PairFactor& pair = relaxation.pairs[star.pairs[std::size_t(i)]];
        const bool centerIsA = pair.a == y;
        const int var = centerIsA ? pair.b : pair.a;
        const std::size_t key = std::size_t(pair.key);
        arms[std::size_t(i)] = {&pair,
                                var,
                                centerIsA,
                                centerIsA ? &m_forB[key] : &m_forA[key],
                                centerIsA ? &m_forA[key] : &m_forB[key],
                                sameLeague(var, y)};
        numbers |= domains[std::size_t(var)];
    }
    // Columns are 1-based like the Hungarian method and cover the numbers open to at least one
    // partner; a number outside a given partner's domain is barred in its cell.
    int numberOfColumn[kMaxHungarianSize + 1] = {};
    int m = 0;
    for (NumberSet mask = numbers; mask != 0 && m < kMaxHungarianSize; mask &= mask - 1)
        numberOfColumn[++m] = lowest(mask);
    const NumberSet domainY = domains[std::size_t(y)];
    // Partners that cannot all take distinct numbers: no assignment of the node exists.
    if (m < k || domainY == 0) {
        // The pairs repeat the leagues' numbers so that ascend counts no disagreement for them.
        // That needs m_choice, which is why evaluate solves the leagues before the nodes.
        for (const std::size_t index : star.pairs)
            m_pairSolution[index] = {0, m_choice[std::size_t(relaxation.pairs[index].a)],
                                     m_choice[std::size_t(relaxation.pairs[index].b)]};
        return kBarred;
    }
    Multipliers byCenter{};
    std::array<Multipliers, kMaxHungarianSize> byArm{};
    // Starts at infinity because byArm collects a minimum over all numbers of the centre, while
    // byCenter gets one value for each.
    if (duals)
        for (Multipliers& row : byArm)
            row.fill(kInfinity);
    double least = kInfinity;
    int bestY = lowest(domainY);
    std::array<int, kMaxHungarianSize> bestNumbers{};
    for (NumberSet my = domainY; my != 0; my &= my - 1) {
        const int ny = lowest(my);
        auto cost = [&](int row, int column) {
            const Arm& arm = arms[std::size_t(row - 1)];
            const int n = numberOfColumn[column];
            // Barred rather than infinite, so the method still finds a full assignment with finite
            // sums. If a barred cell has to be used, the value comes to around 1e12 and loses to
            // any centre number without one.
            if (!((domains[std::size_t(arm.var)] >> n) & 1) || (arm.distinctFromCenter && n == ny))
                return kBarred;
            const bool meets = arm.centerIsA ? (arm.pair->meets[std::size_t(ny)] >> n) & 1
                                             : (arm.pair->meets[std::size_t(n)] >> ny) & 1;
            if (!meets && arm.pair->weight == PairFactor::kMust)
                return kBarred;
            return (meets ? 0.0 : arm.pair->weight) - (*arm.own)[std::size_t(n)];
        };
        const HungarianSolution<double> solution = SolveHungarian(k, m, cost, kInfinity);
        double value = 0;
        std::array<int, kMaxHungarianSize> chosen{};
        // A column with row 0 is a number no partner takes. The cost is summed from the chosen
        // cells themselves, and chosen is turned back to 0-based arms.
        for (int j = 1; j <= m; ++j)
            if (const int row = solution.rowOf[std::size_t(j)]; row != 0) {
                value += cost(row, j);
                chosen[std::size_t(row - 1)] = numberOfColumn[j];
            }
        // The centre's number is returned to every pair of the star, each with its own
        // multipliers, as they are all charged in the centre's league.
        for (int i = 0; i < k; ++i)
            value -= (*arms[std::size_t(i)].ofCenter)[std::size_t(ny)];
        byCenter[std::size_t(ny)] = value;
        if (value < least) {
            least = value;
            bestY = ny;
            bestNumbers = chosen;
        }
        // A partner at a number costs at least the reduced cost of its cell more.
        if (duals)
            for (int i = 1; i <= k; ++i)
                for (int j = 1; j <= m; ++j) {
                    // Taking the minimum over the centre's numbers gives a floor for the partner
                    // at this number whatever the centre does. The clamp at 0 keeps rounding in
                    // the potentials from pushing it below the assignment's own value.
                    double& withN = byArm[std::size_t(i - 1)][std::size_t(numberOfColumn[j])];
                    withN = std::min(withN,
                                     value + std::max(0.0, cost(i, j) - solution.u[std::size_t(i)] -
                                                               solution.v[std::size_t(j)]));
                }
    }
    for (int i = 0; i < k; ++i) {
        const Arm& arm = arms[std::size_t(i)];
        const int n = bestNumbers[std::size_t(i)];
        m_pairSolution[star.pairs[std::size_t(i)]] =
            arm.centerIsA ? PairSolution{0, bestY, n} : PairSolution{0, n, bestY};
    }
    if (!duals)
        return least;
    for (NumberSet my = domainY; my != 0; my &= my - 1)
        m_byNumber[std::size_t(y)][std::size_t(lowest(my))] +=
            byCenter[std::size_t(lowest(my))] - least;
    for (int i = 0; i < k; ++i) {
        const int var = arms[std::size_t(i)].var;
        for (NumberSet mv = domains[std::size_t(var)]; mv != 0; mv &= mv - 1)
            m_byNumber[std::size_t(var)][std::size_t(lowest(mv))] +=
                byArm[std::size_t(i)][std::size_t(lowest(mv))] - least;
    }
    return least;
}

// Solves a pair that belongs to no larger node: the best number of b for each number of a, then
// the best of those. The two optional tables receive the least cost with a, or b, held to each
// number of its domain. Teams of one league are not kept apart here, which can only lower the
// result, so it stays a valid bound.
LagrangianBound::PairSolution
LagrangianBound::solvePair(const PairFactor& pair, const std::vector<NumberSet>& domains,
                           std::array<double, kMaxTeams + 1>* leastForA,
                           std::array<double, kMaxTeams + 1>* leastForB) const {
    const Multipliers& forA = m_forA[std::size_t(pair.key)];
    const Multipliers& forB = m_forB[std::size_t(pair.key)];
    const NumberSet domainA = domains[std::size_t(pair.a)];
    const NumberSet domainB = domains[std::size_t(pair.b)];
    const bool must = pair.weight == PairFactor::kMust;
    // b's cheapest number of all, for the pairs that break a soft wish anyway.
    double anyB = kInfinity;
    int anyNumberB = 0;
    for (NumberSet m = domainB; m != 0; m &= m - 1)
        if (-forB[std::size_t(lowest(m))] < anyB) {
            anyB = -forB[std::size_t(lowest(m))];
            anyNumberB = lowest(m);
        }
    PairSolution solution{kInfinity, 0, 0};
    for (NumberSet ma = domainA; ma != 0; ma &= ma - 1) {
        const int na = lowest(ma);
        // The start is the broken price, and a meeting number replaces it if cheaper. With weight
        // 4 and b's cheapest at -2, breaking costs 2; a meeting number at -1 wins. A mandatory
        // wish starts at infinity, so only meeting numbers count.
        double least = must ? kInfinity : pair.weight + anyB;
        int nb = anyNumberB;
        for (NumberSet mb = pair.meets[std::size_t(na)] & domainB; mb != 0; mb &= mb - 1)
            if (-forB[std::size_t(lowest(mb))] < least) {
                least = -forB[std::size_t(lowest(mb))];
                nb = lowest(mb);
            }
        least -= forA[std::size_t(na)];
        if (leastForA != nullptr)
            (*leastForA)[std::size_t(na)] = least;
        if (least < solution.least)
            solution = {least, na, nb};
    }
    // The table of meeting numbers is indexed by a's number, so for b each number of a is tested
    // by its bit instead of walking a ready set.
    if (leastForB != nullptr)
        for (NumberSet mb = domainB; mb != 0; mb &= mb - 1) {
            const int nb = lowest(mb);
            double least = kInfinity;
            for (NumberSet ma = domainA; ma != 0; ma &= ma - 1) {
                const int na = lowest(ma);
                const bool meets = (pair.meets[std::size_t(na)] >> nb) & 1;
                if (meets || !must)
                    least = std::min(least, (meets ? 0.0 : pair.weight) - forA[std::size_t(na)]);
            }
            (*leastForB)[std::size_t(nb)] = least - forB[std::size_t(nb)];
        }
    return solution;
}

// Gives the teams of one league distinct numbers at the least sum of m_theta, writes the numbers
// to m_choice and returns the sum. With duals it also stores in m_reduced what each cell would add
// to it.
double LagrangianBound::solveLeague(const std::vector<int>& vars,
                                    const std::vector<NumberSet>& domains, bool duals) {
    // The Hungarian method on real costs, keeping the potentials: cost − u − v is what
    // taking a cell adds at least to the assignment.
    int rowVar[kMaxTeams] = {};
    int n = 0;
    NumberSet numbers = 0;
    // A team with one number left gets no row: it adds nothing to the sum, does not block its
    // number for the others here, and its m_choice and m_reduced entries stay as they were.
    for (const int v : vars)
        if (!single(domains[std::size_t(v)])) {
            rowVar[n++] = v;
            numbers |= domains[std::size_t(v)];
        }
    if (n == 0)
        return 0;
    int numberOfColumn[kMaxTeams + 1] = {};
    int m = 0;
    for (NumberSet mask = numbers; mask != 0; mask &= mask - 1)
        numberOfColumn[++m] = lowest(mask);
    // The costs as one table, 1-based like the method: it reads each cell many times.
    double table[kMaxTeams + 1][kMaxTeams + 1];
    for (int i = 1; i <= n; ++i) {
        const int v = rowVar[i - 1];
        const NumberSet domain = domains[std::size_t(v)];
        const Multipliers& theta = m_theta[std::size_t(v)];
        for (int j = 1; j <= m; ++j) {
            const int number = numberOfColumn[j];
            // m_theta is refreshed only for numbers in the domain, so the other cells must be
            // barred here and never read from it.
            table[i][j] = (domain >> number) & 1 ? theta[std::size_t(number)] : kBarred;
        }
    }
    auto cost = [&](int row, int column) { return table[row][column]; };
    const HungarianSolution<double> solution = SolveHungarian(n, m, cost, kInfinity);
    const auto& u = solution.u;
    const auto& pv = solution.v;
    const auto& rowOf = solution.rowOf;
    double total = 0;
    for (int j = 1; j <= m; ++j)
        if (rowOf[std::size_t(j)] != 0) {
            total += cost(rowOf[std::size_t(j)], j);
            m_choice[std::size_t(rowVar[rowOf[std::size_t(j)] - 1])] = numberOfColumn[j];
        }
    if (duals)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= m; ++j)
                m_reduced[std::size_t(rowVar[i - 1])][std::size_t(numberOfColumn[j])] =
                    std::max(0.0, cost(i, j) - u[std::size_t(i)] - pv[std::size_t(j)]);
    return total;
}

// Solves a wish over three teams whose weight is due once if any of its three pairs fails to meet,
// and not at all if all meet. Both cases are searched apart: the broken one among a few numbers
// per team, the met one through the domains.
double LagrangianBound::solveTriangle(const Relaxation& relaxation, const TriangleFactor& triangle,
                                      const std::vector<NumberSet>& domains, bool duals) {
    // The three teams, and per team and number the multipliers of its two pairs: what the
    // triangle gives back for taking that number.
    int vars[3] = {-1, -1, -1};
    int count = 0;
    // Gives a team its position on first sight. The three pairs must name exactly three teams
    // between them, as vars has room for no more.
    auto indexOf = [&](int v) {
        for (int i = 0; i < count; ++i)
            if (vars[i] == v)
                return i;
        vars[count] = v;
        return count++;
    };
    struct Side {
        const PairFactor* pair;
        int a; // positions of the pair's teams among vars
        int b;
    };
    Side sides[3];
    // a is looked up before b, so the first pair's teams get positions 0 and 1, and each team
    // occurs in two of the sides.
    for (int k = 0; k < 3; ++k) {
        const PairFactor& pair = relaxation.pairs[triangle.pairs[std::size_t(k)]];
        const int a = indexOf(pair.a);
        const int b = indexOf(pair.b);
        sides[k] = {&pair, a, b};
    }
    Multipliers back[3] = {};
    for (const Side& side : sides) {
        const std::size_t key = std::size_t(side.pair->key);
        for (int n = 0; n <= kMaxTeams; ++n) {
            back[side.a][std::size_t(n)] += m_forA[key][std::size_t(n)];
            back[side.b][std::size_t(n)] += m_forB[key][std::size_t(n)];
        }
    }
    bool distinct[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            distinct[i][j] = i != j && sameLeague(vars[i], vars[j]);
    auto allowed = [&](const int numbers[3]) {
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                if (distinct[i][j] && numbers[i] == numbers[j])
                    return false;
        return true;
    };
    auto meets = [](const Side& side, const int numbers[3]) {
        return (side.pair->meets[std::size_t(numbers[side.a])] >> numbers[side.b]) & 1;
    };
    auto value = [&](const int numbers[3]) {
        return -back[0][std::size_t(numbers[0])] - back[1][std::size_t(numbers[1])] -
               back[2][std::size_t(numbers[2])];
    };
    // Broken: each team's three numbers of the greatest multipliers hold the best choice
    // with distinct numbers, whatever the other two take.
    int three[3][3];
    // Keeps the three numbers with the largest returns, largest first. Three suffice because the
    // other two teams can block at most two; a slot stays at -1 when the domain is smaller.
    for (int i = 0; i < 3; ++i) {
        for (int& slot : three[i])
            slot = -1;
        for (NumberSet m = domains[std::size_t(vars[i])]; m != 0; m &= m - 1) {
            int n = lowest(m);
            for (int& slot : three[i]) {
                if (slot < 0) {
                    slot = n;
                    break;
                }
                if (back[i][std::size_t(n)] > back[i][std::size_t(slot)])
                    std::swap(slot, n);
            }
        }
    }
    double least = kInfinity;
    int best[3] = {0, 0, 0};
    Multipliers byNumber[3];
    for (Multipliers& row : byNumber)
        row.fill(kInfinity);
    // Records a candidate both for the overall least and for each of its three numbers, so the met
    // search already yields the least per number that the duals need.
    auto note = [&](const int numbers[3], double cost) {
        if (cost < least) {
            least = cost;
            std::copy(numbers, numbers + 3, best);
        }
        for (int i = 0; i < 3; ++i)
            byNumber[i][std::size_t(numbers[i])] =
                std::min(byNumber[i][std::size_t(numbers[i])], cost);
    };
    const bool must = triangle.weight == PairFactor::kMust;
    // At most 27 combinations. One that happens to meet is noted with the weight too, but the met
    // search notes it again without, and the minimum keeps the lesser.
    if (!must)
        for (const int n0 : three[0])
            for (const int n1 : three[1])
                for (const int n2 : three[2]) {
                    const int numbers[3] = {n0, n1, n2};
                    if (n0 >= 0 && n1 >= 0 && n2 >= 0 && allowed(numbers))
                        note(numbers, triangle.weight + value(numbers));
                }
    // Met: every side meets, which few numbers do; the third team is looked at only where
    // the side of the first two meets.
    const Side* firstTwo = nullptr;
    // Positions 0 and 1 are the only two that add up to 1; the other sides give 2 and 3.
    for (const Side& side : sides)
        if (side.a + side.b == 1)
            firstTwo = &side;
    // The side of the first two teams is tested before the third loop starts, which saves a walk
    // through the third domain for each combination that cannot meet.
    for (NumberSet m0 = domains[std::size_t(vars[0])]; m0 != 0; m0 &= m0 - 1)
        for (NumberSet m1 = domains[std::size_t(vars[1])]; m1 != 0; m1 &= m1 - 1) {
            int numbers[3] = {lowest(m0), lowest(m1), 0};
            if (firstTwo != nullptr && !meets(*firstTwo, numbers))
                continue;
            for (NumberSet m2 = domains[std::size_t(vars[2])]; m2 != 0; m2 &= m2 - 1) {
                numbers[2] = lowest(m2);
                if (meets(sides[0], numbers) && meets(sides[1], numbers) &&
                    meets(sides[2], numbers) && allowed(numbers))
                    note(numbers, value(numbers));
            }
        }
    // The pairs' indices come from their position in relaxation.pairs, so the sides have to point
    // into that vector and not at copies.
    for (const Side& side : sides) {
        const std::size_t index = std::size_t(side.pair - relaxation.pairs.data());
        m_pairSolution[index] = {0, best[side.a], best[side.b]};
    }
    if (!duals)
        return least;
    // The least with a team at a number: met as noted, or broken with the others' best.
    for (int i = 0; i < 3; ++i)
        for (NumberSet m = domains[std::size_t(vars[i])]; m != 0; m &= m - 1) {
            const int n = lowest(m);
            double withN = byNumber[i][std::size_t(n)];
            // The broken search above noted only the three favoured numbers of each team, so the
            // broken cost for any other n is worked out here. The other two need to avoid n and
            // each other, for which their three numbers are again enough.
            if (!must)
                for (const int x : three[(i + 1) % 3])
                    for (const int y : three[(i + 2) % 3]) {
                        int numbers[3];
                        numbers[i] = n;
                        numbers[(i + 1) % 3] = x;
                        numbers[(i + 2) % 3] = y;
                        if (x >= 0 && y >= 0 && allowed(numbers))
                            withN = std::min(withN, triangle.weight + value(numbers));
                    }
            m_byNumber[std::size_t(vars[i])][std::size_t(n)] += withN - least;
        }
    return least;
}

// Adds up the constant, the leagues and the nodes for the current multipliers. A multiplier is
// charged in the league and given back in the pair: with a unary cost of 2 and a multiplier of 3,
// the league pays 5 and the pair -3, in sum 2. For numbers on which both agree it cancels, so the
// total is a lower bound for any multipliers.
double LagrangianBound::evaluate(const Relaxation& relaxation,
                                 const std::vector<NumberSet>& domains, bool duals) {
    for (int v = 0; v < m_vars; ++v)
        for (NumberSet m = domains[std::size_t(v)]; m != 0; m &= m - 1)
            m_theta[std::size_t(v)][std::size_t(lowest(m))] =
                relaxation.unary[std::size_t(v)][std::size_t(lowest(m))];
    for (const PairFactor& pair : relaxation.pairs) {
        for (NumberSet m = domains[std::size_t(pair.a)]; m != 0; m &= m - 1)
            m_theta[std::size_t(pair.a)][std::size_t(lowest(m))] +=
                m_forA[std::size_t(pair.key)][std::size_t(lowest(m))];
        for (NumberSet m = domains[std::size_t(pair.b)]; m != 0; m &= m - 1)
            m_theta[std::size_t(pair.b)][std::size_t(lowest(m))] +=
                m_forB[std::size_t(pair.key)][std::size_t(lowest(m))];
    }
    double total = relaxation.constant;
    for (const std::vector<int>& vars : m_leagueVars)
        total += solveLeague(vars, domains, duals);
    // Cleared before the first node is solved, because each node adds its rises on top of the
    // others'.
    if (duals)
        for (Multipliers& extra : m_byNumber)
            extra.fill(0);
    m_pairSolution.resize(relaxation.pairs.size());
    Multipliers leastForA{};
    Multipliers leastForB{};
    for (const Matching& matching : m_matchings)
        total += solveMatching(relaxation, matching, domains, duals);
    for (const Star& star : m_stars)
        total += solveStar(relaxation, star, domains, duals);
    for (const Triple& triple : m_triples)
        total += solveTriple(relaxation, triple, domains, duals);
    for (const TriangleFactor& triangle : relaxation.triangles)
        total += solveTriangle(relaxation, triangle, domains, duals);
    // The marks from groupTriples keep a grouped pair out of this loop; counted here as well, its
    // wish and multipliers would enter the total twice.
    for (std::size_t i = 0; i < relaxation.pairs.size(); ++i) {
        if (m_inTriple[i])
            continue;
        const PairFactor& pair = relaxation.pairs[i];
        const PairSolution solution =
            solvePair(pair, domains, duals ? &leastForA : nullptr, duals ? &leastForB : nullptr);
        m_pairSolution[i] = solution;
        total += solution.least;
        if (!duals)
            continue;
        for (NumberSet m = domains[std::size_t(pair.a)]; m != 0; m &= m - 1)
            m_byNumber[std::size_t(pair.a)][std::size_t(lowest(m))] +=
                leastForA[std::size_t(lowest(m))] - solution.least;
        for (NumberSet m = domains[std::size_t(pair.b)]; m != 0; m &= m - 1)
            m_byNumber[std::size_t(pair.b)][std::size_t(lowest(m))] +=
                leastForB[std::size_t(lowest(m))] - solution.least;
    }
    return total;
}

int LagrangianBound::bound(const Relaxation& relaxation, const std::vector<NumberSet>& domains,
                           int enough, int iterations, int patience, double firstStep) {
    if (m_matchingUse != MatchingUse::Undecided)
        return roundedUp(ascend(relaxation, domains, enough, iterations, patience, firstStep));
    const std::vector<Multipliers> startA = m_forA;
    const std::vector<Multipliers> startB = m_forB;
    m_matchingUse = MatchingUse::Grouped;
    const double grouped = ascend(relaxation, domains, enough, iterations, patience, firstStep);
    m_matchingUse = MatchingUse::Apart;
    if (m_matchings.empty())
        return roundedUp(grouped); // no chain: judged apart already
    const std::vector<Multipliers> groupedA = m_forA;
    const std::vector<Multipliers> groupedB = m_forB;
    // The second climb must not profit from the first one's multipliers, or the comparison would
    // favour whichever runs last.
    m_forA = startA;
    m_forB = startB;
    const double apart = ascend(relaxation, domains, enough, iterations, patience, firstStep);
    if (!(grouped > apart + kSlack))
        return roundedUp(apart);
    m_matchingUse = MatchingUse::Grouped;
    m_forA = groupedA;
    m_forB = groupedB;
    // The climb apart has left its own grouping and duals behind. Restoring the multipliers alone
    // would leave m_value, m_reduced and m_byNumber from the other grouping, so the nodes are
    // rebuilt and evaluated once more.
    groupTriples(relaxation);
    m_value = evaluate(relaxation, domains, true);
    return roundedUp(m_value);
}

// Subgradient ascent: raises the bound step by step, remembers the best multipliers, and finishes
// with an evaluation of those with duals. It ends early when the bound reaches enough or the two
// sides agree.
double LagrangianBound::ascend(const Relaxation& relaxation, const std::vector<NumberSet>& domains,
                               int enough, int iterations, int patience, double firstStep) {
    groupTriples(relaxation);
    double best = -kInfinity;
    double step = firstStep;
    int sinceBetter = 0;
    // Copies only the entries of this relaxation's pairs; multipliers under other keys keep their
    // values.
    auto keep = [&](std::vector<Multipliers>& toA, std::vector<Multipliers>& toB,
                    const std::vector<Multipliers>& fromA, const std::vector<Multipliers>& fromB) {
        for (const PairFactor& pair : relaxation.pairs) {
            toA[std::size_t(pair.key)] = fromA[std::size_t(pair.key)];
            toB[std::size_t(pair.key)] = fromB[std::size_t(pair.key)];
        }
    };
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const double value = evaluate(relaxation, domains, false);
        // The value can fall from one step to the next, so the best multipliers are set aside.
        // After patience evaluations in a row without a gain the step is halved and the count
        // starts again.
        if (value > best + kSlack) {
            best = value;
            sinceBetter = 0;
            keep(m_bestForA, m_bestForB, m_forA, m_forB);
        } else if (++sinceBetter >= patience) {
            step /= 2;
            sinceBetter = 0;
        }
        // Comes before the multipliers are touched: a node without a solution has an infinite or
        // barred value, which rounds to INT_MAX and leaves here, so no step is computed from it.
        if (roundedUp(best) >= enough)
            break;
        // The subgradient: +1 where a league takes a number that the pair does not, −1
        // where the pair takes one that the league does not.
        int disagreements = 0;
        for (std::size_t i = 0; i < relaxation.pairs.size(); ++i) {
            const PairFactor& pair = relaxation.pairs[i];
            disagreements += m_choice[std::size_t(pair.a)] != m_pairSolution[i].na;
            disagreements += m_choice[std::size_t(pair.b)] != m_pairSolution[i].nb;
        }
        if (disagreements == 0)
            break; // the leagues and the pairs agree: this is the relaxation's optimum
        // Polyak's step towards the cost at which the node is cut.
        const double t = step * (double(enough) - value) / (2.0 * disagreements);
        for (std::size_t i = 0; i < relaxation.pairs.size(); ++i) {
            const PairFactor& pair = relaxation.pairs[i];
            const PairSolution& solution = m_pairSolution[i];
            Multipliers& forA = m_forA[std::size_t(pair.key)];
            Multipliers& forB = m_forB[std::size_t(pair.key)];
            // The league's number becomes dearer for the league and cheaper for the pair, and the
            // pair's number the other way round, which draws both towards the same one.
            if (const int chosen = m_choice[std::size_t(pair.a)]; chosen != solution.na) {
                forA[std::size_t(chosen)] += t;
                forA[std::size_t(solution.na)] -= t;
            }
            if (const int chosen = m_choice[std::size_t(pair.b)]; chosen != solution.nb) {
                forB[std::size_t(chosen)] += t;
                forB[std::size_t(solution.nb)] -= t;
            }
        }
    }
    // Without a single iteration nothing has been saved, and the multipliers must stay as they
    // are.
    if (best > -kInfinity)
        keep(m_forA, m_forB, m_bestForA, m_bestForB);
    // The loop evaluates without duals to save work, and its last multipliers need not be the best
    // ones. This run brings m_value and the rises per number in line with the multipliers that are
    // kept.
    m_value = evaluate(relaxation, domains, true);
    return m_value;
}

// Strikes each number whose use would lift the bound to enough or more. Needs the duals of the
// last evaluation and domains no wider than those it saw. Returns whether anything was struck; a
// domain may end up empty, which means the team has no number below that cost.
bool LagrangianBound::dropHopelessNumbers(std::vector<NumberSet>& domains, int enough) const {
    bool dropped = false;
    for (const std::vector<int>& vars : m_leagueVars)
        for (const int v : vars) {
            NumberSet& domain = domains[std::size_t(v)];
            // A team with one number has no fresh m_reduced entries, as solveLeague gives it no
            // row.
            if (single(domain))
                continue;
            // Walks a copy of the domain, so that striking a number does not disturb the loop.
            for (NumberSet m = domain; m != 0; m &= m - 1) {
                const std::size_t n = std::size_t(lowest(m));
                // League and nodes are separate minimisations, so their rises for the same number
                // add up. With m_value 6.3, 0.5 from the league and 1.4 from the nodes, the least
                // is 8.2, rounded up to 9: the number goes if enough is 9.
                const double least =
                    m_value + m_reduced[std::size_t(v)][n] + m_byNumber[std::size_t(v)][n];
                if (roundedUp(least) >= enough) {
                    domain &= ~NumberBit(int(n));
                    dropped = true;
                }
            }
        }
    return dropped;
}

} // namespace paarung
