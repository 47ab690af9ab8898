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

#include "season/season_context.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace paarung {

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
};

struct KeyNumberResult {
    enum class Status { Solved, Clash, Cancelled };
    Status status = Status::Cancelled;

    // Solved: a number per team index (SeasonContext); empty otherwise.
    std::vector<int> numbers;
    // Solved: the total weight of the broken soft wishes, and their plan indices.
    int cost = 0;
    std::vector<int> violated;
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
    // stops at countLimit and countIsLowerBound says "more than that".
    std::uint64_t count = 0;
    bool countIsLowerBound = false;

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
