#pragma once

// The key-number search: numbers for every team of a sound plan that meet every must-wish
// and break soft wishes of the least total weight, proven optimal; or, when the must-wishes
// cannot all be met, a minimal set of them that clashes.
//
// Teams that wishes tie together (directly, or through the distinct numbers of a league)
// form components that are searched one by one (branch_and_bound.h); teams named by no
// wish take the numbers left in their league. The search is deterministic. With a seed it
// draws one of the optimal assignments at random instead (season/FORMAT.md and the notes
// in key_number_search.cpp say how uniform the draw is).
//
// The search may run on another thread than the one that shows it: `cancel` stops it.
//
// Its running time has no bound of its own, so a caller gives it one (`timeLimit`). The
// search first finds an assignment of every component (the first dive of each), then
// improves and proves them one by one, counting the optimal ones as it goes (a search whose
// tree grows large starts again from its best with other settings, see
// key_number_search.cpp), and last draws among them.
// When the time is up it reports the best assignment found with its cost and the lower
// bound proven so far (`proven` false), or TimedOut when not every component had one yet.

#include "season/season_context.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace paarung {

// How long `paarung assign` and the planner let a search run unless told otherwise.
inline constexpr std::chrono::seconds kDefaultSearchLimit{10};

// What a search has reached, for a window that shows it while it runs.
struct KeyNumberProgress {
    // The cost of the best assignment found so far; none before there is one for every
    // group of teams.
    std::optional<int> bestCost;
    // No assignment costs less: proven so far.
    int lowerBound = 0;
};

struct KeyNumberOptions {
    // Draw among the optimal assignments with this seed ("Auslosung") instead of taking
    // the first one of the search's fixed order.
    std::optional<std::uint64_t> drawSeed;
    // Optimal assignments are counted exactly up to this many.
    std::uint64_t countLimit = 10000;
    // A draw enumerates the optimal assignments of a group of teams when there are at most
    // this many, and otherwise fixes one team at a time by counts up to this limit.
    std::uint64_t drawEnumerationLimit = 20000;
    // When set and it becomes true, the search stops and reports Cancelled.
    const std::atomic<bool>* cancel = nullptr;

    // The search ends when this much time has passed since it began (steady clock) and
    // reports what it has (see KeyNumberResult::proven). None: no limit.
    std::optional<std::chrono::milliseconds> timeLimit;
    // The same in nodes of the search, which unlike time does not depend on the machine.
    std::optional<std::uint64_t> nodeLimit;
    // When set and it becomes true, the search ends as when the time is up ("take the best
    // found"), unlike `cancel`, which throws everything away.
    const std::atomic<bool>* finish = nullptr;
    // Called on the searching thread when the best cost found gets better, and some four
    // times a second with the bound proven by then. It must be quick.
    std::function<void(const KeyNumberProgress&)> progress;
};

struct KeyNumberResult {
    // TimedOut: the limit came before an assignment that meets every must-wish was found
    // (and before the must-wishes were shown to clash); nothing else is known.
    enum class Status { Solved, Clash, Cancelled, TimedOut };
    Status status = Status::Cancelled;

    // Solved: a number per team index (SeasonContext); empty otherwise.
    std::vector<int> numbers;
    // Solved: the total weight of the broken soft wishes, and their plan indices.
    int cost = 0;
    std::vector<int> violated;
    // Solved: whether no assignment costs less, proven; false when the limit ended the
    // search first. lowerBound: no assignment costs less than this; the cost when proven.
    bool proven = true;
    int lowerBound = 0;
    // Clash: plan indices of must-wishes that cannot be met together, while the rest of
    // them can once any one is dropped: a smallest such set, of all groups of teams whose
    // must-wishes clash (among the smallest, the lowest plan indices).
    std::vector<int> conflict;
    // Clash: false when proving the conflict smallest took too long; it is minimal still.
    bool conflictIsSmallest = true;
    // Clash: the fewest must-wishes (plan indices) that, made soft, let every other
    // must-wish be met (among the fewest, the lowest plan indices).
    std::vector<int> correction;
    // Clash: false when finding the fewest took too long; the correction lets the others
    // be met, but fewer may do.
    bool correctionIsFewest = true;

    // Solved: how many assignments are optimal, exact up to countLimit; above it the count
    // stops at countLimit and countIsLowerBound says "more than that". Only a proven
    // optimum is counted: countKnown is false (and count 0) when the cost is not proven or
    // the limit came while counting.
    std::uint64_t count = 0;
    bool countIsLowerBound = false;
    bool countKnown = true;

    // With a seed: whether the numbers were drawn among the optimal assignments. Not when
    // the optimum is not proven or the limit came during the draw: the numbers are then
    // the best found, in the search's own order.
    bool drawn = false;
    // With a seed: whether the draw was exactly uniform among all optimal assignments.
    bool drawExact = true;
    // Nodes of the search, for benchmarks and the curious.
    std::uint64_t nodes = 0;
};

KeyNumberResult SearchKeyNumbers(const SeasonContext& context,
                                 const KeyNumberOptions& options = {});

// Writes `numbers` (per team index) into the teams of `plan`, the plan of the context.
void ApplyNumbers(const SeasonContext& context, SeasonPlan& plan, const std::vector<int>& numbers);

} // namespace paarung
