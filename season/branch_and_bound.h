#pragma once

// The exact search over one group of teams that wishes tie together (a component): a
// branch and bound on team -> number variables with bitset domains.
//
// - Must-wishes of one team shrink its numbers before the search; must-wishes of two teams
//   are kept arc consistent, and so are the distinct numbers of a league (a number taken
//   is gone for the league's other teams).
// - Every node tests with a bipartite matching that each league's teams can still get
//   distinct numbers.
// - It branches on the team with the fewest numbers left (ties: the one in most wishes), or
//   on the team whose numbers the relaxation below proves dearest (setBranching), the
//   cheapest number first. A node also keeps the bound of its parent.
// - The bound: the soft wishes that can no longer be met, plus the least that the unsettled
//   teams of each league must cost, with distinct numbers, among the soft wishes in which
//   each is the last open team (a least-cost assignment).
// - Where that does not cut a node, a Lagrangian bound (lagrangian_bound.h) that judges
//   every wish of two unsettled teams with both at once; its reduced costs then drop
//   numbers with which the node cannot get below the best found.
//
// Only teams named by some wish take part; the others of a league take the numbers left
// over, in any order, which every caller accounts for itself.
//
// With a budget (search_budget.h) a search may stop before its end. Minimising then keeps
// the best assignment found and proves a lower bound: the least bound among the parts of
// the tree not yet explored (the node it stopped at and the later siblings of the nodes on
// its path, each also judged by its ancestors' bounds), and at least the root's.

#include "season/lagrangian_bound.h"
#include "season/search_budget.h"
#include "season/wish_model.h"

