#pragma once

// Numbers for a plan whose clubs already have theirs: among the assignments that break soft
// wishes of the least total weight, one that changes the fewest teams' current numbers (a
// team withdrew, a wish came late, but the clubs' plans are made).
//
// The search runs on a copy of the plan in which every soft wish weighs more than all
// changes together could, and every team with a number gets a soft wish of weight 1 to keep
// it: the least cost of that plan is the least cost of the real one first, the fewest
// changes second.

#include "season/key_number_search.h"

#include <vector>

namespace paarung {

struct KeptNumbersResult {
    // As SearchKeyNumbers reports it for the real plan: cost, broken soft wishes and a clash
    // in the real plan's terms. `count` counts the assignments that are optimal and change
    // as few numbers as that; the search does not draw.
    KeyNumberResult search;
    // Solved: the team indices whose number changes (a team without a number is no change).
    std::vector<int> changed;
};

// `context` is that of the real plan; `options.drawSeed` is ignored. Costs and bounds, in
// the result and in progress reports, are the real plan's.
KeptNumbersResult SearchKeepingNumbers(const SeasonContext& context,
                                       const std::vector<TPaarungMatrix>& tables,
                                       KeyNumberOptions options = {});

} // namespace paarung
