#include "season/branch_and_bound.h"

#include "season/least_cost_assignment.h"
#include "season/number_set_bits.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <limits>
#include <tuple>
#include <utility>

namespace paarung {
namespace {

using number_bits::countOf;
using number_bits::lowest;
using number_bits::single;

// The numbers of a that some number of b in `domainB` allows.
NumberSet supported(NumberSet domainA, NumberSet domainB,
                    const std::array<NumberSet, kMaxTeams + 1>& allowed) {
    NumberSet result = 0;
    for (NumberSet m = domainA; m != 0; m &= m - 1)
        if (allowed[std::size_t(lowest(m))] & domainB)
            result |= m & -m;
    return result;
}

// Sums and products of counts that stop at `cap`.
std::uint64_t addUpTo(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
    return a >= cap || b >= cap - a ? cap : a + b;
}

std::uint64_t multiplyUpTo(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
    return a != 0 && b > cap / a ? cap : std::min(cap, a * b);
}

// Kuhn's augmenting path over at most 16 variables and numbers.
bool augment(int var, const std::vector<int>& vars, const std::vector<NumberSet>& domains,
             std::array<int, kMaxTeams + 1>& holder, NumberSet& visited) {
    for (NumberSet m = domains[std::size_t(vars[std::size_t(var)])] & ~visited; m != 0;
         m &= m - 1) {
        const int number = lowest(m);
        visited |= NumberBit(number);
        int& current = holder[std::size_t(number)];
        if (current < 0 || augment(current, vars, domains, holder, visited)) {
            current = var;
            return true;
        }
    }
    return false;
}

} // namespace

BranchAndBound::BranchAndBound(const Component& component, const WishModel& model,
                               const std::vector<char>& enabled, bool withSoft,
                               const std::atomic<bool>* cancel)
    : m_vars(int(component.teams.size())), m_leagueVars(std::size_t(component.leagueCount)),
      m_initial(component.usable), m_arcs(std::size_t(m_vars)), m_degree(std::size_t(m_vars), 0),
      m_penalty(std::size_t(m_vars)),
      m_frames(std::size_t(m_vars) + 2, std::vector<NumberSet>(std::size_t(m_vars))),
      m_levels(std::size_t(m_vars) + 2), m_partnerOf(std::size_t(m_vars), -1),
      m_pairCharge(std::size_t(m_vars)), m_pairedPenalty(std::size_t(m_vars)), m_cancel(cancel) {
    std::vector<int> local;
    for (int v = 0; v < m_vars; ++v) {
        const int team = component.teams[std::size_t(v)];
        if (team >= int(local.size()))
            local.resize(std::size_t(team) + 1, -1);
        local[std::size_t(team)] = v;
        m_leagueVars[std::size_t(component.league[std::size_t(v)])].push_back(v);
    }
    const auto localVars = [&local](const NaryPart& part) {
        std::vector<int> vars;
        for (const int team : part.teams)
            vars.push_back(local[std::size_t(team)]);
        return vars;
    };
    for (const int w : component.wishes) {
        const ModelWish& wish = model.wishes[std::size_t(w)];
        if (!enabled[std::size_t(w)] || (wish.weight > 0 && !withSoft))
            continue;
        for (const int team : wish.teams)
            ++m_degree[std::size_t(local[std::size_t(team)])];
        if (wish.weight == 0) {
            for (const UnaryPart& part : wish.unary)
                m_initial[std::size_t(local[std::size_t(part.team)])] &= part.allowed;
            for (const BinaryPart& part : wish.binary) {
                const int a = local[std::size_t(part.a)];
                const int b = local[std::size_t(part.b)];
                m_arcs[std::size_t(a)].push_back({b, &part.forA});
                m_arcs[std::size_t(b)].push_back({a, &part.forB});
                m_mustPairs.push_back({a, b, &part});
            }
            for (const NaryPart& part : wish.nary)
                m_mustNary.emplace_back(part, localVars(part));
            continue;
        }
        SoftWish soft{wish.weight, {}, {}, {}, {}};
        for (const int team : wish.teams)
            soft.vars.push_back(local[std::size_t(team)]);
        for (const UnaryPart& part : wish.unary)
            soft.unary.push_back({local[std::size_t(part.team)], part.allowed});
        for (const BinaryPart& part : wish.binary)
            soft.binary.push_back({local[std::size_t(part.a)], local[std::size_t(part.b)], &part});
        for (const NaryPart& part : wish.nary)
            soft.nary.emplace_back(part, localVars(part));
        m_soft.push_back(std::move(soft));
    }
    m_softOf.resize(std::size_t(m_vars));
    m_seen.assign(m_soft.size(), 0);
    m_mustOf.resize(std::size_t(m_vars));
    for (std::size_t s = 0; s < m_soft.size(); ++s)
        for (const int v : m_soft[s].vars)
            m_softOf[std::size_t(v)].push_back(int(s));
    for (std::size_t i = 0; i < m_mustPairs.size(); ++i) {
        m_mustOf[std::size_t(m_mustPairs[i].a)].push_back(int(i));
        m_mustOf[std::size_t(m_mustPairs[i].b)].push_back(int(i));
    }
    m_relaxation.unary.resize(std::size_t(m_vars));
    int keys = int(m_soft.size() + m_mustPairs.size());
    for (const SoftWish& wish : m_soft) {
        m_splitKey.push_back(keys);
        keys += int(wish.binary.size());
    }
    m_lagrangian = LagrangianBound(m_vars, keys, m_leagueVars);
}

void BranchAndBound::restrict(int var, NumberSet mask) {
    m_initial[std::size_t(var)] &= mask;
}

bool BranchAndBound::stopRequested(int depth) {
    if ((m_nodes++ & 1023) == 0 && m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed))
        m_cancelled = true;
    if (m_nodes > m_nodeLimit)
        m_cancelled = m_limitReached = true;
    if (m_cancelled || m_stop)
        return true;
    if (m_nodes > m_capAt) {
        m_outOfBudget = m_capReached = true;
        m_stopDepth = depth;
        return true;
    }
    if (m_budget == nullptr)
        return false;
    switch (m_budget->spend()) {
    case SearchBudget::Verdict::Stop:
        m_outOfBudget = true;
        m_stopDepth = depth;
        return true;
    case SearchBudget::Verdict::Report:
        if (m_mode == Mode::Minimise && m_progress) {
            m_provenBound = std::max(m_provenBound, frontierBound(depth));
            m_progress(m_best, m_provenBound);
        }
        return false;
    case SearchBudget::Verdict::Go:
        return false;
    }
    return false;
}

