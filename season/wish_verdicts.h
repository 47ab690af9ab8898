#pragma once

// The verdict on every wish of a plan for given key numbers, as `paarung verify` reports it
// and the planner's wish table shows it.

#include "season/season_context.h"

#include <span>
#include <vector>

namespace paarung {

enum class WishVerdict {
    Open, // a team the wish names has no number yet
    Met,
    Broken,
};

// One verdict per wish of the context's plan; `numbers` holds a number per team index, 0
// for none.
std::vector<WishVerdict> JudgeWishes(const SeasonContext& context, std::span<const int> numbers);

} // namespace paarung
