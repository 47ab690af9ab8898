#include "season/branch_and_bound.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace paarung {
namespace {

bool single(NumberMask mask) {
    return std::has_single_bit(mask);
}

int lowest(NumberMask mask) {
    return std::countr_zero(mask);
}

// The numbers of a that some number of b in `domainB` allows.
NumberMask supported(NumberMask domainA, NumberMask domainB,
                     const std::array<NumberMask, kMaxTeams + 1>& allowed) {
    NumberMask result = 0;
    for (NumberMask m = domainA; m != 0; m &= m - 1)
        if (allowed[std::size_t(lowest(m))] & domainB)
            result |= m & -m;
    return result;
}

// Kuhn's augmenting path over at most 16 variables and numbers.
bool augment(int var, const std::vector<int>& vars, const std::vector<NumberMask>& domains,
             std::array<int, kMaxTeams + 1>& holder, NumberMask& visited) {
    for (NumberMask m = domains[std::size_t(vars[std::size_t(var)])] & ~visited; m != 0;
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
      m_frames(std::size_t(m_vars) + 2, std::vector<NumberMask>(std::size_t(m_vars))),
      m_cancel(cancel) {
    std::vector<int> local;
    for (int v = 0; v < m_vars; ++v) {
        const int team = component.teams[std::size_t(v)];
        if (team >= int(local.size()))
            local.resize(std::size_t(team) + 1, -1);
        local[std::size_t(team)] = v;
        m_leagueVars[std::size_t(component.league[std::size_t(v)])].push_back(v);
    }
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
            }
            continue;
        }
        SoftWish soft{wish.weight, {}, {}, {}};
        for (const int team : wish.teams)
            soft.vars.push_back(local[std::size_t(team)]);
        for (const UnaryPart& part : wish.unary)
            soft.unary.push_back({local[std::size_t(part.team)], part.allowed});
        for (const BinaryPart& part : wish.binary)
            soft.binary.push_back({local[std::size_t(part.a)], local[std::size_t(part.b)], &part});
        m_soft.push_back(std::move(soft));
    }
}

void BranchAndBound::restrict(int var, NumberMask mask) {
    m_initial[std::size_t(var)] &= mask;
}

bool BranchAndBound::stopRequested() {
    if ((m_nodes++ & 1023) == 0 && m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed))
        m_cancelled = true;
    return m_cancelled || m_stop;
}

bool BranchAndBound::leaguesMatchable(const std::vector<NumberMask>& domains) const {
    for (const std::vector<int>& vars : m_leagueVars) {
        std::array<int, kMaxTeams + 1> holder;
        holder.fill(-1);
        for (int i = 0; i < int(vars.size()); ++i) {
            NumberMask visited = 0;
            if (!augment(i, vars, domains, holder, visited))
                return false;
        }
    }
    return true;
}

bool BranchAndBound::propagate(std::vector<NumberMask>& domains) const {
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
            NumberMask& domain = domains[std::size_t(x)];
            for (const Arc& arc : m_arcs[std::size_t(x)]) {
                const NumberMask kept =
                    supported(domain, domains[std::size_t(arc.other)], *arc.allowed);
                if (kept != domain) {
                    domain = kept;
                    if (domain == 0)
                        return false;
                    changed = true;
                }
            }
        }
    }
    return leaguesMatchable(domains);
}

