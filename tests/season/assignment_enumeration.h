#pragma once

// Every assignment of every league of a small plan, tried one by one: the reference for the
// key-number search.

#include "season/season_context.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace testsupport {

// Calls `visit` with every assignment of distinct usable numbers to the teams of every
// league (numbers per team index), one after the other.
void ForEachAssignment(const paarung::SeasonContext& context,
                       const std::function<void(const std::vector<int>&)>& visit);

class Enumeration {
public:
    // `enabled[w]` says whether plan wish w takes part; soft wishes only when `withSoft`.
    // With `reference` numbers (per team index, 0 for none), the optimal assignments are
    // also measured by how many teams' numbers they change.
    Enumeration(const paarung::SeasonContext& context, std::vector<char> enabled, bool withSoft,
                std::optional<std::vector<int>> reference = std::nullopt);

    bool feasible() const { return m_count > 0; }
    int cost() const { return m_best; }
    std::uint64_t count() const { return m_count; }
    // Every optimal assignment, in some order (at most 200 are kept).
    const std::set<std::vector<int>>& optimal() const { return m_optimal; }
    // With a reference: the fewest numbers that an optimal assignment changes.
    int fewestChanges() const { return m_fewestChanges; }

private:
    void judge(const std::vector<int>& numbers);

    const paarung::SeasonContext& m_context;
    std::vector<char> m_enabled;
    bool m_withSoft;
    std::optional<std::vector<int>> m_reference;
    int m_best = 0;
    int m_fewestChanges = 0;
    std::uint64_t m_count = 0;
    std::set<std::vector<int>> m_optimal;
};

} // namespace testsupport