int BranchAndBound::boundOf(const std::vector<NumberSet>& domains, int enough) {
    m_closing = domains;
    m_depth = 1; // a part of the tree, never the root
    return lowerBound(domains, enough).cost;
}

int BranchAndBound::frontierBound(int depth) {
    // The optimum is the best found or lies in a part not yet explored; every such part
    // costs at least its own bound and the bounds of its ancestors.
    int inherited = 0;
    for (int j = 0; j < depth; ++j)
        inherited = std::max(inherited, m_levels[std::size_t(j)].bound);
    int least = m_best;
    least = std::min(least, std::max(inherited, boundOf(m_frames[std::size_t(depth)], least)));
    inherited = 0;
    for (int j = 0; j < depth && least > inherited; ++j) {
        const Level& level = m_levels[std::size_t(j)];
        inherited = std::max(inherited, level.bound);
        for (int i = level.next + 1; i < level.count && least > inherited; ++i) {
            m_probe = m_frames[std::size_t(j)];
            m_probe[std::size_t(level.var)] = NumberBit(level.order[std::size_t(i)]);
            if (propagate(m_probe))
                least = std::min(least, std::max(inherited, boundOf(m_probe, least)));
        }
    }
    return least;
}

void BranchAndBound::foundBetter() {
    if (m_firstOnly)
        m_stop = true;
    if (m_progress)
        m_progress(m_best, m_provenBound);
}

bool BranchAndBound::leaguesMatchable(const std::vector<NumberSet>& domains) const {
    for (const std::vector<int>& vars : m_leagueVars) {
        std::array<int, kMaxTeams + 1> holder;
        holder.fill(-1);
        for (int i = 0; i < int(vars.size()); ++i) {
            NumberSet visited = 0;
            if (!augment(i, vars, domains, holder, visited))
                return false;
        }
    }
    return true;
}

bool BranchAndBound::propagate(std::vector<NumberSet>& domains) const {
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::vector<int>& vars : m_leagueVars)
            for (const int x : vars) {
                if (!single(domains[std::size_t(x)]))
                    continue;
                for (const int y : vars)
                    if (y != x && (domains[std::size_t(y)] & domains[std::size_t(x)])) {
                        domains[std::size_t(y)] &= ~domains[std::size_t(x)];
                        if (domains[std::size_t(y)] == 0)
                            return false;
                        changed = true;
                    }
            }
        for (int x = 0; x < m_vars; ++x) {
            NumberSet& domain = domains[std::size_t(x)];
            for (const Arc& arc : m_arcs[std::size_t(x)]) {
                const NumberSet kept =
                    supported(domain, domains[std::size_t(arc.other)], *arc.allowed);
                if (kept != domain) {
                    domain = kept;
                    if (domain == 0)
                        return false;
                    changed = true;
                }
            }
        }
        if (!NarrowByNaryParts(m_mustNary, domains, changed))
            return false;
    }
    return leaguesMatchable(domains);
}

BranchAndBound::Bound BranchAndBound::lowerBound(const std::vector<NumberSet>& domains,
                                                 int enough) {
    Bound bound{0, true};
    for (auto& penalty : m_penalty)
        penalty.fill(0);
    for (auto& charge : m_pairCharge)
        charge.fill(0);
    m_pairs.clear();
    std::fill(m_partnerOf.begin(), m_partnerOf.end(), -1);
    for (const SoftWish& wish : m_soft) {
        if (cannotBeMet(wish, domains)) {
            bound.cost += wish.weight;
            continue;
        }
        int charged = -1;
        int openCount = 0;
        for (const int v : wish.vars)
            if (!single(domains[std::size_t(v)])) {
                charged = charged < 0 ? v : charged;
                ++openCount;
            }
        if (openCount == 0)
            continue;
        bound.exact = bound.exact && openCount == 1;
        const bool paired =
            openCount == 2 && wish.unary.empty() && wish.nary.empty() && notePair(wish, domains);
        // The wish is charged to one open team only, so that no wish counts twice: the
        // numbers of that team with which some part of the wish can no longer be met.
        for (NumberSet m = breaking(wish, charged, domains); m != 0; m &= m - 1) {
            m_penalty[std::size_t(charged)][std::size_t(lowest(m))] += wish.weight;
            if (paired)
                m_pairCharge[std::size_t(charged)][std::size_t(lowest(m))] += wish.weight;
        }
    }
    for (int x = 0; x < m_vars && bound.exact; ++x)
        if (!single(domains[std::size_t(x)]))
            for (const Arc& arc : m_arcs[std::size_t(x)])
                if (!single(domains[std::size_t(arc.other)]))
                    bound.exact = false;
    bound.exact = bound.exact && NaryPartsSettledButOne(m_mustNary, domains);
    // First each team's cheapest number; only when that does not settle the node, the
    // cheapest distinct numbers per league, which is never less.
    int each = bound.cost;
    for (int v = 0; v < m_vars; ++v) {
        int least = INT_MAX;
        for (NumberSet m = domains[std::size_t(v)]; m != 0; m &= m - 1)
            least = std::min(least, m_penalty[std::size_t(v)][std::size_t(lowest(m))]);
        each += least == INT_MAX ? 0 : least;
    }
    if (each >= enough && !bound.exact)
        return {each, false};
    int distinct = bound.cost;
    for (const std::vector<int>& vars : m_leagueVars)
        distinct += int(leastLeagueCost(vars, domains, bound.exact ? &m_closing : nullptr));
    const int paired = distinct < enough && !m_pairs.empty() ? pairedBound(bound.cost, domains) : 0;
    int cost = std::max(distinct, paired);
    m_relaxed = false;
    // The Lagrangian bound needs a cost to aim at, which the first dive has not.
    if (cost < enough && !bound.exact && enough != INT_MAX) {
        relax(domains);
        if (!m_relaxation.pairs.empty()) {
            m_relaxed = true;
            const bool root = m_depth == 0 && !m_countingPending;
            cost = std::max(cost, m_lagrangian.bound(m_relaxation, domains, enough,
                                                     root ? kRootIterations : kNodeIterations,
                                                     root ? kRootPatience : kNodePatience,
                                                     root ? m_rootStep : 1.0));
        }
    }
    return {cost, bound.exact};
}

