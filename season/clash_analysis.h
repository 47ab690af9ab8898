#pragma once

// Why the must-wishes of a plan cannot all be met: the smallest clash among all groups of
// teams (components) whose must-wishes clash, and the fewest must-wishes that, made soft,
// let every other must-wish be met (clash_and_correction.h for one group; the groups are
// independent, so the fewest for the plan are those of each group together).

#include "season/branch_and_bound.h"
#include "season/clash_and_correction.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace paarung {

struct PlanClash {
    std::vector<int> conflict; // plan indices, ascending
    bool conflictIsSmallest = true;
    std::vector<int> correction; // plan indices, ascending
    bool correctionIsFewest = true;
    bool cancelled = false;
    std::uint64_t nodes = 0; // of every search it made
};

// `components[first]` clashes; the components before it are known to be fine, the later
// ones are looked at. `cancel`, if given, stops the analysis when it becomes true.
PlanClash AnalysePlanClash(const WishModel& model, const std::vector<Component>& components,
                           std::size_t first, const std::atomic<bool>* cancel,
                           const ClashLimits& limits = {});

} // namespace paarung
