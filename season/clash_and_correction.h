#pragma once

// For must-wishes that cannot all be met together: a smallest clash (the fewest of them
// that cannot be met together) and a smallest correction (the fewest whose absence lets
// all the others be met).
//
// The two are duals: every clash shares a wish with every correction. So the smallest set
// that meets every correction known so far is a smallest clash as soon as it clashes, and
// otherwise grows into a set that can be met, whose rest is one more correction; and the
// other way round for corrections (an implicit hitting-set search). Both only ask whether
// a selection of the wishes can be met, a bounded number of times and each time with
// bounded work; when a bound is reached, a minimal clash or some correction stands in and
// the answer says so.

#include <cstdint>
#include <functional>
#include <vector>

namespace paarung {

enum class CheckAnswer {
    Met,       // the selection can be met
    Clashes,   // it cannot
    Unknown,   // deciding took more than a bounded check may
    Cancelled, // the search was cancelled
};

struct CheckResult {
    CheckAnswer answer;
    std::uint64_t work; // what deciding it took, in the check's own units (search nodes)
};

// Whether the wishes with chosen[i] set can be met together; with `bounded`, the check may
// answer Unknown instead of taking long.
using SelectionCheck = std::function<CheckResult(const std::vector<char>& chosen, bool bounded)>;

struct ClashLimits {
    // Checks, and their work, for the smallest clash, and as much again for the fewest
    // corrections.
    int checks = 5000;
    std::uint64_t work = 250000;
    // Steps of each smallest-hitting-set search.
    std::uint64_t hittingSteps = 200000;
    // Nodes of the key-number search that one bounded check may visit (clash_analysis.h).
    std::uint64_t nodesPerCheck = 5000;
};

struct ClashAnswer {
    // Ascending wish positions. Among the smallest, the lowest positions win.
    std::vector<int> clash;
    // False when proving a clash smallest took too long; the clash is minimal still (the
    // wishes dropped one at a time, with unbounded checks): without any one of it the rest
    // can be met.
    bool clashIsSmallest = false;
    // Without these, all the others can be met.
    std::vector<int> correction;
    // False when finding the fewest took too long; fewer may do.
    bool correctionIsFewest = false;
    bool cancelled = false;
    int checks = 0; // how often `check` was asked
};

// For wishes 0..wishes-1 that cannot all be met together (while no wish at all can).
ClashAnswer AnalyseClash(int wishes, const SelectionCheck& check, const ClashLimits& limits = {});

} // namespace paarung