bool BranchAndBound::cannotBeMet(const SoftWish& wish, const std::vector<NumberSet>& domains) {
    for (const LocalUnary& part : wish.unary)
        if ((domains[std::size_t(part.var)] & part.allowed) == 0)
            return true;
    for (const LocalBinary& part : wish.binary)
        if (supported(domains[std::size_t(part.a)], domains[std::size_t(part.b)],
                      part.part->forA) == 0)
            return true;
    for (const LocalNary& part : wish.nary)
        if (part.dead(domains))
            return true;
    return false;
}

NumberSet BranchAndBound::breaking(const SoftWish& wish, int charged,
                                   const std::vector<NumberSet>& domains) {
    NumberSet keeps = domains[std::size_t(charged)];
    for (const LocalUnary& part : wish.unary)
        if (part.var == charged)
            keeps &= part.allowed;
    for (const LocalBinary& part : wish.binary) {
        if (part.a == charged)
            keeps &= supported(keeps, domains[std::size_t(part.b)], part.part->forA);
        else if (part.b == charged)
            keeps &= supported(keeps, domains[std::size_t(part.a)], part.part->forB);
    }
    for (const LocalNary& part : wish.nary)
        keeps &= part.keeps(domains, charged);
    return domains[std::size_t(charged)] & ~keeps;
}

void BranchAndBound::splitAmongPairs(std::size_t s, const std::vector<NumberSet>& domains) {
    // A wish of pairs that is broken when any of its P pairs is costs at least the sum of
    // weight / P over its broken pairs; each pair is judged on its own.
    const SoftWish& wish = m_soft[s];
    const double share = double(wish.weight) / double(wish.binary.size());
    const std::size_t first = m_relaxation.pairs.size();
    for (const LocalBinary& part : wish.binary) {
        const NumberSet domainA = domains[std::size_t(part.a)];
        const NumberSet domainB = domains[std::size_t(part.b)];
        if (single(domainA) && single(domainB))
            continue; // met, or the wish could not be met at all
        if (single(domainB) || single(domainA)) {
            const bool aOpen = !single(domainA);
            const int open = aOpen ? part.a : part.b;
            const NumberSet meets = aOpen ? supported(domainA, domainB, part.part->forA)
                                          : supported(domainB, domainA, part.part->forB);
            for (NumberSet m = domains[std::size_t(open)] & ~meets; m != 0; m &= m - 1)
                m_relaxation.unary[std::size_t(open)][std::size_t(lowest(m))] += share;
            continue;
        }
        PairFactor pair;
        // Keys after those of the soft wishes and the must pairs, one per pair of the wish.
        pair.key = m_splitKey[s] + int(&part - wish.binary.data());
        pair.a = part.a;
        pair.b = part.b;
        pair.weight = share;
        for (NumberSet ma = domainA; ma != 0; ma &= ma - 1)
            pair.meets[std::size_t(lowest(ma))] =
                part.part->forA[std::size_t(lowest(ma))] & domainB;
        m_relaxation.pairs.push_back(pair);
    }
    // A wish of three open teams in three pairs (a shared ground of three) is judged whole
    // (lagrangian_bound.h): the shares of its pairs prove little where one pair breaks it.
    if (wish.vars.size() != 3 || wish.binary.size() != 3 || m_relaxation.pairs.size() != first + 3)
        return;
    for (const int v : wish.vars) {
        int sides = 0;
        for (std::size_t i = first; i < first + 3; ++i)
            sides += m_relaxation.pairs[i].a == v || m_relaxation.pairs[i].b == v;
        if (sides != 2)
            return;
    }
    m_relaxation.triangles.push_back({{first, first + 1, first + 2}, double(wish.weight)});
}

