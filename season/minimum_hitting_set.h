#pragma once

// The smallest hitting set: the fewest elements that meet each of the given sets. Clashes
// and corrections of must-wishes are such sets of each other (clash_and_correction.h).

#include <cstdint>
#include <optional>
#include <vector>

namespace paarung {

// Among the smallest sets of elements 0..elements-1 that share an element with every set
// of `sets` (each ascending, none empty), the one whose ascending list is the least,
// element by element: the lowest elements win. None when the search takes more than
// `budget` steps (then `budget` is 0; otherwise it keeps what is left) or some set is empty.
std::optional<std::vector<int>>
SmallestHittingSet(int elements, const std::vector<std::vector<int>>& sets, std::uint64_t& budget);

} // namespace paarung