int BranchAndBound::lowerBound(const std::vector<NumberMask>& domains) {
    int cost = 0;
    std::vector<int> open;
    for (const SoftWish& wish : m_soft) {
        bool dead = false;
        for (const LocalUnary& part : wish.unary)
            dead = dead || (domains[std::size_t(part.var)] & part.allowed) == 0;
        for (const LocalBinary& part : wish.binary)
            dead = dead || supported(domains[std::size_t(part.a)], domains[std::size_t(part.b)],
                                     part.part->forA) == 0;
        if (dead) {
            cost += wish.weight;
            continue;
        }
        int last = -1;
        int openCount = 0;
        for (const int v : wish.vars)
            if (!single(domains[std::size_t(v)])) {
                last = v;
                ++openCount;
            }
        if (openCount != 1)
            continue;
        // Every other team is settled: the numbers of `last` that keep the wish met.
        NumberMask keeps = domains[std::size_t(last)];
        for (const LocalUnary& part : wish.unary)
            if (part.var == last)
                keeps &= part.allowed;
        for (const LocalBinary& part : wish.binary) {
            if (part.a == last)
                keeps &= supported(keeps, domains[std::size_t(part.b)], part.part->forA);
            else if (part.b == last)
                keeps &= supported(keeps, domains[std::size_t(part.a)], part.part->forB);
        }
        if (std::find(open.begin(), open.end(), last) == open.end()) {
            open.push_back(last);
            m_penalty[std::size_t(last)].fill(0);
        }
        for (NumberMask m = domains[std::size_t(last)] & ~keeps; m != 0; m &= m - 1)
            m_penalty[std::size_t(last)][std::size_t(lowest(m))] += wish.weight;
    }
    for (int v = 0; v < m_vars; ++v)
        if (std::find(open.begin(), open.end(), v) == open.end())
            m_penalty[std::size_t(v)].fill(0);
    for (const int v : open) {
        int least = INT_MAX;
        for (NumberMask m = domains[std::size_t(v)]; m != 0; m &= m - 1)
            least = std::min(least, m_penalty[std::size_t(v)][std::size_t(lowest(m))]);
        cost += least;
    }
    return cost;
}

int BranchAndBound::chooseVariable(const std::vector<NumberMask>& domains) const {
    int chosen = -1;
    int chosenSize = INT_MAX;
    for (int v = 0; v < m_vars; ++v) {
        const int size = std::popcount(domains[std::size_t(v)]);
        if (size < 2)
            continue;
        if (size < chosenSize ||
            (size == chosenSize && m_degree[std::size_t(v)] > m_degree[std::size_t(chosen)])) {
            chosen = v;
            chosenSize = size;
        }
    }
    return chosen;
}

void BranchAndBound::search(int depth) {
    if (stopRequested())
        return;
    const std::vector<NumberMask>& domains = m_frames[std::size_t(depth)];
    const int bound = lowerBound(domains);
    if (m_mode == Mode::Minimise ? bound >= m_best : bound > m_target)
        return;
    const int var = chooseVariable(domains);
    if (var < 0) {
        // Every variable is settled, so the bound is the exact cost.
        std::vector<int> values(static_cast<std::size_t>(m_vars));
        for (int v = 0; v < m_vars; ++v)
            values[std::size_t(v)] = lowest(domains[std::size_t(v)]);
        if (m_mode == Mode::Minimise) {
            m_best = bound;
            m_bestValues = std::move(values);
        } else if (bound == m_target && !(*m_visit)(values)) {
            m_stop = true;
        }
        return;
    }
    int order[kMaxTeams];
    int count = 0;
    for (NumberMask m = domains[std::size_t(var)]; m != 0; m &= m - 1)
        order[count++] = lowest(m);
    if (m_mode == Mode::Minimise) {
        const auto& penalty = m_penalty[std::size_t(var)];
        std::stable_sort(order, order + count, [&](int x, int y) {
            return penalty[std::size_t(x)] < penalty[std::size_t(y)];
        });
    }
    for (int i = 0; i < count; ++i) {
        std::vector<NumberMask>& next = m_frames[std::size_t(depth) + 1];
        next = m_frames[std::size_t(depth)];
        next[std::size_t(var)] = NumberBit(order[i]);
        if (propagate(next))
            search(depth + 1);
        if (m_cancelled || m_stop)
            return;
    }
}

std::optional<int> BranchAndBound::minimise(std::vector<int>& values) {
    m_mode = Mode::Minimise;
    m_best = INT_MAX;
    m_bestValues.clear();
    m_stop = false;
    m_frames[0] = m_initial;
    if (propagate(m_frames[0]))
        search(0);
    if (m_cancelled || m_bestValues.empty())
        return std::nullopt;
    values = m_bestValues;
    return m_best;
}

bool BranchAndBound::feasible() {
    // Without soft wishes every assignment costs 0: the first one found ends the search.
    std::vector<int> values;
    const std::vector<SoftWish> soft = std::exchange(m_soft, {});
    const std::optional<int> cost = minimise(values);
    m_soft = soft;
    return cost.has_value();
}

void BranchAndBound::enumerate(int target,
                               const std::function<bool(const std::vector<int>&)>& visit) {
    m_mode = Mode::Enumerate;
    m_target = target;
    m_visit = &visit;
    m_stop = false;
    m_frames[0] = m_initial;
    if (propagate(m_frames[0]))
        search(0);
    m_visit = nullptr;
}

} // namespace paarung
