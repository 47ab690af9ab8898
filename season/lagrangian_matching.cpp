// The pairs of the Lagrangian bound whose wishes can only be met as a matching: see
// LagrangianBound::Matching.

#include "season/hungarian_method.h"
#include "season/lagrangian_bound.h"
#include "season/number_set_bits.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace paarung {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

using number_bits::lowest;
using number_bits::single;

} // namespace

void LagrangianBound::groupMatchings(const Relaxation& relaxation) {
    m_matchings.clear();
    if (m_matchingUse == MatchingUse::Apart)
        return;
    const std::vector<PairFactor>& pairs = relaxation.pairs;
    const int leagues = int(m_leagueVars.size());
    // A pair looked at for a matching, taken or not; a pair that disagrees with the pairs
    // taken in a round (wishes of other kinds pair the numbers otherwise) waits for the next.
    std::vector<char> seen(pairs.size(), 0);
    for (int first = 0; first < leagues; ++first)
        for (int second = first + 1; second < leagues; ++second)
            for (bool again = true; again;) {
                again = false;
                // number of the first league -> the one number of the second that meets it, and
                // back; 0 while unknown.
                std::array<int, kMaxTeams + 1> forward{};
                std::array<int, kMaxTeams + 1> backward{};
                std::vector<std::size_t> taken;
                for (std::size_t i = 0; i < pairs.size(); ++i) {
                    const PairFactor& pair = pairs[i];
                    if (m_inTriple[i] || seen[i] || pair.weight <= 0)
                        continue;
                    const int leagueA = m_leagueOf[std::size_t(pair.a)];
                    const int leagueB = m_leagueOf[std::size_t(pair.b)];
                    if (std::min(leagueA, leagueB) != first || std::max(leagueA, leagueB) != second)
                        continue;
                    std::array<int, kMaxTeams + 1> ownForward = forward;
                    std::array<int, kMaxTeams + 1> ownBackward = backward;
                    bool agrees = true;
                    // A pair's meets are filled for the numbers its first team may take.
                    for (int na = 1; na <= kMaxTeams && agrees; ++na) {
                        const NumberSet meets = pair.meets[std::size_t(na)];
                        if (meets == 0)
                            continue;
                        if (!single(meets)) {
                            agrees = false;
                            seen[i] = 1; // in no matching
                            break;
                        }
                        const int nb = lowest(meets);
                        const int inFirst = leagueA == first ? na : nb;
                        const int inSecond = leagueA == first ? nb : na;
                        int& to = ownForward[std::size_t(inFirst)];
                        int& from = ownBackward[std::size_t(inSecond)];
                        agrees = (to == 0 || to == inSecond) && (from == 0 || from == inFirst);
                        to = inSecond;
                        from = inFirst;
                    }
                    if (!agrees) {
                        // Disagreeing with no pair taken: it pairs its own numbers unlike a
                        // matching, and never joins one.
                        if (taken.empty())
                            seen[i] = 1;
                        again = again || !seen[i];
                        continue;
                    }
                    forward = ownForward;
                    backward = ownBackward;
                    taken.push_back(i);
                    seen[i] = 1;
                }
                // Only chains gain: a pair whose teams have no other pair of the group is as
                // well judged alone, where it also tells which numbers to drop.
                std::vector<int> count(std::size_t(m_vars), 0);
                for (const std::size_t i : taken) {
                    ++count[std::size_t(pairs[i].a)];
                    ++count[std::size_t(pairs[i].b)];
                }
                Matching matching;
                std::vector<int> indexOf(std::size_t(m_vars), 0);
                int rows = 0;
                int columns = 0;
                for (const std::size_t i : taken) {
                    const PairFactor& pair = pairs[i];
                    if (count[std::size_t(pair.a)] < 2 && count[std::size_t(pair.b)] < 2)
                        continue;
                    const bool aFirst = m_leagueOf[std::size_t(pair.a)] == first;
                    const int row = aFirst ? pair.a : pair.b;
                    const int column = aFirst ? pair.b : pair.a;
                    if (indexOf[std::size_t(row)] == 0)
                        indexOf[std::size_t(row)] = ++rows;
                    if (indexOf[std::size_t(column)] == 0)
                        indexOf[std::size_t(column)] = ++columns;
                    matching.pairs.push_back(i);
                    matching.rows.push_back(indexOf[std::size_t(row)]);
                    matching.columns.push_back(indexOf[std::size_t(column)]);
                }
                if (matching.pairs.empty())
                    continue;
                matching.size = std::max(rows, columns);
                for (const std::size_t i : matching.pairs)
                    m_inTriple[i] = 1;
                m_matchings.push_back(std::move(matching));
            }
}