NumberSet BranchAndBound::meetingNumbers(const SoftWish& wish, int a, int na, int b,
                                         const std::vector<NumberSet>& domains) {
    const NumberSet domainB = domains[std::size_t(b)];
    NumberSet meets = domainB;
    for (const LocalUnary& part : wish.unary) {
        if (part.var == a && !((part.allowed >> na) & 1))
            return 0;
        if (part.var == b)
            meets &= part.allowed;
    }
    for (const LocalBinary& part : wish.binary) {
        const auto& forA = part.part->forA;
        const auto& forB = part.part->forB;
        // A part with one of the two teams is judged against its other team's domain,
        // which a settled team narrows to its number.
        const NumberSet other = domains[std::size_t(part.a == a || part.a == b ? part.b : part.a)];
        if (part.a == a && part.b == b)
            meets &= forA[std::size_t(na)];
        else if (part.a == b && part.b == a)
            meets &= forB[std::size_t(na)];
        else if (part.a == a && (forA[std::size_t(na)] & other) == 0)
            return 0;
        else if (part.b == a && (forB[std::size_t(na)] & other) == 0)
            return 0;
        else if (part.a == b)
            meets &= supported(domainB, other, forA);
        else if (part.b == b)
            meets &= supported(domainB, other, forB);
    }
    return meets;
}

void BranchAndBound::relax(const std::vector<NumberSet>& domains) {
    // A soft wish with two open teams becomes a pair of its own (what its two numbers cost
    // together, given the settled teams); one with one open team costs that team exactly;
    // one with more is charged to one of them, as in lowerBound. Must-wishes of two open
    // teams become pairs that allow only what meets them.
    Relaxation& relaxation = m_relaxation;
    relaxation.constant = 0;
    for (auto& row : relaxation.unary)
        row.fill(0);
    relaxation.pairs.clear();
    relaxation.triangles.clear();
    for (std::size_t s = 0; s < m_soft.size(); ++s) {
        const SoftWish& wish = m_soft[s];
        if (cannotBeMet(wish, domains)) {
            relaxation.constant += wish.weight;
            continue;
        }
        int open[3];
        int count = 0;
        for (const int v : wish.vars)
            if (!single(domains[std::size_t(v)]) && count < 3)
                open[count++] = v;
        if (count == 0)
            continue;
        if (count > 2 && wish.unary.empty() && wish.nary.empty()) {
            splitAmongPairs(s, domains);
            continue;
        }
        if (count != 2 || !wish.nary.empty()) {
            for (NumberSet m = breaking(wish, open[0], domains); m != 0; m &= m - 1)
                relaxation.unary[std::size_t(open[0])][std::size_t(lowest(m))] += wish.weight;
            continue;
        }
        PairFactor pair;
        pair.key = int(s);
        pair.a = open[0];
        pair.b = open[1];
        pair.weight = wish.weight;
        for (NumberSet ma = domains[std::size_t(pair.a)]; ma != 0; ma &= ma - 1) {
            const int na = lowest(ma);
            pair.meets[std::size_t(na)] = meetingNumbers(wish, pair.a, na, pair.b, domains);
        }
        relaxation.pairs.push_back(pair);
    }
    for (std::size_t i = 0; i < m_mustPairs.size(); ++i) {
        const MustPair& must = m_mustPairs[i];
        if (single(domains[std::size_t(must.a)]) || single(domains[std::size_t(must.b)]))
            continue;
        PairFactor pair;
        pair.key = int(m_soft.size() + i);
        pair.a = must.a;
        pair.b = must.b;
        pair.weight = PairFactor::kMust;
        for (NumberSet ma = domains[std::size_t(pair.a)]; ma != 0; ma &= ma - 1)
            pair.meets[std::size_t(lowest(ma))] =
                must.part->forA[std::size_t(lowest(ma))] & domains[std::size_t(pair.b)];
        relaxation.pairs.push_back(pair);
    }
}

bool BranchAndBound::notePair(const SoftWish& wish, const std::vector<NumberSet>& domains) {
    int open[2];
    int count = 0;
    for (const int v : wish.vars)
        if (!single(domains[std::size_t(v)]))
            open[count++] = v;
    const int a = open[0];
    const int b = open[1];
    // b's row goes into a's: b may go into one row only, and a row that took others in
    // cannot go into another.
    if (m_partnerOf[std::size_t(b)] != -1 || m_partnerOf[std::size_t(a)] >= 0)
        return false;
    for (const Pair& pair : m_pairs)
        if (pair.a == b)
            return false;
    m_partnerOf[std::size_t(b)] = a;
    m_partnerOf[std::size_t(a)] = -2; // takes others in
    m_pairs.push_back({&wish, a, b});
    return true;
}

int BranchAndBound::pairedBound(int dead, const std::vector<NumberSet>& domains) {
    // The second bound: each noted two-team soft wish is judged with both its teams at
    // once. Team b's row (its own charges) joins team a's: for each number of a, the
    // cheapest number of b, plus the wish's weight where the two numbers break it. b then
    // takes no number of its own in the league's assignment, which only lowers the bound.
    for (int v = 0; v < m_vars; ++v)
        for (int n = 0; n <= kMaxTeams; ++n)
            m_pairedPenalty[std::size_t(v)][std::size_t(n)] =
                m_penalty[std::size_t(v)][std::size_t(n)] -
                m_pairCharge[std::size_t(v)][std::size_t(n)];
    for (const Pair& pair : m_pairs) {
        const NumberSet domainB = domains[std::size_t(pair.b)];
        for (NumberSet ma = domains[std::size_t(pair.a)]; ma != 0; ma &= ma - 1) {
            const int na = lowest(ma);
            const NumberSet meets = meetingNumbers(*pair.wish, pair.a, na, pair.b, domains);
            int least = INT_MAX;
            for (NumberSet mb = domainB; mb != 0; mb &= mb - 1) {
                const int nb = lowest(mb);
                const int cost = m_penalty[std::size_t(pair.b)][std::size_t(nb)] +
                                 ((meets >> nb) & 1 ? 0 : pair.wish->weight);
                least = std::min(least, cost);
            }
            m_pairedPenalty[std::size_t(pair.a)][std::size_t(na)] += least;
        }
    }
    int cost = dead;
    std::swap(m_penalty, m_pairedPenalty);
    m_rows = domains;
    for (const Pair& pair : m_pairs)
        m_rows[std::size_t(pair.b)] = NumberBit(0); // settled for the assignment: no row
    for (const std::vector<int>& vars : m_leagueVars)
        cost += int(leastLeagueCost(vars, m_rows, nullptr));
    std::swap(m_penalty, m_pairedPenalty);
    return cost;
}

