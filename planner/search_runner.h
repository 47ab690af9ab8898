#pragma once

// Runs the key-number search off the interface thread, on a thread pool of the searches'
// own (not Qt's global one, which painting needs), so that the window stays responsive.
// One search at a time: a new one cancels the one that runs, whose result is then dropped.
// A search that takes longer than a moment says so (`takingLong`), so that the window can
// offer to cancel it, and tells what it has reached (`progressed`): the best cost found and
// the bound proven. It ends after its time limit, or when told to (`finishWithBest`), with
// the best numbers found by then.

#include "pairing/matrix.h"
#include "season/judged_season.h"
#include "season/keep_numbers.h"
#include "season/key_number_search.h"
#include "season/season_plan.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct SearchRequest {
    paarung::SeasonPlan plan; // sound
    std::vector<paarung::TPaarungMatrix> tables;
    std::optional<std::uint64_t> drawSeed;
    // Among the optimal numbers, those that change the fewest of the plan's (no draw then).
    bool keepNumbers = false;
    std::uint64_t countLimit = 10000;
    // The companion's limit: no window searches for ever.
    std::optional<std::chrono::milliseconds> timeLimit = paarung::kDefaultSearchLimit;
    quint64 revision = 0; // of the document the plan came from
};

struct SearchReply {
    SearchRequest request;
    // The request's plan as searched, judged once by the search: the wish indices of the
    // result are those of its plan() (the grounds' capacities past the plan's own), the team
    // indices those of its context().
    std::shared_ptr<const paarung::JudgedSeason> season;
    paarung::KeyNumberResult result;
    // With keepNumbers and solved: the team indices whose number changes.
    std::vector<int> changed;
    double seconds = 0;
};

class SearchRunner : public QObject {
    Q_OBJECT
public:
    // The search itself; tests put a slow or scripted one in its place.
    using SearchFunction = std::function<paarung::KeyNumberResult(
        const paarung::JudgedSeason&, const paarung::KeyNumberOptions&)>;

    explicit SearchRunner(QObject* parent = nullptr);
    SearchRunner(SearchFunction search, QObject* parent = nullptr);
    ~SearchRunner() override;

    // The real search: SearchKeyNumbers on the season's context.
    static paarung::KeyNumberResult searchKeyNumbers(const paarung::JudgedSeason& season,
                                                     const paarung::KeyNumberOptions& options);

    // The real search that keeps what it can of the plan's numbers: SearchKeepingNumbers;
    // `tables` are those the season was made of.
    static paarung::KeptNumbersResult
    searchKeepingNumbers(const paarung::JudgedSeason& season,
                         const std::vector<paarung::TPaarungMatrix>& tables,
                         const paarung::KeyNumberOptions& options);

    // Judges the request's plan (the reply's `season`) and runs its search on a thread of the
    // pool: the runner's search function, or with keepNumbers searchKeepingNumbers.
    void start(SearchRequest request);
    // Stops the running search; `finished` then reports it as cancelled.
    void cancel();
    // Ends the running search as when its time is up: `finished` then reports the best
    // numbers it has found, not proven optimal unless they are.
    void finishWithBest();
    bool isRunning() const { return m_running; }
    // What the running search has reached: the cost of the best numbers found (none before
    // it has some) and the bound below which no numbers cost.
    std::optional<int> bestCost() const;
    int lowerBound() const;
    // How long a search may take before `takingLong`; 300 ms unless set.
    void setPatience(int milliseconds) { m_patience.setInterval(milliseconds); }

signals:
    void started();
    void takingLong();
    // bestCost or lowerBound changed; looked at some four times a second.
    void progressed();
    void finished(const SearchReply& reply);

private:
    void collect();

    SearchFunction m_search;
    QFutureWatcher<SearchReply> m_watcher;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    // Written by the search's thread, read by this one.
    struct Progress {
        std::atomic<int> bestCost{-1};
        std::atomic<int> lowerBound{0};
        std::atomic<bool> finish{false};
    };
    std::shared_ptr<Progress> m_progress;
    QTimer m_poll;
    std::pair<int, int> m_shown{-1, 0};     // the progress last reported
    std::optional<SearchRequest> m_waiting; // started while another one still ends
    QTimer m_patience;
    bool m_running = false;
};

Q_DECLARE_METATYPE(SearchReply)
