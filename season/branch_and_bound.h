#pragma once

// The exact search over one group of teams that wishes tie together (a component): a
// branch and bound on team -> number variables with bitset domains.
//
// - Must-wishes of one team shrink its numbers before the search; must-wishes of two teams
//   are kept arc consistent, and so are the distinct numbers of a league (a number taken
//   is gone for the league's other teams).
// - Every node tests with a bipartite matching that each league's teams can still get
//   distinct numbers.
// - It branches on the team with the fewest numbers left (ties: the one in most wishes),
//   cheapest number first.
// - The bound: the soft wishes that can no longer be met, plus the least that the unsettled
//   teams of each league must cost, with distinct numbers, among the soft wishes in which
//   each is the last open team (a least-cost assignment).
//
// Only teams named by some wish take part; the others of a league take the numbers left
// over, in any order, which every caller accounts for itself.

#include "season/wish_model.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace paarung {

struct Component {
    std::vector<int> teams;  // team indices of the plan; variable i is teams[i]
    std::vector<int> wishes; // indices into WishModel::wishes
    std::vector<int> league; // per variable: 0-based league within the component
    int leagueCount = 0;
    std::vector<NumberSet> usable; // per variable
};

class BranchAndBound {
public:
    // `enabled[w]` says whether model wish w takes part; soft wishes take part only when
    // `withSoft`. `cancel`, if given, stops the search when it becomes true.
    BranchAndBound(const Component& component, const WishModel& model,
                   const std::vector<char>& enabled, bool withSoft,
                   const std::atomic<bool>* cancel);

    // Allows variable `var` only the numbers in `mask` (on top of its wishes).
    void restrict(int var, NumberSet mask);

    // The least total weight of broken soft wishes over all assignments that meet every
    // must-wish, with one such assignment (numbers per variable); none when there is no
    // such assignment or the search was cancelled.
    std::optional<int> minimise(std::vector<int>& values);

    // Whether the must-wishes can be met together (soft wishes ignored).
    bool feasible();

    // Visits every assignment of cost `target` in a fixed order, until `visit` returns false.
    void enumerate(int target, const std::function<bool(const std::vector<int>&)>& visit);

    bool cancelled() const { return m_cancelled; }
    // Stops the search, as if cancelled, once it has visited `limit` nodes; limitReached
    // then tells the two apart.
    void setNodeLimit(std::uint64_t limit) { m_nodeLimit = limit; }
    bool limitReached() const { return m_limitReached; }
    std::uint64_t nodes() const { return m_nodes; }

private:
    struct Arc {
        int other;
        const std::array<NumberSet, kMaxTeams + 1>* allowed; // by this variable's number
    };
    struct LocalUnary {
        int var;
        NumberSet allowed;
    };
    struct LocalBinary {
        int a;
        int b;
        const BinaryPart* part;
    };
    struct SoftWish {
        int weight;
        std::vector<int> vars;
        std::vector<LocalUnary> unary;
        std::vector<LocalBinary> binary;
    };
    enum class Mode { Minimise, Enumerate };

    bool propagate(std::vector<NumberSet>& domains) const;
    bool leaguesMatchable(const std::vector<NumberSet>& domains) const;
    struct Bound {
        int cost;
        // Whether no soft wish and no must-wish joins two unsettled teams; then the cost is
        // exact and m_closing holds a completion of that cost.
        bool exact;
    };
    // The bound of a node; it may stop at any value of at least `enough`.
    Bound lowerBound(const std::vector<NumberSet>& domains, int enough);
    // Notes a soft wish of two unsettled teams for pairedBound, if its teams are still free.
    bool notePair(const SoftWish& wish, const std::vector<NumberSet>& domains);
    int pairedBound(int dead, const std::vector<NumberSet>& domains);
    // The least cost of distinct numbers for the league's unsettled teams; with `settled`,
    // writes such numbers into it.
    std::int64_t leastLeagueCost(const std::vector<int>& vars,
                                 const std::vector<NumberSet>& domains,
                                 std::vector<NumberSet>* settled) const;
    int chooseVariable(const std::vector<NumberSet>& domains) const;
    void search(int depth);
    bool stopRequested();

    int m_vars;
    std::vector<std::vector<int>> m_leagueVars;
    std::vector<NumberSet> m_initial;
    std::vector<std::vector<Arc>> m_arcs;
    std::vector<SoftWish> m_soft;
    std::vector<int> m_degree;
    std::vector<std::array<int, kMaxTeams + 1>> m_penalty; // per variable and number
    std::vector<std::vector<NumberSet>> m_frames;          // domains per depth
    std::vector<NumberSet> m_closing;                      // a completion, see Bound
    struct Pair {
        const SoftWish* wish;
        int a;
        int b;
    };
    std::vector<Pair> m_pairs;                                   // noted by notePair
    std::vector<int> m_partnerOf;                                // -1 free, -2 takes in, else a
    std::vector<std::array<int, kMaxTeams + 1>> m_pairCharge;    // charges of noted wishes
    std::vector<std::array<int, kMaxTeams + 1>> m_pairedPenalty; // pairedBound's rows
    std::vector<NumberSet> m_rows;                               // pairedBound's domains

    const std::atomic<bool>* m_cancel;
    bool m_cancelled = false;
    bool m_stop = false;
    std::uint64_t m_nodes = 0;
    std::uint64_t m_nodeLimit = UINT64_MAX;
    bool m_limitReached = false;

    Mode m_mode = Mode::Minimise;
    int m_best = 0;
    int m_target = 0;
    std::vector<int> m_bestValues;
    const std::function<bool(const std::vector<int>&)>* m_visit = nullptr;
};

} // namespace paarung
