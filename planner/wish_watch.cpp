#include "planner/wish_watch.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "planner/wish_status.h"
#include "season/ground_wishes.h"
#include "season/judged_season.h"
#include "season/search_texts.h"
#include "season/wish_text.h"
#include "season/wish_verdicts.h"

#include <algorithm>

using namespace paarung;

WishWatch::WishWatch(PlanDocument& document, WishStatus& status,
                     SearchRunner::SearchFunction search, QObject* parent)
    : QObject(parent), m_document(document), m_status(status), m_runner(std::move(search)) {
    // A burst of changes (typing, a paste) is looked at once, when it is over.
    m_delay.setSingleShot(true);
    m_delay.setInterval(250);
    connect(&m_delay, &QTimer::timeout, this, &WishWatch::lookForClash);
    connect(&m_runner, &SearchRunner::finished, this, &WishWatch::clashLookFinished);
    connect(&document, &PlanDocument::planChanged, this, &WishWatch::planChanged);
    planChanged();
}

bool WishWatch::isSettled() const {
    return m_lookedAt == m_document.revision() && !m_runner.isRunning() && !m_delay.isActive();
}

void WishWatch::planChanged() {
    if (m_document.isSound()) {
        const JudgedSeason season(m_document.plan(), m_document.tables());
        judgeNumbers(season);
        findClashAgain(season.plan());
    } else {
        // An unsound plan cannot be judged, but its wishes can still be found.
        m_status.setVerdicts({}, {});
        findClashAgain(PlanWithGroundWishes(m_document.plan()));
    }
    m_delay.start();
}

void WishWatch::findClashAgain(const SeasonPlan& judged) {
    // The clashing wishes keep their marks while they are all still there, wherever they
    // moved; anything else about them is known again once the look is over. A ground's
    // capacity is one of them as long as the same teams name that ground.
    std::vector<int> found;
    for (const Wish& wish : m_clashingWishes) {
        const auto it = std::find(judged.wishes.begin(), judged.wishes.end(), wish);
        if (it == judged.wishes.end()) {
            found.clear();
            break;
        }
        found.push_back(int(it - judged.wishes.begin()));
    }
    showClash(found, judged);
}

void WishWatch::judgeNumbers(const JudgedSeason& season) {
    const SeasonPlan& plan = season.plan();
    const std::vector<int> numbers = season.context().planNumbers();
    std::vector<WishStatus::Verdict> verdicts;
    std::vector<QString> details;
    const std::vector<WishVerdict> judged = JudgeWishes(season.context(), numbers);
    // The list shows the plan's own wishes; the grounds' capacities follow them.
    for (std::size_t w = 0; w < season.ownWishCount(); ++w) {
        switch (judged[w]) {
        case WishVerdict::Open:
            verdicts.push_back(WishStatus::Verdict::Unknown);
            details.push_back(QStringLiteral("Noch nicht alle genannten Mannschaften haben eine "
                                             "Schlüsselzahl."));
            break;
        case WishVerdict::Met:
            verdicts.push_back(WishStatus::Verdict::Met);
            details.push_back(QStringLiteral("Mit den jetzigen Schlüsselzahlen erfüllt."));
            break;
        case WishVerdict::Broken:
            verdicts.push_back(WishStatus::Verdict::Broken);
            details.push_back(QStringLiteral("Mit den jetzigen Schlüsselzahlen nicht erfüllt: %1.")
                                  .arg(qtText(WishText(plan.wishes[w]))));
            break;
        }
    }
    m_status.setVerdicts(std::move(verdicts), std::move(details));
}

void WishWatch::lookForClash() {
    // A ground's capacity without a weight is a must like a wish.
    const SeasonPlan judged = PlanWithGroundWishes(m_document.plan());
    const bool anyMust = std::any_of(judged.wishes.begin(), judged.wishes.end(),
                                     [](const Wish& wish) { return wish.isMust(); });
    if (!m_document.isSound() || !anyMust) {
        // An unsound plan is not searched; its problems are what is shown.
        clearClash();
        m_lookedAt = m_document.revision();
        emit settled();
        return;
    }
    SearchRequest request;
    request.plan = m_document.plan();
    request.tables = m_document.tables();
    request.countLimit = 1; // only whether the must-wishes can be met
    request.revision = m_document.revision();
    m_runner.start(std::move(request));
}

void WishWatch::clashLookFinished(const SearchReply& reply) {
    if (reply.request.revision != m_document.revision() ||
        reply.result.status == KeyNumberResult::Status::Cancelled)
        return; // a newer look is on its way
    if (reply.result.status == KeyNumberResult::Status::Clash)
        showClash(reply.result.conflict, reply.season->plan());
    else
        clearClash();
    m_lookedAt = reply.request.revision;
    emit settled();
}

void WishWatch::showClash(const std::vector<int>& clash, const SeasonPlan& judged) {
    m_clashingWishes.clear();
    for (const int w : clash) {
        if (w < 0 || std::size_t(w) >= judged.wishes.size()) {
            m_clashingWishes.clear();
            m_status.setClash({}, QString());
            return; // not a clash of this plan
        }
        m_clashingWishes.push_back(judged.wishes[std::size_t(w)]);
    }
    m_status.setClash(clash, qtText(ClashText(judged, clash)));
}

void WishWatch::clearClash() {
    m_clashingWishes.clear();
    m_status.setClash({}, QString());
}
