/*
 * Recursively tries every way to hand the usable numbers of each league to its teams, and judges
 * each finished assignment against the plan's wishes. An assignment that breaks an enabled
 * must-wish is dropped; the others cost the weights of the soft wishes they break. The constructor
 * runs the whole enumeration, so the results are complete once the object exists.
 */
#include "season/assignment_enumeration.h"

#include "season/wish_evaluation.h"

#include <algorithm>

using namespace paarung;

namespace testsupport {
namespace {

void visitLeague(const SeasonContext& context, int league, std::vector<int>& assignment,
                 const std::function<void(const std::vector<int>&)>& visit) {
    if (league == context.leagueCount()) {
        visit(assignment);
        return;
    }
    std::vector<int> numbers;
    // Ascending order matters: next_permutation starts from the sorted sequence and returns false
    // only after the last one, so no order is left out.
    for (int n = 1; n <= kMaxTeams; ++n)
        if (context.usableNumbers(league) & NumberBit(n))
            numbers.push_back(n);
    const int first = context.firstTeam(league);
    do {
        // Writes one entry per usable number, so a league needs exactly as many usable numbers as
        // teams.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            assignment[std::size_t(first) + i] = numbers[i];
        visitLeague(context, league + 1, assignment, visit);
    } while (std::next_permutation(numbers.begin(), numbers.end()));
}

} // namespace

void ForEachAssignment(const SeasonContext& context,
                       const std::function<void(const std::vector<int>&)>& visit) {
    std::vector<int> assignment(std::size_t(context.teamCount()), 0);
    visitLeague(context, 0, assignment, visit);
}

Enumeration::Enumeration(const SeasonContext& context, std::vector<char> enabled, bool withSoft,
                         std::optional<std::vector<int>> reference)
    : m_context(context), m_enabled(std::move(enabled)), m_withSoft(withSoft),
      m_reference(std::move(reference)) {
    ForEachAssignment(context, [this](const std::vector<int>& numbers) { judge(numbers); });
}

void Enumeration::judge(const std::vector<int>& numbers) {
    int cost = 0;
    const std::vector<Wish>& wishes = m_context.plan().wishes;
    for (std::size_t w = 0; w < wishes.size(); ++w) {
        if (!m_enabled[w] || (!wishes[w].isMust() && !m_withSoft))
            continue;
        if (WishMet(m_context, wishes[w], numbers))
            continue;
        if (wishes[w].isMust())
            return;
        cost += *wishes[w].weight;
    }
    int changes = 0;
    if (m_reference)
        for (std::size_t t = 0; t < numbers.size(); ++t)
            changes += (*m_reference)[t] != 0 && (*m_reference)[t] != numbers[t] ? 1 : 0;
    // The first assignment that gets here sets the best cost whatever it is, since m_best holds no
    // result while m_count is 0. A cheaper one clears the tally, and the block below then counts
    // it.
    if (m_count == 0 || cost < m_best) {
        m_best = cost;
        m_count = 0;
        m_optimal.clear();
        m_fewestChanges = changes;
    }
    if (cost == m_best) {
        ++m_count;
        m_fewestChanges = std::min(m_fewestChanges, changes);
        // The cap limits only the kept assignments; m_count and m_fewestChanges still cover every
        // optimal one.
        if (m_optimal.size() < 200)
            m_optimal.insert(numbers);
    }
}

} // namespace testsupport