void LagrangianBound::noteLeastByNumber(const PairFactor& pair,
                                        const std::vector<NumberSet>& domains, double broken,
                                        double met) {
    // With a team at a number, each label of the pair costs at least as much as before; what
    // it costs more at the least is what every matching with the team at that number pays.
    const Multipliers& forA = m_forA[std::size_t(pair.key)];
    const Multipliers& forB = m_forB[std::size_t(pair.key)];
    const NumberSet domainA = domains[std::size_t(pair.a)];
    const NumberSet domainB = domains[std::size_t(pair.b)];
    auto cheapest = [](NumberSet domain, const Multipliers& multipliers) {
        double least = kInfinity;
        for (NumberSet m = domain; m != 0; m &= m - 1)
            least = std::min(least, -multipliers[std::size_t(lowest(m))]);
        return least;
    };
    auto more = [&](double brokenAtN, double metAtN) {
        const double byBreaking = brokenAtN - broken;
        return met < kInfinity ? std::min(byBreaking, metAtN - met) : byBreaking;
    };
    const double anyA = cheapest(domainA, forA);
    const double anyB = cheapest(domainB, forB);
    Multipliers metAtB;
    metAtB.fill(kInfinity);
    for (NumberSet m = domainA; m != 0; m &= m - 1) {
        const int na = lowest(m);
        double metAtA = kInfinity;
        for (NumberSet mb = pair.meets[std::size_t(na)] & domainB; mb != 0; mb &= mb - 1) {
            const int nb = lowest(mb);
            const double value = -forA[std::size_t(na)] - forB[std::size_t(nb)];
            metAtA = std::min(metAtA, value);
            metAtB[std::size_t(nb)] = std::min(metAtB[std::size_t(nb)], value);
        }
        m_byNumber[std::size_t(pair.a)][std::size_t(na)] +=
            more(pair.weight + anyB - forA[std::size_t(na)], metAtA);
    }
    for (NumberSet m = domainB; m != 0; m &= m - 1) {
        const int nb = lowest(m);
        m_byNumber[std::size_t(pair.b)][std::size_t(nb)] +=
            more(pair.weight + anyA - forB[std::size_t(nb)], metAtB[std::size_t(nb)]);
    }
}

double LagrangianBound::solveMatching(const Relaxation& relaxation, const Matching& matching,
                                      const std::vector<NumberSet>& domains, bool duals) {
    // Each pair broken costs its weight with both teams at their cheapest numbers; met, it
    // costs its cheapest meeting numbers. What meeting saves is its gain, and the gains of
    // a matching are taken (of two wishes of the same two teams, both).
    std::array<std::array<double, kMaxHungarianSize + 1>, kMaxHungarianSize + 1> gain{};
    std::vector<PairSolution> met(matching.pairs.size());
    double total = 0;
    for (std::size_t k = 0; k < matching.pairs.size(); ++k) {
        const std::size_t index = matching.pairs[k];
        const PairFactor& pair = relaxation.pairs[index];
        const Multipliers& forA = m_forA[std::size_t(pair.key)];
        const Multipliers& forB = m_forB[std::size_t(pair.key)];
        PairSolution broken{kInfinity, 0, 0};
        double anyB = kInfinity;
        for (NumberSet m = domains[std::size_t(pair.b)]; m != 0; m &= m - 1)
            if (-forB[std::size_t(lowest(m))] < anyB) {
                anyB = -forB[std::size_t(lowest(m))];
                broken.nb = lowest(m);
            }
        met[k] = {kInfinity, 0, 0};
        for (NumberSet m = domains[std::size_t(pair.a)]; m != 0; m &= m - 1) {
            const int na = lowest(m);
            if (pair.weight + anyB - forA[std::size_t(na)] < broken.least) {
                broken.least = pair.weight + anyB - forA[std::size_t(na)];
                broken.na = na;
            }
            const NumberSet meets = pair.meets[std::size_t(na)] & domains[std::size_t(pair.b)];
            if (meets == 0)
                continue;
            const int nb = lowest(meets);
            if (const double value = -forA[std::size_t(na)] - forB[std::size_t(nb)];
                value < met[k].least)
                met[k] = {value, na, nb};
        }
        total += broken.least;
        m_pairSolution[index] = broken;
        if (duals)
            noteLeastByNumber(pair, domains, broken.least, met[k].least);
        if (met[k].least < broken.least)
            gain[std::size_t(matching.rows[k])][std::size_t(matching.columns[k])] +=
                broken.least - met[k].least;
    }
    const int n = matching.size;
    auto cost = [&](int row, int column) { return -gain[std::size_t(row)][std::size_t(column)]; };
    const HungarianSolution<double> solution = SolveHungarian(n, n, cost, kInfinity);
    for (std::size_t k = 0; k < matching.pairs.size(); ++k) {
        const int column = matching.columns[k];
        if (solution.rowOf[std::size_t(column)] != matching.rows[k] ||
            !(met[k].least < m_pairSolution[matching.pairs[k]].least))
            continue;
        total -= m_pairSolution[matching.pairs[k]].least - met[k].least;
        m_pairSolution[matching.pairs[k]] = met[k];
    }
    return total;
}

} // namespace paarung
