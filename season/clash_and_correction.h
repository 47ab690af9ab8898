#pragma once

// For must-wishes that cannot all be met together: a smallest clash (the fewest of them
// that cannot be met together) and a smallest correction (the fewest whose absence lets
// all the others be met).
//
// The two are duals: every clash shares a wish with every correction. So the smallest set
// that meets every correction known so far is a smallest clash as soon as it clashes, and
// otherwise grows into a set that can be met, whose rest is one more correction; and the
// other way round for corrections (an implicit hitting-set search). Both ask only whether
// a selection of the wishes can be met, a bounded number of times; when the bound is
// reached, a minimal clash or correction stands in and the answer says so.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace paarung {

// Whether the wishes with chosen[i] set can be met together; none when the search was
// cancelled.
using SelectionCheck = std::function<std::optional<bool>(const std::vector<char>& chosen)>;

struct ClashLimits {
    // Checks for the smallest clash, and as many again for the smallest correction.
    int checks = 400;
    // Steps of each smallest-hitting-set search.
    std::uint64_t hittingSteps = 200000;
};

struct ClashAnswer {
    // Ascending wish positions. Among the smallest, the lowest positions win.
    std::vector<int> clash;
    // False when the clash is minimal (without any one of it the rest can be met) but
    // proving it smallest took too long.
    bool clashIsSmallest = false;
    std::vector<int> correction;
    // False when the correction is minimal (each of it is needed) but maybe not smallest.
    bool correctionIsFewest = false;
    bool cancelled = false;
    int checks = 0; // how often `check` was asked
};

// For wishes 0..wishes-1 that cannot all be met together (while no wish at all can).
ClashAnswer AnalyseClash(int wishes, const SelectionCheck& check, const ClashLimits& limits = {});

} // namespace paarung