#include <atomic>
#include <cstddef>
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

    // Makes minimise also count the assignments of the least cost, up to `limit` + 1;
    // optimalCount() gives the count once minimise ran to its end. Minimise notes the parts
    // of the tree that it cuts at a bound equal to the best cost found (they may hold
    // assignments as good), and afterwards counts only in those: a separate count would
    // search the whole tree again.
    // The parts are kept in memory; past `mostParts` of them at one best cost minimise gives
    // the count up (optimalCount() then has none) and cuts as before.
    void countWhileMinimising(std::uint64_t limit, std::size_t mostParts = 100000);
    std::optional<std::uint64_t> optimalCount() const { return m_optimalCount; }

    // Like minimise, but ends at the first assignment that meets every must-wish: the
    // search's first dive, which tries the cheapest numbers first.
    std::optional<int> firstAssignment(std::vector<int>& values);

    // For the next minimise: an assignment of `cost` is known (`values` per variable), so
    // only better ones are looked for, and minimise returns this one when there is none.
    void startFrom(int cost, std::vector<int> values);

    // How the search chooses the team to branch on. FewestNumbers: the team with the fewest
    // numbers left (ties: the one whose numbers the soft wishes charge most differently, then
    // the one in most wishes). StrongestChildren: where the node was relaxed, the team whose
    // every number the relaxation proves to cost most (its weakest child is strongest), ties
    // as FewestNumbers; elsewhere as FewestNumbers.
    enum class Branching { FewestNumbers, StrongestChildren };
    void setBranching(Branching branching) { m_branching = branching; }
    // The first step of the Lagrangian ascent at the root, as a share of Polyak's step (1 by
    // default). The multipliers found there are where every later node starts from.
    // Both this and the branching change the tree's size by orders of magnitude on some
    // plans, which plans is not known beforehand: the key-number search restarts with
    // other settings (see there).
    void setRootStep(double share) { m_rootStep = share; }

    // Ends minimise once it has visited `nodes` more nodes, as when the budget is spent: with
    // the best assignment found and the bound proven (capReached() then says so). Counting
    // the optimal assignments afterwards is not held to it.
    void capMinimise(std::uint64_t nodes) { m_minimiseCap = nodes; }
    bool capReached() const { return m_capReached; }

    // Counts the nodes against `budget`, shared with the run's other searches, and stops
    // when it is spent; outOfBudget() then says so. Without one only `cancel` stops.
    void setBudget(SearchBudget* budget) { m_budget = budget; }
    // Called while minimising with the best cost found so far (INT_MAX for none) and the
    // bound proven so far: at each better assignment and when the budget asks for a report.
    void setProgress(std::function<void(int best, int bound)> progress) {
        m_progress = std::move(progress);
    }
    bool outOfBudget() const { return m_outOfBudget; }
    // After minimise or firstAssignment: a lower bound of every assignment's cost, proven by
    // what was searched; the least cost itself when minimise ran to its end.
    int provenBound() const { return m_provenBound; }

    // Whether the must-wishes can be met together (soft wishes ignored).
    bool feasible();

    // Visits every assignment of cost `target` in a fixed order, until `visit` returns false.
    void enumerate(int target, const std::function<bool(const std::vector<int>&)>& visit);

    // How many assignments cost `target`, the least cost, counted up to `limit` + 1: as
    // enumerate would visit them, but where no wish joins two unsettled teams any more the
    // completions are counted at once instead of one by one.
    std::uint64_t count(int target, std::uint64_t limit);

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
        std::vector<LocalNary> nary;
    };
    struct MustPair {
        int a;
        int b;
        const BinaryPart* part;
    };
    enum class Mode { Minimise, Enumerate, Count };
    // Steps of the Lagrangian ascent at the root and at every other node, where the
    // multipliers of the node before are nearly right, and how many steps without a better
    // bound halve the step.
    static constexpr int kRootIterations = 300;
    static constexpr int kRootPatience = 20;
    static constexpr int kNodeIterations = 12;
    static constexpr int kNodePatience = 4;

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
    // Fills m_relaxation for the Lagrangian bound of a node.
    void relax(const std::vector<NumberSet>& domains);
    void splitAmongPairs(std::size_t soft, const std::vector<NumberSet>& domains);
    // The numbers of `charged` with which some part of `wish` can no longer be met.
    // The numbers of b with which `wish` can still be met when a has number `na`, all its
    // other teams within their domains: exact for a wish of two open teams beside settled
    // ones, and shared by the bounds that judge such a wish with both teams at once.
    static NumberSet meetingNumbers(const SoftWish& wish, int a, int na, int b,
                                    const std::vector<NumberSet>& domains);
    static bool cannotBeMet(const SoftWish& wish, const std::vector<NumberSet>& domains);
    static NumberSet breaking(const SoftWish& wish, int charged,
                              const std::vector<NumberSet>& domains);
    // The least cost of distinct numbers for the league's unsettled teams; with `settled`,
    // writes such numbers into it.
    std::int64_t leastLeagueCost(const std::vector<int>& vars,
                                 const std::vector<NumberSet>& domains,
                                 std::vector<NumberSet>* settled) const;
    // At a node whose bound is exact: how many completions cost that bound, up to
    // m_countLimit + 1. Needs the node's m_penalty.
    std::uint64_t countCheapestCompletions(const std::vector<NumberSet>& domains);
    std::uint64_t countCheapestAssignments(const std::vector<int>& vars,
                                           const std::vector<NumberSet>& domains);
    int chooseVariable(const std::vector<NumberSet>& domains) const;
    void search(int depth);
    // Lowers the cost of an assignment that meets every must-wish by moving one team to a
    // number no other team of the wishes' teams in its league has, or by swapping two
    // teams' numbers, while that helps: the bound then has a close cost to aim at.
    int improveLocally(std::vector<int>& values, int cost);
    bool breaks(const SoftWish& wish, const std::vector<int>& values) const;
    bool naryPartsMet(const std::vector<LocalNary>& parts, const std::vector<int>& values) const;
    // The total weight of the soft wishes that `values` break.
    int costOf(const std::vector<int>& values) const;
    // Takes the relaxation's numbers at a node, improved locally, when they are better.
    void tryRelaxedAssignment(const std::vector<NumberSet>& domains);
    bool stopRequested(int depth);
    // The bound of the part of the tree not explored yet, when the search is at the
    // unexplored node of `depth`; at most the best cost found.
    int frontierBound(int depth);
    int boundOf(const std::vector<NumberSet>& domains, int enough);
    // The search cuts the nodes whose bound reaches this.
    int cut() const;
    // The relaxation drops the numbers with which the node cannot cost less than this.
    int dropFrom() const;
    // Minimise found a better assignment, which `ways` assignments of the node it was found
    // at share (0 when it was found beside the tree, which meets it again later).
    void noteBetter(int cost, std::uint64_t ways);
    // Minimise met `ways` more assignments of the best cost.
    void noteWays(std::uint64_t ways);
    // Whether minimise still counts the assignments of the best cost: asked to, and not yet
    // past the limit.
    bool counting() const;
    // Notes a part that minimise cut at the best cost.
    void notePart(std::vector<NumberSet> part);
    // Counts in the parts that minimise cut at the best cost.
    void countPending();
    void foundBetter();
    std::optional<int> runMinimise(std::vector<int>& values);

    int m_vars;
    std::vector<std::vector<int>> m_leagueVars;
    std::vector<NumberSet> m_initial;
    std::vector<std::vector<Arc>> m_arcs;
    std::vector<LocalNary> m_mustNary; // must-wishes over several teams
    std::vector<SoftWish> m_soft;
    std::vector<int> m_degree;
    std::vector<std::array<int, kMaxTeams + 1>> m_penalty; // per variable and number
    std::vector<std::vector<NumberSet>> m_frames;          // domains per depth
    // The branching of each depth on the search's path: the team, its numbers in the order
    // tried, the one being tried, and the node's bound.
    struct Level {
        int var = -1;
        int count = 0;
        int next = 0;
        int bound = 0;
        std::array<int, kMaxTeams> order{};
    };
    std::vector<Level> m_levels;
    std::vector<NumberSet> m_probe;   // domains of a sibling judged by frontierBound
    std::vector<NumberSet> m_closing; // a completion, see Bound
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
    std::vector<MustPair> m_mustPairs;
    std::vector<std::vector<int>> m_softOf; // per variable: its soft wishes
    std::vector<std::vector<int>> m_mustOf; // per variable: its must pairs
    std::vector<int> m_candidate;           // tryRelaxedAssignment's numbers
    // improveLocally's marks of the soft wishes already counted, per soft wish: counted
    // when it holds the current stamp, so that no call clears or allocates them.
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_seenStamp = 0;
    mutable std::vector<NumberSet> m_settledScratch; // naryPartsMet's domains
    std::vector<int> m_splitKey; // per soft wish: the first key of its pairs when split
    LagrangianBound m_lagrangian;
    Relaxation m_relaxation;
    bool m_relaxed = false; // whether the last lowerBound used m_lagrangian
    int m_depth = 0;        // of the node being bounded

    const std::atomic<bool>* m_cancel;
    bool m_cancelled = false;
    bool m_stop = false;
    std::uint64_t m_nodes = 0;
    SearchBudget* m_budget = nullptr;
    bool m_outOfBudget = false;
    int m_stopDepth = 0; // where the budget stopped the search
    std::function<void(int, int)> m_progress;
    bool m_firstOnly = false;
    int m_rootBound = 0;
    int m_provenBound = 0;
    std::optional<int> m_knownCost;
    std::vector<int> m_knownValues;
    std::uint64_t m_nodeLimit = UINT64_MAX;
    bool m_limitReached = false;
    Branching m_branching = Branching::FewestNumbers;
    double m_rootStep = 1.0;
    std::uint64_t m_minimiseCap = UINT64_MAX;
    std::uint64_t m_capAt = UINT64_MAX; // m_nodes at which minimise stops, while it applies
    bool m_capReached = false;

    Mode m_mode = Mode::Minimise;
    int m_best = 0;
    int m_target = 0;
    std::vector<int> m_bestValues;
    const std::function<bool(const std::vector<int>&)>* m_visit = nullptr;
    std::uint64_t m_counted = 0;
    std::uint64_t m_countLimit = 0;
    std::uint64_t m_countCap = 1; // m_countLimit + 1, where counts stop
    bool m_countWhileMinimising = false;
    std::size_t m_mostParts = 0;
    bool m_countGivenUp = false; // at the best cost found: too many parts
    std::uint64_t m_foundWays = 0; // assignments of the best cost met while minimising
    std::vector<std::vector<NumberSet>> m_pending; // disjoint parts cut at the best cost,
                                                   // each still to be counted
    bool m_countingPending = false;
    std::optional<std::uint64_t> m_optimalCount;
    // countCheapestAssignments' states: the numbers taken so far, their least cost and in
    // how many ways.
    struct CountState {
        NumberSet taken;
        int cost;
        std::uint64_t ways;
    };
    std::vector<CountState> m_layer, m_nextLayer;
};

} // namespace paarung
