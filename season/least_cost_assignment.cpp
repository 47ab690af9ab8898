#include "season/least_cost_assignment.h"

#include <algorithm>
#include <limits>

namespace paarung {

std::int64_t LeastCostAssignment(const AssignmentCosts& costs,
                                 std::array<int, kMaxAssignmentSize>* columnOfRow) {
    // Potentials u (rows) and v (columns), 1-based with column 0 as the entry point; the
    // classic shortest augmenting path form, O(rows² · columns).
    constexpr std::int64_t kInfinity = std::numeric_limits<std::int64_t>::max() / 4;
    const int n = costs.rows;
    const int m = costs.columns;
    std::array<std::int64_t, kMaxAssignmentSize + 1> u{}, v{};
    std::array<int, kMaxAssignmentSize + 1> rowOf{}, way{};
    for (int i = 1; i <= n; ++i) {
        rowOf[0] = i;
        int j0 = 0;
        std::array<std::int64_t, kMaxAssignmentSize + 1> least;
        std::array<bool, kMaxAssignmentSize + 1> used{};
        least.fill(kInfinity);
        do {
            used[std::size_t(j0)] = true;
            const int i0 = rowOf[std::size_t(j0)];
            std::int64_t delta = kInfinity;
            int j1 = 0;
            for (int j = 1; j <= m; ++j) {
                if (used[std::size_t(j)])
                    continue;
                const std::int64_t reduced = costs.cost[std::size_t(i0 - 1)][std::size_t(j - 1)] -
                                             u[std::size_t(i0)] - v[std::size_t(j)];
                if (reduced < least[std::size_t(j)]) {
                    least[std::size_t(j)] = reduced;
                    way[std::size_t(j)] = j0;
                }
                if (least[std::size_t(j)] < delta) {
                    delta = least[std::size_t(j)];
                    j1 = j;
                }
            }
            for (int j = 0; j <= m; ++j) {
                if (used[std::size_t(j)]) {
                    u[std::size_t(rowOf[std::size_t(j)])] += delta;
                    v[std::size_t(j)] -= delta;
                } else {
                    least[std::size_t(j)] -= delta;
                }
            }
            j0 = j1;
        } while (rowOf[std::size_t(j0)] != 0);
        do {
            const int j1 = way[std::size_t(j0)];
            rowOf[std::size_t(j0)] = rowOf[std::size_t(j1)];
            j0 = j1;
        } while (j0 != 0);
    }
    std::int64_t total = 0;
    for (int j = 1; j <= m; ++j)
        if (rowOf[std::size_t(j)] != 0) {
            total += costs.cost[std::size_t(rowOf[std::size_t(j)] - 1)][std::size_t(j - 1)];
            if (columnOfRow != nullptr)
                (*columnOfRow)[std::size_t(rowOf[std::size_t(j)] - 1)] = j - 1;
        }
    return std::min(total, kForbidden);
}

} // namespace paarung
