#pragma once

// The least total cost of giving each of at most 16 rows its own column (the Hungarian
// method), for the search's bound: the teams of a league need distinct numbers, so their
// cheapest numbers cannot all be taken at once.

#include <array>
#include <cstdint>

namespace paarung {

inline constexpr int kMaxAssignmentSize = 16;
inline constexpr std::int64_t kForbidden = std::int64_t(1) << 40;

struct AssignmentCosts {
    int rows = 0;    // at most `columns`
    int columns = 0; // at most kMaxAssignmentSize
    // cost[r][c], kForbidden where row r may not take column c.
    std::array<std::array<std::int64_t, kMaxAssignmentSize>, kMaxAssignmentSize> cost{};
};

// The least sum of cost[r][column of r] over all ways of giving the rows distinct columns;
// kForbidden or more when there is no way without a forbidden cell. With `columnOfRow`,
// also the column that each row takes in such a way.
std::int64_t LeastCostAssignment(const AssignmentCosts& costs,
                                 std::array<int, kMaxAssignmentSize>* columnOfRow = nullptr);

} // namespace paarung
