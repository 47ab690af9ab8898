#pragma once

// The groups of teams that wishes tie together (components), which the key-number search
// solves one by one: the optimum of a plan is the sum of theirs.

#include "season/branch_and_bound.h"
#include "season/season_context.h"
#include "season/wish_model.h"

#include <vector>

namespace paarung {

// Each group with its wishes; the named teams of one league are one group, since they take
// distinct numbers. A team named by no wish is in none.
std::vector<Component> WishComponents(const SeasonContext& context, const WishModel& model);

} // namespace paarung
