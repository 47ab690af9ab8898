#include "season/minimum_hitting_set.h"

#include <algorithm>

namespace paarung {
namespace {

class HittingSearch {
public:
    HittingSearch(int elements, const std::vector<std::vector<int>>& sets, std::uint64_t& budget)
        : m_elements(elements), m_sets(sets), m_budget(budget) {}

    bool exhausted() const { return m_exhausted; }

    // Whether at most `picks` of the `allowed` elements meet every set in `open`. Each
    // branch takes one element of the open set with the fewest choices; the later
    // branches do without the elements tried before them, so no selection is tried twice.
    bool coverable(const std::vector<int>& open, std::vector<char> allowed, int picks) {
        if (m_budget == 0) {
            m_exhausted = true;
            return false;
        }
        --m_budget;
        if (open.empty())
            return true;
        if (picks == 0)
            return false;
        int narrowest = -1;
        int fewest = m_elements + 1;
        for (const int s : open) {
            const int choices =
                int(std::count_if(m_sets[std::size_t(s)].begin(), m_sets[std::size_t(s)].end(),
                                  [&](int e) { return allowed[std::size_t(e)]; }));
            if (choices == 0)
                return false;
            if (choices < fewest) {
                fewest = choices;
                narrowest = s;
            }
        }
        if (disjointCount(open, allowed) > picks)
            return false;
        for (const int e : m_sets[std::size_t(narrowest)]) {
            if (!allowed[std::size_t(e)])
                continue;
            if (coverable(without(open, e), allowed, picks - 1))
                return true;
            if (m_exhausted)
                return false;
            allowed[std::size_t(e)] = 0;
        }
        return false;
    }

    // The open sets that `e` does not meet.
    std::vector<int> without(const std::vector<int>& open, int e) const {
        std::vector<int> rest;
        for (const int s : open)
            if (!std::binary_search(m_sets[std::size_t(s)].begin(), m_sets[std::size_t(s)].end(),
                                    e))
                rest.push_back(s);
        return rest;
    }

private:
    // Open sets with no allowed element in common, taken greedily: each needs its own pick.
    int disjointCount(const std::vector<int>& open, const std::vector<char>& allowed) const {
        std::vector<char> used(std::size_t(m_elements), 0);
        int count = 0;
        for (const int s : open) {
            const std::vector<int>& set = m_sets[std::size_t(s)];
            if (std::any_of(set.begin(), set.end(),
                            [&](int e) { return allowed[std::size_t(e)] && used[std::size_t(e)]; }))
                continue;
            for (const int e : set)
                used[std::size_t(e)] = 1;
            ++count;
        }
        return count;
    }

    int m_elements;
    const std::vector<std::vector<int>>& m_sets;
    std::uint64_t& m_budget;
    bool m_exhausted = false;
};

} // namespace

std::optional<std::vector<int>>
SmallestHittingSet(int elements, const std::vector<std::vector<int>>& sets, std::uint64_t& budget) {
    for (const std::vector<int>& set : sets)
        if (set.empty())
            return std::nullopt;
    HittingSearch search(elements, sets, budget);
    std::vector<int> open(sets.size());
    for (std::size_t s = 0; s < sets.size(); ++s)
        open[s] = int(s);
    const std::vector<char> everything(std::size_t(elements), 1);
    int size = 0;
    while (!search.coverable(open, everything, size)) {
        if (search.exhausted())
            return std::nullopt;
        ++size;
    }
    // The lowest first element that a hitting set of that size can start with, then the
    // lowest second one after it, and so on.
    std::vector<int> chosen;
    for (int e = 0; int(chosen.size()) < size && e < elements; ++e) {
        std::vector<char> later(std::size_t(elements), 0);
        std::fill(later.begin() + e + 1, later.end(), 1);
        std::vector<int> rest = search.without(open, e);
        if (search.coverable(rest, later, size - int(chosen.size()) - 1)) {
            chosen.push_back(e);
            open = std::move(rest);
        } else if (search.exhausted()) {
            return std::nullopt;
        }
    }
    return chosen;
}

} // namespace paarung
