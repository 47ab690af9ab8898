#include "season/assignment_enumeration.h"

#include "season/wish_evaluation.h"

#include <algorithm>

using namespace paarung;

namespace testsupport {

Enumeration::Enumeration(const SeasonContext& context, std::vector<char> enabled, bool withSoft,
                         std::optional<std::vector<int>> reference)
    : m_context(context), m_enabled(std::move(enabled)), m_withSoft(withSoft),
      m_reference(std::move(reference)), m_numbers(std::size_t(context.teamCount()), 0) {
    visitLeague(0);
}

void Enumeration::visitLeague(int league) {
    if (league == m_context.leagueCount()) {
        judge();
        return;
    }
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxTeams; ++n)
        if (m_context.usableNumbers(league) & NumberBit(n))
            numbers.push_back(n);
    const int first = m_context.firstTeam(league);
    do {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            m_numbers[std::size_t(first) + i] = numbers[i];
        visitLeague(league + 1);
    } while (std::next_permutation(numbers.begin(), numbers.end()));
}

void Enumeration::judge() {
    int cost = 0;
    const std::vector<Wish>& wishes = m_context.plan().wishes;
    for (std::size_t w = 0; w < wishes.size(); ++w) {
        if (!m_enabled[w] || (!wishes[w].isMust() && !m_withSoft))
            continue;
        if (WishMet(m_context, wishes[w], m_numbers))
            continue;
        if (wishes[w].isMust())
            return;
        cost += *wishes[w].weight;
    }
    int changes = 0;
    if (m_reference)
        for (std::size_t t = 0; t < m_numbers.size(); ++t)
            changes += (*m_reference)[t] != 0 && (*m_reference)[t] != m_numbers[t] ? 1 : 0;
    if (m_count == 0 || cost < m_best) {
        m_best = cost;
        m_count = 0;
        m_optimal.clear();
        m_fewestChanges = changes;
    }
    if (cost == m_best) {
        ++m_count;
        m_fewestChanges = std::min(m_fewestChanges, changes);
        if (m_optimal.size() < 200)
            m_optimal.insert(m_numbers);
    }
}

} // namespace testsupport