std::int64_t BranchAndBound::leastLeagueCost(const std::vector<int>& vars,
                                             const std::vector<NumberSet>& domains,
                                             std::vector<NumberSet>* settled) const {
    AssignmentCosts costs;
    NumberSet numbers = 0;
    bool anyPenalty = false;
    int rowVar[kMaxTeams] = {};
    for (const int v : vars) {
        if (single(domains[std::size_t(v)]))
            continue;
        numbers |= domains[std::size_t(v)];
        const auto& penalty = m_penalty[std::size_t(v)];
        anyPenalty =
            anyPenalty || std::any_of(penalty.begin(), penalty.end(), [](int p) { return p != 0; });
    }
    if (!anyPenalty && settled == nullptr)
        return 0;
    int column[kMaxTeams + 1] = {};
    int numberOfColumn[kMaxTeams] = {};
    for (NumberSet m = numbers; m != 0; m &= m - 1) {
        numberOfColumn[costs.columns] = lowest(m);
        column[lowest(m)] = costs.columns++;
    }
    for (const int v : vars) {
        if (single(domains[std::size_t(v)]))
            continue;
        rowVar[costs.rows] = v;
        auto& row = costs.cost[std::size_t(costs.rows++)];
        row.fill(kForbidden);
        for (NumberSet m = domains[std::size_t(v)]; m != 0; m &= m - 1)
            row[std::size_t(column[lowest(m)])] = m_penalty[std::size_t(v)][std::size_t(lowest(m))];
    }
    std::array<int, kMaxAssignmentSize> columnOfRow{};
    const std::int64_t cost = LeastCostAssignment(costs, &columnOfRow);
    if (settled != nullptr)
        for (int r = 0; r < costs.rows; ++r)
            (*settled)[std::size_t(rowVar[r])] =
                NumberBit(numberOfColumn[columnOfRow[std::size_t(r)]]);
    return cost;
}

std::uint64_t BranchAndBound::countCheapestCompletions(const std::vector<NumberSet>& domains) {
    // The exact bound is the dead wishes plus each league's cheapest distinct numbers, and
    // the leagues are independent: a completion costs the bound exactly when every league
    // takes one of its cheapest assignments.
    std::uint64_t ways = 1;
    for (const std::vector<int>& vars : m_leagueVars)
        ways = multiplyUpTo(ways, countCheapestAssignments(vars, domains), m_countCap);
    return ways;
}

std::uint64_t BranchAndBound::countCheapestAssignments(const std::vector<int>& vars,
                                                       const std::vector<NumberSet>& domains) {
    // Row by row over the sets of numbers taken (fewest numbers first, so that the sets
    // stay few), keeping per set the least cost and in how many ways it is reached.
    int rows[kMaxTeams] = {};
    int n = 0;
    for (const int v : vars)
        if (!single(domains[std::size_t(v)]))
            rows[n++] = v;
    if (n == 0)
        return 1;
    std::sort(rows, rows + n, [&](int x, int y) {
        return countOf(domains[std::size_t(x)]) < countOf(domains[std::size_t(y)]);
    });
    const std::uint64_t cap = m_countCap;
    m_layer.assign(1, {0, 0, 1});
    for (int r = 0; r < n; ++r) {
        m_nextLayer.clear();
        const auto& penalty = m_penalty[std::size_t(rows[r])];
        for (const CountState& state : m_layer)
            for (NumberSet m = domains[std::size_t(rows[r])] & ~state.taken; m != 0; m &= m - 1)
                m_nextLayer.push_back({state.taken | (m & -m),
                                       state.cost + penalty[std::size_t(lowest(m))], state.ways});
        // The same numbers taken in another order: one state, the cheaper way or both ways.
        std::sort(m_nextLayer.begin(), m_nextLayer.end(),
                  [](const CountState& x, const CountState& y) {
                      return std::tie(x.taken, x.cost) < std::tie(y.taken, y.cost);
                  });
        m_layer.clear();
        for (const CountState& state : m_nextLayer) {
            if (!m_layer.empty() && m_layer.back().taken == state.taken) {
                if (m_layer.back().cost == state.cost)
                    m_layer.back().ways = addUpTo(m_layer.back().ways, state.ways, cap);
                continue;
            }
            m_layer.push_back(state);
        }
    }
    int least = INT_MAX;
    std::uint64_t ways = 0;
    for (const CountState& state : m_layer)
        if (state.cost < least) {
            least = state.cost;
            ways = state.ways;
        } else if (state.cost == least) {
            ways = addUpTo(ways, state.ways, cap);
        }
    return ways;
}

