// A ground's capacity in the planner: "Zuteilen" meets it as the companion does, and a clash
// that involves it names the ground ("Platz …") on the page and in the wish list.

#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "season/judged_season.h"
#include "season/wish_verdicts.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace paarung;

namespace {

// Two leagues of four teams on the same dates; "FC Nord" and "FC Nord II" share the ground
// "Am Wäldchen", which holds one home game a date. With `crowded`, all of league A plays
// there too, so that the ground alone can never be kept. `wishes`: the JSON list.
QByteArray groundPlan(const char* wishes, bool crowded = false) {
    const QString ground = QStringLiteral(R"({"name": "%1", "ground": "Am Wäldchen"})");
    const QString leagueA = crowded ? QStringList{ground.arg("FC Nord"), ground.arg("SV Süd"),
                                                  ground.arg("TuS West"), ground.arg("SC Ost")}
                                          .join(", ")
                                    : ground.arg("FC Nord") + R"(, "SV Süd", "TuS West", "SC Ost")";
    return QStringLiteral(R"({
  "format": 1,
  "name": "Plätze",
  "grounds": [{"name": "Am Wäldchen", "capacity": 1}],
  "leagues": [
    {"name": "A", "table": "original", "teams": [%1], "scheme": "einfach",
     "dates": ["2027-08-22", "2027-08-29", "2027-09-05"]},
    {"name": "B", "table": "original", "scheme": "einfach",
     "teams": [%2, "SV Süd II", "TuS West II", "SC Ost II"],
     "dates": ["2027-08-22", "2027-08-29", "2027-09-05"]}
  ],
  "wishes": %3
})")
        .arg(leagueA, ground.arg("FC Nord II"), QString::fromUtf8(wishes))
        .toUtf8();
}

// Both teams of the ground want to be at home on the first date; without the ground, the
// best numbers give them that.
const char* bothAtHomeFirst(bool must) {
    return must ? R"([{"kind": "home", "team": "FC Nord", "dates": ["2027-08-22"]},
                     {"kind": "home", "team": "FC Nord II", "dates": ["2027-08-22"]}])"
                : R"([{"kind": "home", "team": "FC Nord", "dates": ["2027-08-22"], "weight": 10},
                     {"kind": "home", "team": "FC Nord II", "dates": ["2027-08-22"], "weight": 5}])";
}

void open(RunningPlanner& planner, const QByteArray& text) {
    QVERIFY(planner.window->files().openFile(
        planner.writeFile(QStringLiteral("plaetze.saison"), text)));
    planner.settle();
}

// "Schlüsselzahlen zuteilen", until the search is over.
void assign(RunningPlanner& planner) {
    AssignPage* page = planner.window->findChild<AssignPage*>();
    page->assign();
    QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
    planner.settle();
}

} // namespace

class PlannerGroundsTest : public QObject {
    Q_OBJECT

private slots:
    void theNumbersKeepTheGroundsCapacity() {
        RunningPlanner planner;
        open(planner, groundPlan(bothAtHomeFirst(false)));
        assign(planner);
        const PlanDocument& document = planner.window->document();
        const QString result = planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text();
        QVERIFY2(result.startsWith(QStringLiteral("Alle Muss-Wünsche sind erfüllt; 1 weicher "
                                                  "Wunsch nicht erfüllt, Gewicht 5.")),
                 qPrintable(result));

        // The numbers written into the plan meet the ground, judged as the companion does.
        const JudgedSeason season(document.plan(), document.tables());
        QCOMPARE(season.plan().wishes.size(), std::size_t(3));
        const std::vector<int> numbers = season.context().planNumbers();
        QVERIFY(std::find(numbers.begin(), numbers.end(), 0) == numbers.end());
        const std::vector<WishVerdict> verdicts = JudgeWishes(season.context(), numbers);
        QCOMPARE(verdicts[2], WishVerdict::Met);
        QCOMPARE(verdicts[0], WishVerdict::Met); // the heavier wish is kept
    }

    void aClashWithTheGroundNamesIt_data() {
        QTest::addColumn<bool>("crowded");
        // Two musts that the ground cannot hold together; the ground alone too full.
        QTest::newRow("two wishes and the ground") << false;
        QTest::newRow("the ground alone") << true;
    }

    void aClashWithTheGroundNamesIt() {
        QFETCH(bool, crowded);
        RunningPlanner planner;
        open(planner, groundPlan(bothAtHomeFirst(true), crowded));
        const SeasonPlan before = planner.window->document().plan();
        // The look in the background already shows the clash in the wish list.
        auto* listed = planner.find<QLabel>(QStringLiteral("clashLabel"));
        QVERIFY2(listed->text().contains(QStringLiteral("Platz Am Wäldchen")),
                 qPrintable(listed->text()));

        assign(planner);
        const QString result = planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text();
        QVERIFY2(result.contains(QStringLiteral("Platz Am Wäldchen")), qPrintable(result));
        QVERIFY(planner.window->document().plan() == before); // no numbers were written

        auto* soften = planner.find<QPushButton>(QStringLiteral("softenButton"));
        if (crowded) {
            // Only the ground can give way, and the step cannot make it soft.
            QVERIFY(!soften->isVisible());
            QVERIFY2(result.contains(QStringLiteral("Die Kapazität eines Platzes lässt sich hier "
                                                    "nicht weich machen")),
                     qPrintable(result));
        }
        // The list of wishes shows the clash without a row for the ground.
        planner.find<QPushButton>(QStringLiteral("showClashButton"))->click();
        QVERIFY(listed->isVisible());
    }
};

QTEST_MAIN(PlannerGroundsTest)
#include "tst_planner_grounds.moc"
