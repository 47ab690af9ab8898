/*
 * Counts the nodes of searches sharing one budget and tells each whether to go on, report or stop.
 * A node limit is tested on every call, the flag and the clock only on every 64th, and a stop is
 * final.
 */
#include "season/search_budget.h"

namespace paarung {
namespace {

// A node takes microseconds; the clock and the shared flag are read every so many of them.
constexpr std::uint64_t kLookEvery = 64;

} // namespace

SearchBudget::SearchBudget(const Limits& limits) : m_limits(limits) {
    if (m_limits.reportEvery)
        m_nextReport = Clock::now() + *m_limits.reportEvery;
}

SearchBudget::Verdict SearchBudget::spend() {
    if (m_exhausted)
        return Verdict::Stop;
    // The count before this node: a limit of 5 lets nodes 0 to 4 through and stops the sixth call.
    const std::uint64_t node = m_spent++;
    if (m_limits.nodes && node >= *m_limits.nodes)
        m_exhausted = true;
    else if (node % kLookEvery != 0)
        return Verdict::Go;
    else if (m_limits.finish != nullptr && m_limits.finish->load(std::memory_order_relaxed))
        m_exhausted = true;
    else if (m_limits.deadline || m_limits.reportEvery) {
        const Clock::time_point now = Clock::now();
        if (m_limits.deadline && now >= *m_limits.deadline)
            m_exhausted = true;
        else if (m_limits.reportEvery && now >= m_nextReport) {
            // Paced from now, not from the time that was due, so a late look is not followed by a
            // burst of reports.
            m_nextReport = now + *m_limits.reportEvery;
            return Verdict::Report;
        }
    }
    return m_exhausted ? Verdict::Stop : Verdict::Go;
}

} // namespace paarung
