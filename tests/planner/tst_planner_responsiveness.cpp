// The window answers while the search runs on a district's plan (six leagues of 16 teams and
// some 440 wishes): every page comes up by its key while the search runs, and "Abbrechen" is
// there and ends it. How long the event loop stands still is measured in bench/, not here: a
// heartbeat timer only reports its longest gap.

#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/wish_watch.h"
#include "season/plan_file.h"
#include "season/random_plans.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// The longest time the event loop did not come round while it ran.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestGap() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

class PlannerResponsivenessTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowAnswersWhileADistrictIsAssigned() {
        std::mt19937 random(22);
        RunningPlanner planner;
        const QString path = planner.file(QStringLiteral("bezirk.saison"));
        QVERIFY(
            paarung::SavePlan(path.toStdString(), testsupport::randomDistrictPlan(random, 6, 436))
                .ok);
        QVERIFY(planner.window->files().openFile(path));
        QVERIFY(planner.window->document().isSound());
        auto* page = planner.find<AssignPage>(QStringLiteral("assignPage"));
        auto* cancel = planner.find<QPushButton>(QStringLiteral("cancelSearchButton"));

        // Right after opening, while the clash watch still looks at the must-wishes.
        Heartbeat heartbeat;
        QTest::keyClick(planner.window.get(), Qt::Key_F5);
        QVERIFY(page->runner().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 5000);
        for (int tab = 0; tab < planner.window->pages()->count(); ++tab) {
            QTest::keyClick(planner.window.get(), Qt::Key(Qt::Key_1 + tab), Qt::ControlModifier);
            QCOMPARE(planner.window->pages()->currentIndex(), tab);
            QTest::qWait(150);
        }
        QTest::keyClick(planner.window.get(), Qt::Key_5, Qt::ControlModifier);
        QVERIFY(page->runner().isRunning());
        QVERIFY(cancel->isVisible());
        // Once the search has numbers, "Abbrechen" asks what to do with them.
        planner.ui.stopSearchAnswers = {StopSearchChoice::Discard};
        QTest::keyClick(planner.window.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        qInfo("longest stall of the event loop: %lld ms", heartbeat.longestGap());
    }
};

QTEST_MAIN(PlannerResponsivenessTest)
#include "tst_planner_responsiveness.moc"
