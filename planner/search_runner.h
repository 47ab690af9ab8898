#pragma once

// Runs the key-number search off the interface thread, on a thread pool of the searches'
// own (not Qt's global one, which painting needs), so that the window stays responsive.
// One search at a time: a new one cancels the one that runs, whose result is then dropped.
// A search that takes longer than a moment says so (`takingLong`), so that the window can
// offer to cancel it.

#include "pairing/matrix.h"
#include "season/key_number_search.h"
#include "season/season_plan.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct SearchRequest {
    paarung::SeasonPlan plan; // sound
    std::vector<paarung::TPaarungMatrix> tables;
    std::optional<std::uint64_t> drawSeed;
    std::uint64_t countLimit = 10000;
    quint64 revision = 0; // of the document the plan came from
};

struct SearchReply {
    SearchRequest request;
    paarung::KeyNumberResult result;
    double seconds = 0;
};

class SearchRunner : public QObject {
    Q_OBJECT
public:
    // The search itself; tests put a slow or scripted one in its place.
    using SearchFunction = std::function<paarung::KeyNumberResult(
        const paarung::SeasonPlan&, const std::vector<paarung::TPaarungMatrix>&,
        const paarung::KeyNumberOptions&)>;

    explicit SearchRunner(QObject* parent = nullptr);
    SearchRunner(SearchFunction search, QObject* parent = nullptr);
    ~SearchRunner() override;

    // The real search: SearchKeyNumbers on the plan's context.
    static paarung::KeyNumberResult
    searchKeyNumbers(const paarung::SeasonPlan& plan,
                     const std::vector<paarung::TPaarungMatrix>& tables,
                     const paarung::KeyNumberOptions& options);

    void start(SearchRequest request);
    // Stops the running search; `finished` then reports it as cancelled.
    void cancel();
    bool isRunning() const { return m_running; }
    // How long a search may take before `takingLong`; 300 ms unless set.
    void setPatience(int milliseconds) { m_patience.setInterval(milliseconds); }

signals:
    void started();
    void takingLong();
    void finished(const SearchReply& reply);

private:
    void collect();

    SearchFunction m_search;
    QFutureWatcher<SearchReply> m_watcher;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::optional<SearchRequest> m_waiting; // started while another one still ends
    QTimer m_patience;
    bool m_running = false;
};

Q_DECLARE_METATYPE(SearchReply)
