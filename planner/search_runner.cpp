#include "planner/search_runner.h"

#include <QPromise>
#include <QThreadPool>

#include <chrono>

using namespace paarung;

SearchRunner::SearchRunner(QObject* parent)
    : SearchRunner(&SearchRunner::searchKeyNumbers, parent) {}

SearchRunner::SearchRunner(SearchFunction search, QObject* parent)
    : QObject(parent), m_search(std::move(search)) {
    m_patience.setSingleShot(true);
    m_patience.setInterval(300);
    connect(&m_patience, &QTimer::timeout, this, [this] {
        if (m_running)
            emit takingLong();
    });
    connect(&m_watcher, &QFutureWatcher<SearchReply>::finished, this, &SearchRunner::collect);
    m_poll.setInterval(250);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        const std::pair<int, int> now{m_progress->bestCost.load(), m_progress->lowerBound.load()};
        if (now != m_shown) {
            m_shown = now;
            emit progressed();
        }
    });
}

std::optional<int> SearchRunner::bestCost() const {
    const int cost = m_progress && m_running ? m_progress->bestCost.load() : -1;
    return cost < 0 ? std::nullopt : std::optional<int>(cost);
}

int SearchRunner::lowerBound() const {
    return m_progress && m_running ? m_progress->lowerBound.load() : 0;
}

void SearchRunner::finishWithBest() {
    if (m_progress)
        m_progress->finish.store(true);
}

SearchRunner::~SearchRunner() {
    // The search works on its own copies; it only has to stop before the runner goes.
    if (m_cancel)
        m_cancel->store(true);
    m_watcher.waitForFinished();
}

namespace {

// The searches have a pool of their own. Qt's global pool also serves the painting: the
// raster engine splits drawing into parts for it and waits for them, so a search of minutes
// that held every thread of that pool froze the window until it ended.
QThreadPool& searchPool() {
    static QThreadPool pool;
    return pool;
}

// Runs `work` on the searches' pool and hands its result over through a future, as
// QtConcurrent::run does; the Qt Concurrent module itself is not part of every Qt build
// (the Windows kit has only Core, Gui, Widgets, PrintSupport and Test).
template <class Work> QFuture<std::invoke_result_t<Work>> runInPool(Work work) {
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    searchPool().start([promise, work]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace

KeyNumberResult SearchRunner::searchKeyNumbers(const JudgedSeason& season,
                                               const KeyNumberOptions& options) {
    return SearchKeyNumbers(season.context(), options);
}

KeptNumbersResult SearchRunner::searchKeepingNumbers(const JudgedSeason& season,
                                                     const std::vector<TPaarungMatrix>& tables,
                                                     const KeyNumberOptions& options) {
    return SearchKeepingNumbers(season.context(), tables, options);
}

void SearchRunner::start(SearchRequest request) {
    if (m_watcher.isRunning()) {
        // The running search stops soon; this one starts when it has.
        m_cancel->store(true);
        m_waiting = std::move(request);
        return;
    }
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_progress = std::make_shared<Progress>();
    m_shown = {-1, 0};
    m_running = true;
    m_patience.start();
    m_poll.start();
    emit started();
    m_watcher.setFuture(runInPool([search = m_search, cancel = m_cancel, progress = m_progress,
                                   request = std::move(request)]() {
        KeyNumberOptions options;
        options.drawSeed = request.drawSeed;
        options.countLimit = request.countLimit;
        options.cancel = cancel.get();
        options.timeLimit = request.timeLimit;
        options.finish = &progress->finish;
        options.progress = [progress](const KeyNumberProgress& reached) {
            progress->bestCost.store(reached.bestCost.value_or(-1));
            progress->lowerBound.store(reached.lowerBound);
        };
        const auto begin = std::chrono::steady_clock::now();
        SearchReply reply;
        // The grounds' capacities are searched as wishes, as the companion does; the plan is
        // judged here once, and the reply carries it to those who read the result.
        reply.season = std::make_shared<const JudgedSeason>(request.plan, request.tables);
        if (request.keepNumbers) {
            KeptNumbersResult kept = searchKeepingNumbers(*reply.season, request.tables, options);
            reply.result = std::move(kept.search);
            reply.changed = std::move(kept.changed);
        } else {
            reply.result = search(*reply.season, options);
        }
        reply.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (cancel->load())
            reply.result.status = KeyNumberResult::Status::Cancelled;
        reply.request = request;
        return reply;
    }));
}

void SearchRunner::cancel() {
    m_waiting.reset();
    if (m_cancel)
        m_cancel->store(true);
}

void SearchRunner::collect() {
    const SearchReply reply = m_watcher.result();
    if (m_waiting) {
        SearchRequest next = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next));
        return;
    }
    m_running = false;
    m_patience.stop();
    m_poll.stop();
    emit finished(reply);
}
