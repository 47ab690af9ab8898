#include "season/clash_and_correction.h"

#include "season/minimum_hitting_set.h"

#include <algorithm>
#include <climits>

namespace paarung {
namespace {

using Selection = std::vector<char>;

std::vector<int> membersOf(const Selection& selection) {
    std::vector<int> members;
    for (std::size_t i = 0; i < selection.size(); ++i)
        if (selection[i])
            members.push_back(int(i));
    return members;
}

Selection selectionOf(int wishes, const std::vector<int>& members) {
    Selection selection(std::size_t(wishes), 0);
    for (const int i : members)
        selection[std::size_t(i)] = 1;
    return selection;
}

Selection complementOf(Selection selection) {
    for (char& chosen : selection)
        chosen = !chosen;
    return selection;
}

bool isSubset(const Selection& part, const Selection& whole) {
    for (std::size_t i = 0; i < part.size(); ++i)
        if (part[i] && !whole[i])
            return false;
    return true;
}

// The smallest of `sets`, the lowest positions first among equally small ones.
std::vector<int> leastOf(const std::vector<std::vector<int>>& sets) {
    return *std::min_element(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
}

class Analysis {
public:
    Analysis(int wishes, const SelectionCheck& check, const ClashLimits& limits)
        : m_wishes(wishes), m_check(check), m_limits(limits) {}

    ClashAnswer run() {
        ClashAnswer answer;
        // A minimal clash first, by unbounded checks: it stands in if the smallest takes too
        // long.
        unbounded();
        const std::optional<Selection> first = shrink(Selection(std::size_t(m_wishes), 1), false);
        if (!first)
            return stopped(answer);
        m_clashes.push_back(membersOf(*first));

        limited();
        const std::optional<std::vector<int>> smallest = smallestClash();
        if (m_cancelled)
            return stopped(answer);
        answer.clash = smallest ? *smallest : m_clashes.front();
        answer.clashIsSmallest = smallest.has_value();

        limited();
        std::optional<std::vector<int>> fewest = fewestCorrection();
        if (m_cancelled)
            return stopped(answer);
        answer.correctionIsFewest = fewest.has_value();
        if (!fewest) {
            // The least correction known, or all wishes, with as many of it put back as
            // bounded checks allow.
            unbounded();
            const Selection rest =
                m_corrections.empty() ? Selection(std::size_t(m_wishes), 0)
                                      : complementOf(selectionOf(m_wishes, leastOf(m_corrections)));
            const std::optional<Selection> met = grow(rest);
            if (!met)
                return stopped(answer);
            fewest = membersOf(complementOf(*met));
        }
        answer.correction = *fewest;
        // No wish at all is no correction: one is always the fewest.
        answer.correctionIsFewest = answer.correctionIsFewest || answer.correction.size() <= 1;
        answer.checks = m_checks;
        return answer;
    }

private:
    void limited() {
        m_checksLeft = m_limits.checks;
        m_workLeft = m_limits.work;
    }

    // As many checks as it takes; each may still be bounded.
    void unbounded() {
        m_checksLeft = INT_MAX;
        m_workLeft = UINT64_MAX;
    }

    ClashAnswer stopped(ClashAnswer& answer) {
        answer.cancelled = true;
        answer.checks = m_checks;
        return answer;
    }

    // What is known answers without a check; out of checks, the answer is Unknown.
    CheckAnswer feasible(const Selection& chosen, bool bounded = true) {
        for (const Selection& met : m_met)
            if (isSubset(chosen, met))
                return CheckAnswer::Met;
        for (const std::vector<int>& clash : m_clashes)
            if (isSubset(selectionOf(m_wishes, clash), chosen))
                return CheckAnswer::Clashes;
        if (m_checksLeft <= 0 || m_workLeft == 0)
            return CheckAnswer::Unknown;
        --m_checksLeft;
        ++m_checks;
        const CheckResult result = m_check(chosen, bounded);
        m_workLeft -= std::min(m_workLeft, result.work);
        const CheckAnswer answer = result.answer;
        if (answer == CheckAnswer::Cancelled)
            m_cancelled = true;
        else if (answer == CheckAnswer::Met)
            m_met.push_back(chosen);
        return answer;
    }

    // Drops the wishes of a clashing selection one at a time, keeping out each whose
    // absence leaves the rest clashing: a clash, minimal unless some check was Unknown.
    std::optional<Selection> shrink(Selection chosen, bool bounded = true) {
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (!chosen[i])
                continue;
            chosen[i] = 0;
            const CheckAnswer answer = feasible(chosen, bounded);
            if (answer == CheckAnswer::Cancelled)
                return std::nullopt;
            chosen[i] = answer != CheckAnswer::Clashes;
        }
        return chosen;
    }

    // Adds wishes to a selection that can be met, one at a time, each that keeps it so: a
    // selection that can be met, and takes no further wish unless some check was Unknown.
    std::optional<Selection> grow(Selection chosen) {
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i])
                continue;
            chosen[i] = 1;
            const CheckAnswer answer = feasible(chosen);
            if (answer == CheckAnswer::Cancelled)
                return std::nullopt;
            chosen[i] = answer == CheckAnswer::Met;
        }
        return chosen;
    }

    // Every clash meets every correction: the smallest set meeting the corrections known
    // so far is at most as large as any clash; if it clashes, it is a smallest clash.
    std::optional<std::vector<int>> smallestClash() {
        if (m_clashes.front().size() <= 1)
            return m_clashes.front();
        for (std::uint64_t steps = m_limits.hittingSteps;;) {
            const std::optional<std::vector<int>> candidate =
                SmallestHittingSet(m_wishes, m_corrections, steps);
            if (!candidate)
                return std::nullopt;
            const Selection chosen = selectionOf(m_wishes, *candidate);
            const CheckAnswer answer = feasible(chosen);
            if (answer == CheckAnswer::Clashes) {
                m_clashes.push_back(*candidate);
                return candidate;
            }
            if (answer != CheckAnswer::Met)
                return std::nullopt;
            // The candidate is in what grows from it, so the next one differs.
            const std::optional<Selection> most = grow(chosen);
            if (!most)
                return std::nullopt;
            m_corrections.push_back(membersOf(complementOf(*most)));
        }
    }

    // The same the other way round: the smallest set meeting the clashes known so far is a
    // smallest correction as soon as the rest can be met; otherwise the rest holds a clash,
    // which misses the candidate.
    std::optional<std::vector<int>> fewestCorrection() {
        for (std::uint64_t steps = m_limits.hittingSteps;;) {
            const std::optional<std::vector<int>> candidate =
                SmallestHittingSet(m_wishes, m_clashes, steps);
            if (!candidate)
                return std::nullopt;
            const Selection rest = complementOf(selectionOf(m_wishes, *candidate));
            const CheckAnswer answer = feasible(rest);
            if (answer == CheckAnswer::Met)
                return candidate;
            if (answer != CheckAnswer::Clashes)
                return std::nullopt;
            const std::optional<Selection> clash = shrink(rest);
            if (!clash)
                return std::nullopt;
            m_clashes.push_back(membersOf(*clash));
        }
    }

    int m_wishes;
    const SelectionCheck& m_check;
    ClashLimits m_limits;
    int m_checksLeft = 0;
    std::uint64_t m_workLeft = 0;
    int m_checks = 0;
    bool m_cancelled = false;
    std::vector<Selection> m_met;                // selections that can be met
    std::vector<std::vector<int>> m_clashes;     // selections that clash, the first minimal
    std::vector<std::vector<int>> m_corrections; // selections whose rest can be met
};

} // namespace

ClashAnswer AnalyseClash(int wishes, const SelectionCheck& check, const ClashLimits& limits) {
    return Analysis(wishes, check, limits).run();
}

} // namespace paarung
