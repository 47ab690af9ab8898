#pragma once

// Keeps the WishStatus up to date while the plan is edited: after every change it judges each
// wish against the current key numbers, and it looks in the background whether the
// must-wishes can still be met together, so that a wish that contradicts others shows the
// clash as soon as it is entered. A clash found by an explicit search is shown the same way.

#include "planner/search_runner.h"

#include <QObject>
#include <QTimer>

class PlanDocument;
class WishStatus;

class WishWatch : public QObject {
    Q_OBJECT
public:
    WishWatch(PlanDocument& document, WishStatus& status, SearchRunner::SearchFunction search,
              QObject* parent = nullptr);

    // Shows the clash (indices of must-wishes in `judged`, the plan as it stands now as judged
    // and searched: JudgedSeason::plan(), its grounds' capacities past its own wishes).
    void showClash(const std::vector<int>& clash, const paarung::SeasonPlan& judged);
    // Shows no clash.
    void clearClash();
    // Whether the background look at the must-wishes is done for the current plan.
    bool isSettled() const;

signals:
    void settled();

private:
    void planChanged();
    void judgeNumbers(const paarung::JudgedSeason& season);
    // Marks the clashing wishes again where they are in `judged` now, or none when one is gone.
    void findClashAgain(const paarung::SeasonPlan& judged);
    void lookForClash();
    void clashLookFinished(const SearchReply& reply);

    PlanDocument& m_document;
    WishStatus& m_status;
    SearchRunner m_runner;
    QTimer m_delay;
    std::vector<paarung::Wish> m_clashingWishes; // to find them again after a change
    quint64 m_lookedAt = 0;                      // the revision the clash was looked for in
};