int BranchAndBound::chooseVariable(const std::vector<NumberSet>& domains) const {
    // Fewest numbers first; among equals the team whose numbers differ most in what the
    // soft wishes charge (deciding it moves the bound most), then the one in most wishes.
    // Choosing the strongest children, the least that the relaxation proves for any number
    // of the team comes before all of that.
    const bool strongest =
        m_branching == Branching::StrongestChildren && m_relaxed && m_mode == Mode::Minimise;
    int chosen = -1;
    std::tuple<double, int, int, int> chosenKey{0, INT_MAX, 0, 0};
    for (int v = 0; v < m_vars; ++v) {
        const NumberSet domain = domains[std::size_t(v)];
        const int size = countOf(domain);
        if (size < 2)
            continue;
        int least = INT_MAX;
        int most = 0;
        double weakestChild = std::numeric_limits<double>::infinity();
        for (NumberSet m = domain; m != 0; m &= m - 1) {
            const int penalty = m_penalty[std::size_t(v)][std::size_t(lowest(m))];
            least = std::min(least, penalty);
            most = std::max(most, penalty);
            if (strongest)
                weakestChild = std::min(weakestChild, m_lagrangian.leastWith(v, lowest(m)));
        }
        const std::tuple<double, int, int, int> key{strongest ? -weakestChild : 0.0, size,
                                                    -(most - least), -m_degree[std::size_t(v)]};
        if (key < chosenKey) {
            chosen = v;
            chosenKey = key;
        }
    }
    return chosen;
}

void BranchAndBound::search(int depth) {
    if (stopRequested(depth))
        return;
    std::vector<NumberSet>& domains = m_frames[std::size_t(depth)];
    const int enough = cut();
    m_closing = domains;
    m_depth = depth;
    const Bound found = lowerBound(domains, enough);
    // What bounds the parent bounds its part too; a node's own bound, from a few steps of
    // the ascent, may fall below it.
    const int bound =
        depth > 0 ? std::max(found.cost, m_levels[std::size_t(depth) - 1].bound) : found.cost;
    if (depth == 0) {
        m_rootBound = bound;
        m_provenBound = std::max(m_provenBound, bound);
    }
    if (bound >= enough) {
        if (bound == enough && counting()) {
            // A part that may hold assignments as good as the best: counted at once where
            // its bound is exact, else afterwards.
            if (found.exact)
                noteWays(countCheapestCompletions(domains));
            else
                notePart(domains);
        }
        return;
    }
    if (found.exact && m_mode == Mode::Count && bound == m_target) {
        m_counted = addUpTo(m_counted, countCheapestCompletions(domains), m_countCap);
        m_stop = m_counted > m_countLimit;
        return;
    }
    if (found.exact && m_mode == Mode::Minimise) {
        // No soft wish and no must-wish joins two unsettled teams: the cheapest distinct
        // numbers per league are the best completion, and the bound is its cost.
        m_bestValues.assign(std::size_t(m_vars), 0);
        for (int v = 0; v < m_vars; ++v)
            m_bestValues[std::size_t(v)] = lowest(m_closing[std::size_t(v)]);
        noteBetter(bound, m_countWhileMinimising ? countCheapestCompletions(domains) : 1);
        return;
    }
    // Numbers with which the Lagrangian bound proves the node cannot get below the cut go
    // before branching; the node with what is left is judged again.
    if (m_relaxed && m_mode == Mode::Minimise)
        tryRelaxedAssignment(domains);
    if (m_relaxed && m_lagrangian.dropHopelessNumbers(domains, dropFrom())) {
        if (propagate(domains))
            search(depth);
        return;
    }
    const int var = chooseVariable(domains);
    if (var < 0) {
        // Every variable is settled, so the bound is the exact cost.
        std::vector<int> values(static_cast<std::size_t>(m_vars));
        for (int v = 0; v < m_vars; ++v)
            values[std::size_t(v)] = lowest(domains[std::size_t(v)]);
        if (m_mode == Mode::Minimise) {
            m_bestValues = std::move(values);
            noteBetter(bound, 1);
        } else if (bound == m_target && m_mode == Mode::Count) {
            m_counted = addUpTo(m_counted, 1, m_countCap);
            m_stop = m_counted > m_countLimit;
        } else if (bound == m_target && !(*m_visit)(values)) {
            m_stop = true;
        }
        return;
    }
    Level& level = m_levels[std::size_t(depth)];
    level.var = var;
    level.bound = bound;
    level.count = 0;
    for (NumberSet m = domains[std::size_t(var)]; m != 0; m &= m - 1)
        level.order[std::size_t(level.count++)] = lowest(m);
    if (m_mode == Mode::Minimise) {
        // Where the node was relaxed, the number with which the relaxation proves the least
        // first: its dives find good assignments sooner than the cheapest numbers of the
        // team alone, which on district plans held a poor best for seconds.
        const auto& penalty = m_penalty[std::size_t(var)];
        auto cheaper = [&](int x, int y) {
            return m_relaxed ? m_lagrangian.leastWith(var, x) < m_lagrangian.leastWith(var, y)
                             : penalty[std::size_t(x)] < penalty[std::size_t(y)];
        };
        std::stable_sort(level.order.begin(), level.order.begin() + level.count, cheaper);
    }
    for (int i = 0; i < level.count; ++i) {
        // A better assignment found below may cut the numbers not tried yet at once.
        if (i > 0 && level.bound >= cut()) {
            if (level.bound == cut() && counting()) {
                std::vector<NumberSet> rest = m_frames[std::size_t(depth)];
                NumberSet untried = 0;
                for (int j = i; j < level.count; ++j)
                    untried |= NumberBit(level.order[std::size_t(j)]);
                rest[std::size_t(var)] = untried;
                notePart(std::move(rest));
            }
            return;
        }
        level.next = i;
        std::vector<NumberSet>& next = m_frames[std::size_t(depth) + 1];
        next = m_frames[std::size_t(depth)];
        next[std::size_t(var)] = NumberBit(level.order[std::size_t(i)]);
        if (propagate(next))
            search(depth + 1);
        if (m_cancelled || m_stop || m_outOfBudget)
            return;
    }
}

