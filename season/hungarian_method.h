#pragma once

// The Hungarian method (shortest augmenting paths) for at most 16 rows and columns, on any
// cost type: whole numbers for the league bound, real numbers for the Lagrangian bound. The
// potentials it keeps are what the Lagrangian bound needs besides the least cost.

#include <array>
#include <cstddef>

namespace paarung {

inline constexpr int kMaxHungarianSize = 16;

template <class Cost> struct HungarianSolution {
    // 1-based; index 0 is the method's entry point. rowOf[j]: the row that takes column j,
    // 0 for none. cost(i, j) − u[i] − v[j] is never negative, and zero where row i takes j.
    std::array<Cost, kMaxHungarianSize + 2> u{};
    std::array<Cost, kMaxHungarianSize + 2> v{};
    std::array<int, kMaxHungarianSize + 2> rowOf{};
};

// Gives each of `rows` rows its own of `columns` columns (rows <= columns) at the least total
// of cost(row, column), both 1-based; `infinity` lies above every sum of costs.
template <class Cost, class CostOf>
HungarianSolution<Cost> SolveHungarian(int rows, int columns, const CostOf& cost, Cost infinity) {
    HungarianSolution<Cost> s;
    std::array<int, kMaxHungarianSize + 2> way{};
    for (int i = 1; i <= rows; ++i) {
        s.rowOf[0] = i;
        int j0 = 0;
        std::array<Cost, kMaxHungarianSize + 2> least;
        std::array<bool, kMaxHungarianSize + 2> used{};
        least.fill(infinity);
        do {
            used[std::size_t(j0)] = true;
            const int i0 = s.rowOf[std::size_t(j0)];
            Cost delta = infinity;
            int j1 = 0;
            for (int j = 1; j <= columns; ++j) {
                if (used[std::size_t(j)])
                    continue;
                const Cost reduced = cost(i0, j) - s.u[std::size_t(i0)] - s.v[std::size_t(j)];
                if (reduced < least[std::size_t(j)]) {
                    least[std::size_t(j)] = reduced;
                    way[std::size_t(j)] = j0;
                }
                if (least[std::size_t(j)] < delta) {
                    delta = least[std::size_t(j)];
                    j1 = j;
                }
            }
            for (int j = 0; j <= columns; ++j) {
                if (used[std::size_t(j)]) {
                    s.u[std::size_t(s.rowOf[std::size_t(j)])] += delta;
                    s.v[std::size_t(j)] -= delta;
                } else {
                    least[std::size_t(j)] -= delta;
                }
            }
            j0 = j1;
        } while (s.rowOf[std::size_t(j0)] != 0);
        do {
            const int j1 = way[std::size_t(j0)];
            s.rowOf[std::size_t(j0)] = s.rowOf[std::size_t(j1)];
            j0 = j1;
        } while (j0 != 0);
    }
    return s;
}

} // namespace paarung
