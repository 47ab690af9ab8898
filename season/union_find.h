#pragma once

// Groups of items joined pair by pair (a union-find with path halving): teams tied together
// by wishes, for the search and for the pattern view alike.

#include <cstddef>
#include <numeric>
#include <vector>

namespace paarung {

class UnionFind {
public:
    explicit UnionFind(std::size_t count) : m_parent(count) {
        std::iota(m_parent.begin(), m_parent.end(), std::size_t(0));
    }
    // The representative of i's group: the same for every member.
    std::size_t find(std::size_t i) {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void unite(std::size_t a, std::size_t b) { m_parent[find(a)] = find(b); }

private:
    std::vector<std::size_t> m_parent;
};

} // namespace paarung