bool BranchAndBound::breaks(const SoftWish& wish, const std::vector<int>& values) const {
    for (const LocalUnary& part : wish.unary)
        if (!((part.allowed >> values[std::size_t(part.var)]) & 1))
            return true;
    for (const LocalBinary& part : wish.binary)
        if (!((part.part->forA[std::size_t(values[std::size_t(part.a)])] >>
               values[std::size_t(part.b)]) &
              1))
            return true;
    return !wish.nary.empty() && !naryPartsMet(wish.nary, values);
}

bool BranchAndBound::naryPartsMet(const std::vector<LocalNary>& parts,
                                  const std::vector<int>& values) const {
    // Settled domains: then `dead` judges exactly.
    m_settledScratch.resize(values.size());
    for (std::size_t v = 0; v < values.size(); ++v)
        m_settledScratch[v] = NumberBit(values[v]);
    for (const LocalNary& part : parts)
        if (part.dead(m_settledScratch))
            return false;
    return true;
}

int BranchAndBound::improveLocally(std::vector<int>& values, int cost) {
    auto breaks = [&](const SoftWish& wish) { return this->breaks(wish, values); };
    auto mustHold = [&](int v) {
        for (const int i : m_mustOf[std::size_t(v)]) {
            const MustPair& must = m_mustPairs[std::size_t(i)];
            if (!((must.part->forA[std::size_t(values[std::size_t(must.a)])] >>
                   values[std::size_t(must.b)]) &
                  1))
                return false;
        }
        return m_mustNary.empty() || naryPartsMet(m_mustNary, values);
    };
    // The weight of the broken soft wishes of v and u, each wish once.
    auto costAround = [&](int v, int u) {
        if (++m_seenStamp == 0) { // wrapped around: old marks could match again
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_seenStamp = 1;
        }
        const std::uint32_t stamp = m_seenStamp;
        int total = 0;
        for (const int x : {v, u})
            if (x >= 0)
                for (const int s : m_softOf[std::size_t(x)])
                    if (std::exchange(m_seen[std::size_t(s)], stamp) != stamp &&
                        breaks(m_soft[std::size_t(s)]))
                        total += m_soft[std::size_t(s)].weight;
        return total;
    };
    for (bool better = true; better && cost > 0;) {
        better = false;
        for (const std::vector<int>& vars : m_leagueVars)
            for (const int v : vars)
                for (NumberSet m = m_initial[std::size_t(v)] & ~NumberBit(values[std::size_t(v)]);
                     m != 0; m &= m - 1) {
                    const int number = lowest(m);
                    int u = -1;
                    for (const int w : vars)
                        if (values[std::size_t(w)] == number)
                            u = w;
                    const int old = values[std::size_t(v)];
                    if (u >= 0 && !((m_initial[std::size_t(u)] >> old) & 1))
                        continue;
                    const int before = costAround(v, u);
                    values[std::size_t(v)] = number;
                    if (u >= 0)
                        values[std::size_t(u)] = old;
                    if (mustHold(v) && (u < 0 || mustHold(u))) {
                        const int after = costAround(v, u);
                        if (after < before) {
                            cost -= before - after;
                            better = true;
                            continue;
                        }
                    }
                    values[std::size_t(v)] = old;
                    if (u >= 0)
                        values[std::size_t(u)] = number;
                }
    }
    return cost;
}

int BranchAndBound::costOf(const std::vector<int>& values) const {
    int cost = 0;
    for (const SoftWish& wish : m_soft)
        cost += breaks(wish, values) ? wish.weight : 0;
    return cost;
}

int BranchAndBound::cut() const {
    return m_mode == Mode::Minimise ? m_best : m_target + 1;
}

int BranchAndBound::dropFrom() const {
    // While counting, a number with which the node can cost as little as the best found
    // stays: the children it gives are cut whole at that cost and counted afterwards,
    // which costs far less than counting apart each number dropped so (measured on
    // district plans). The cut is read afresh: the relaxed assignment may have lowered it.
    return counting() && m_best != INT_MAX ? m_best + 1 : cut();
}

void BranchAndBound::tryRelaxedAssignment(const std::vector<NumberSet>& domains) {
    // The leagues' numbers in the relaxation are distinct and within the domains; where
    // they also meet the must-wishes of two teams they are an assignment, and often a good
    // one: the multipliers steer them away from what the pairs' wishes cost.
    m_candidate.resize(std::size_t(m_vars));
    for (int v = 0; v < m_vars; ++v)
        m_candidate[std::size_t(v)] = single(domains[std::size_t(v)])
                                          ? lowest(domains[std::size_t(v)])
                                          : m_lagrangian.choice(v);
    for (const MustPair& must : m_mustPairs)
        if (!((must.part->forA[std::size_t(m_candidate[std::size_t(must.a)])] >>
               m_candidate[std::size_t(must.b)]) &
              1))
            return;
    if (!m_mustNary.empty() && !naryPartsMet(m_mustNary, m_candidate))
        return;
    // Local moves pay only from a candidate close to the best found: from a far worse one
    // they seldom get below it, and they cost more than the node; from one up to 5 % worse
    // they found the optimum of a district plan that the search otherwise missed for
    // seconds (measured on district plans).
    int cost = costOf(m_candidate);
    const int slack = m_best == INT_MAX ? 0 : m_best / 20;
    if (cost - slack > m_best)
        return;
    cost = improveLocally(m_candidate, cost);
    if (cost < m_best) {
        m_bestValues = m_candidate;
        // Found beside the tree, which meets it later and counts it then.
        noteBetter(cost, 0);
    }
}

