/*
 * Hands the cost table to the shared Hungarian solver, whose rows and columns count from 1, and
 * adds up the cells it chose.
 */
#include "season/least_cost_assignment.h"

#include "season/hungarian_method.h"

#include <algorithm>
#include <limits>

namespace paarung {

std::int64_t LeastCostAssignment(const AssignmentCosts& costs,
                                 std::array<int, kMaxAssignmentSize>* columnOfRow) {
    constexpr std::int64_t kInfinity = std::numeric_limits<std::int64_t>::max() / 4;
    const HungarianSolution<std::int64_t> solution = SolveHungarian(
        costs.rows, costs.columns,
        [&](int row, int column) {
            return costs.cost[std::size_t(row - 1)][std::size_t(column - 1)];
        },
        kInfinity);
    const auto& rowOf = solution.rowOf;
    const int m = costs.columns;
    std::int64_t total = 0;
    // Row 0 marks a column that no row took, as happens when there are more columns than rows.
    for (int j = 1; j <= m; ++j)
        if (rowOf[std::size_t(j)] != 0) {
            total += costs.cost[std::size_t(rowOf[std::size_t(j)] - 1)][std::size_t(j - 1)];
            if (columnOfRow != nullptr)
                (*columnOfRow)[std::size_t(rowOf[std::size_t(j)] - 1)] = j - 1;
        }
    // Several forbidden cells add up to a multiple of kForbidden; the cap gives one value for all
    // such totals.
    return std::min(total, kForbidden);
}

} // namespace paarung
