/*
 * Holds what is known about each wish, by its position in the plan, and signals a change only when
 * new values differ from the stored ones, so listeners do not refresh for nothing. Verdicts and
 * the clash are set separately, while clear drops both with a single signal. A position outside
 * the stored lists reads as Unknown or as an empty text, so callers may ask before anything was
 * set.
 */
#include "planner/wish_status.h"

#include <algorithm>

WishStatus::Verdict WishStatus::verdict(int wish) const {
    return wish >= 0 && std::size_t(wish) < m_verdicts.size() ? m_verdicts[std::size_t(wish)]
                                                              : Verdict::Unknown;
}

QString WishStatus::verdictDetail(int wish) const {
    return wish >= 0 && std::size_t(wish) < m_details.size() ? m_details[std::size_t(wish)]
                                                             : QString();
}

// The two lists run in parallel by wish, but each getter checks its own list's length, so details
// may be shorter than verdicts.
void WishStatus::setVerdicts(std::vector<Verdict> verdicts, std::vector<QString> details) {
    if (verdicts == m_verdicts && details == m_details)
        return;
    m_verdicts = std::move(verdicts);
    m_details = std::move(details);
    emit changed();
}

bool WishStatus::inClash(int wish) const {
    return std::find(m_clash.begin(), m_clash.end(), wish) != m_clash.end();
}

void WishStatus::setClash(std::vector<int> wishes, const QString& sentence) {
    if (wishes == m_clash && sentence == m_clashSentence)
        return;
    m_clash = std::move(wishes);
    m_clashSentence = sentence;
    emit changed();
}

void WishStatus::clear() {
    if (m_verdicts.empty() && m_details.empty() && m_clash.empty() && m_clashSentence.isEmpty())
        return;
    m_verdicts.clear();
    m_details.clear();
    m_clash.clear();
    m_clashSentence.clear();
    emit changed();
}