void BranchAndBound::noteBetter(int cost, std::uint64_t ways) {
    m_best = cost;
    m_foundWays = 0;
    m_pending.clear();
    m_countGivenUp = false;
    noteWays(ways);
    foundBetter();
}

void BranchAndBound::noteWays(std::uint64_t ways) {
    m_foundWays = addUpTo(m_foundWays, ways, m_countCap);
    // Past the limit the parts noted need no count, and no more are noted.
    if (m_foundWays > m_countLimit)
        m_pending.clear();
}

bool BranchAndBound::counting() const {
    return m_mode == Mode::Minimise && m_countWhileMinimising && !m_countGivenUp &&
           m_foundWays <= m_countLimit;
}

void BranchAndBound::notePart(std::vector<NumberSet> part) {
    if (m_pending.size() >= m_mostParts) {
        m_countGivenUp = true;
        m_pending.clear();
        m_pending.shrink_to_fit();
        return;
    }
    m_pending.push_back(std::move(part));
}

void BranchAndBound::countWhileMinimising(std::uint64_t limit, std::size_t mostParts) {
    m_countWhileMinimising = true;
    m_mostParts = mostParts;
    m_countLimit = limit;
    m_countCap = limit == UINT64_MAX ? limit : limit + 1;
}

void BranchAndBound::countPending() {
    // Every assignment of the best cost was either met where it was found or lies in one of
    // the parts cut at that cost, and the parts do not overlap.
    const int rootBound = m_rootBound;
    const int provenBound = m_provenBound;
    m_mode = Mode::Count;
    m_target = m_best;
    m_counted = std::min(m_foundWays, m_countCap);
    m_countingPending = true;
    for (const std::vector<NumberSet>& part : m_pending) {
        if (m_counted > m_countLimit || m_cancelled || m_outOfBudget)
            break;
        m_frames[0] = part;
        if (propagate(m_frames[0]))
            search(0);
    }
    m_countingPending = false;
    if (!m_cancelled && !m_outOfBudget)
        m_optimalCount = m_counted;
    m_pending.clear();
    m_mode = Mode::Minimise;
    m_stop = false;
    m_rootBound = rootBound;
    m_provenBound = provenBound;
}

void BranchAndBound::startFrom(int cost, std::vector<int> values) {
    m_knownCost = cost;
    m_knownValues = std::move(values);
}

std::optional<int> BranchAndBound::runMinimise(std::vector<int>& values) {
    m_mode = Mode::Minimise;
    m_best = m_knownCost.value_or(INT_MAX);
    m_bestValues = m_knownValues;
    m_foundWays = 0;
    m_pending.clear();
    m_countGivenUp = false;
    m_optimalCount.reset();
    m_stop = false;
    m_outOfBudget = false;
    m_capReached = false;
    m_capAt = m_minimiseCap == UINT64_MAX ? UINT64_MAX : m_nodes + m_minimiseCap;
    m_rootBound = 0;
    m_provenBound = 0;
    if (!m_firstOnly && !m_bestValues.empty())
        m_best = improveLocally(m_bestValues, m_best);
    m_frames[0] = m_initial;
    if (propagate(m_frames[0]))
        search(0);
    m_capAt = UINT64_MAX; // counting afterwards, and later searches, are not held to it
    if (m_outOfBudget)
        m_provenBound = std::max(m_provenBound, frontierBound(m_stopDepth));
    else if (!m_stop)
        m_provenBound = m_best; // searched to the end
    if (m_countWhileMinimising && !m_countGivenUp && !m_stop && !m_outOfBudget &&
        !m_cancelled && !m_bestValues.empty())
        countPending();
    if (m_cancelled || m_bestValues.empty())
        return std::nullopt;
    values = m_bestValues;
    return m_best;
}

std::optional<int> BranchAndBound::minimise(std::vector<int>& values) {
    m_firstOnly = false;
    return runMinimise(values);
}

std::optional<int> BranchAndBound::firstAssignment(std::vector<int>& values) {
    m_firstOnly = true;
    const std::optional<int> cost = runMinimise(values);
    m_firstOnly = false;
    return cost;
}

bool BranchAndBound::feasible() {
    // Without soft wishes every assignment costs 0: the first one found ends the search.
    std::vector<int> values;
    const std::vector<SoftWish> soft = std::exchange(m_soft, {});
    const std::optional<int> cost = minimise(values);
    m_soft = soft;
    return cost.has_value();
}

std::uint64_t BranchAndBound::count(int target, std::uint64_t limit) {
    m_mode = Mode::Count;
    m_target = target;
    m_counted = 0;
    m_countLimit = limit;
    m_countCap = limit == UINT64_MAX ? limit : limit + 1;
    m_stop = false;
    m_outOfBudget = false;
    m_frames[0] = m_initial;
    if (propagate(m_frames[0]))
        search(0);
    return m_counted;
}

void BranchAndBound::enumerate(int target,
                               const std::function<bool(const std::vector<int>&)>& visit) {
    m_mode = Mode::Enumerate;
    m_target = target;
    m_visit = &visit;
    m_stop = false;
    m_outOfBudget = false;
    m_frames[0] = m_initial;
    if (propagate(m_frames[0]))
        search(0);
    m_visit = nullptr;
}

} // namespace paarung
