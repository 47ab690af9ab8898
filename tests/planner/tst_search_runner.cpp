// The search off the interface thread: the window goes on while it runs, a long search says
// so and can be cancelled, and a new search replaces one that runs.

#include "planner_fixture.h"

#include "pairing/original_tables.h"
#include "planner/search_runner.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace paarung;

namespace {

// A search that runs until it is cancelled, and says when it began.
struct EndlessSearch {
    std::shared_ptr<std::atomic<int>> begun = std::make_shared<std::atomic<int>>(0);

    KeyNumberResult operator()(const JudgedSeason&, const KeyNumberOptions& options) const {
        ++*begun;
        while (!options.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return {};
    }
};

// A search that reports a best cost of 12 and a bound of 9 and runs until it is told to
// finish, then answers with them.
KeyNumberResult searchUntilFinished(const JudgedSeason&, const KeyNumberOptions& options) {
    options.progress({12, 9});
    while (!options.finish->load() && !options.cancel->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    KeyNumberResult result;
    result.status = KeyNumberResult::Status::Solved;
    result.cost = 12;
    result.lowerBound = 9;
    result.proven = false;
    return result;
}

SearchRequest exampleRequest(quint64 revision = 1) {
    SearchRequest request;
    request.plan = examplePlan();
    request.tables.assign(2, {});
    request.revision = revision;
    return request;
}

} // namespace

class SearchRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<SearchReply>(); }

    void theRealSearchAnswersThroughTheEventLoop() {
        SearchRunner runner;
        QSignalSpy finished(&runner, &SearchRunner::finished);
        SearchRequest request = exampleRequest(7);
        request.tables = std::vector<TPaarungMatrix>(2, OriginalTables);
        runner.start(request);
        QVERIFY(runner.isRunning());
        QVERIFY(finished.wait(20000));
        const SearchReply reply = finished.first().first().value<SearchReply>();
        QCOMPARE(reply.request.revision, quint64(7));
        QCOMPARE(reply.result.status, KeyNumberResult::Status::Solved);
        QCOMPARE(reply.result.numbers.size(), std::size_t(7));
        QVERIFY(!runner.isRunning());
    }

    void aLongSearchSaysSoAndStopsWhenCancelled() {
        EndlessSearch search;
        SearchRunner runner(search);
        runner.setPatience(50);
        QSignalSpy takingLong(&runner, &SearchRunner::takingLong);
        QSignalSpy finished(&runner, &SearchRunner::finished);
        runner.start(exampleRequest());
        // The event loop goes on while the search runs.
        QVERIFY(takingLong.wait(5000));
        QCOMPARE(finished.count(), 0);
        runner.cancel();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().value<SearchReply>().result.status,
                 KeyNumberResult::Status::Cancelled);
    }

    void showsProgressAndFinishesWithTheBestFound() {
        SearchRunner runner(&searchUntilFinished);
        QSignalSpy progressed(&runner, &SearchRunner::progressed);
        QSignalSpy finished(&runner, &SearchRunner::finished);
        QVERIFY(!runner.bestCost());
        runner.start(exampleRequest());
        QVERIFY(progressed.wait(5000));
        QCOMPARE(runner.bestCost(), std::optional<int>(12));
        QCOMPARE(runner.lowerBound(), 9);
        runner.finishWithBest();
        QVERIFY(finished.wait(5000));
        const SearchReply reply = finished.first().first().value<SearchReply>();
        QCOMPARE(reply.result.status, KeyNumberResult::Status::Solved);
        QVERIFY(!reply.result.proven);
        QVERIFY(!runner.bestCost()); // nothing runs any more
    }

    void theRealSearchEndsAtItsTimeLimit() {
        SearchRunner runner;
        QSignalSpy finished(&runner, &SearchRunner::finished);
        SearchRequest request = exampleRequest();
        request.tables = std::vector<TPaarungMatrix>(2, OriginalTables);
        request.timeLimit = std::chrono::milliseconds(0);
        runner.start(request);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().value<SearchReply>().result.status,
                 KeyNumberResult::Status::TimedOut);
    }

    void aNewSearchReplacesTheOneThatRuns() {
        EndlessSearch search;
        SearchRunner runner(search);
        QSignalSpy finished(&runner, &SearchRunner::finished);
        runner.start(exampleRequest(1));
        QTRY_COMPARE(search.begun->load(), 1);
        runner.start(exampleRequest(2));
        QTRY_COMPARE(search.begun->load(), 2);
        runner.cancel();
        QVERIFY(finished.wait(5000));
        QTest::qWait(50);
        // Only the second search reports; the first one's result was dropped.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<SearchReply>().request.revision, quint64(2));
    }

    void aRunnerThatGoesAwayStopsItsSearch() {
        EndlessSearch search;
        {
            SearchRunner runner(search);
            runner.start(exampleRequest());
            QTRY_COMPARE(search.begun->load(), 1);
        } // must not hang or crash
        QCOMPARE(search.begun->load(), 1);
    }
};

QTEST_MAIN(SearchRunnerTest)
#include "tst_search_runner.moc"
