// A ground's capacity in the planner: "Zuteilen" meets it as the companion does, a clash
// that involves it names the ground ("Platz …") on the page and in the wish list, and the
// home/away grid marks the home games that overfill a ground and groups the teams by ground,
// club or league.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/pattern_grid_model.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "publish/print/qt_text.h"
#include "season/ground_wishes.h"
#include "season/judged_season.h"
#include "season/season_context.h"
#include "season/wish_verdicts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>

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

// Two leagues of four teams on the same dates, with clubs; "Am Wäldchen" (capacity 2) is the
// ground of three teams of league A and of FC Nord II, "Südkampfbahn" (capacity 1) of the
// SV Süd teams. Every team has a number: on the first date three teams of Am Wäldchen are at
// home, on the others two; both SV Süd teams on the second.
const char* kClubPlan = R"({
  "format": 1,
  "name": "Vereine",
  "grounds": [{"name": "Am Wäldchen", "capacity": 2}, {"name": "Südkampfbahn"}],
  "leagues": [
    {"name": "A", "table": "original", "scheme": "einfach",
     "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
     "numbers": {"FC Nord": 1, "SV Süd": 2, "TuS West": 3, "SC Ost": 4},
     "teams": [{"name": "FC Nord", "club": "FC Nord", "ground": "Am Wäldchen"},
               {"name": "SV Süd", "club": "SV Süd", "ground": "Südkampfbahn"},
               {"name": "TuS West", "club": "TuS West", "ground": "Am Wäldchen"},
               {"name": "SC Ost", "club": "SC Ost", "ground": "Am Wäldchen"}]},
    {"name": "B", "table": "original", "scheme": "einfach",
     "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
     "numbers": {"SC Ost II": 1, "FC Nord II": 4, "SV Süd II": 2, "Eintracht": 3},
     "teams": [{"name": "SC Ost II", "club": "SC Ost"},
               {"name": "FC Nord II", "club": "FC Nord", "ground": "Am Wäldchen"},
               {"name": "SV Süd II", "club": "SV Süd", "ground": "Südkampfbahn"},
               "Eintracht"]}
  ]
})";

PatternGridModel& gridOf(const RunningPlanner& planner) {
    return *qobject_cast<PatternGridModel*>(
        planner.find<QTableView>(QStringLiteral("patternView"))->model());
}

// The teams in the grid's order.
QStringList rowOrder(const RunningPlanner& planner) {
    const PatternGridModel& grid = gridOf(planner);
    QStringList teams;
    for (const League& league : planner.window->document().plan().leagues)
        for (const PlanTeam& team : league.teams)
            teams.append(qtText(team.name));
    std::sort(teams.begin(), teams.end(), [&](const QString& a, const QString& b) {
        return grid.rowOfTeam(a) < grid.rowOfTeam(b);
    });
    return teams;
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

    // Exactly the home games on a ground beyond its capacity are red: Am Wäldchen holds two,
    // so a date with three of its teams at home marks those three, and one with two none.
    void theGridMarksTheHomeGamesThatOverfillAGround() {
        RunningPlanner planner;
        open(planner, kClubPlan);
        press(Qt::Key_6, Qt::ControlModifier);
        const PatternGridModel& grid = gridOf(planner);
        const QStringList onTheGround{"FC Nord", "TuS West", "SC Ost", "FC Nord II"};
        const QStringList onSuedkampfbahn{"SV Süd", "SV Süd II"};
        int overfilled = 0;
        int full = 0;
        for (int column = 0; column < grid.columnCount(); ++column) {
            QList<int> homes;
            for (const QString& team : onTheGround)
                if (grid.index(grid.rowOfTeam(team), column).data() == QStringLiteral("H"))
                    homes.append(grid.rowOfTeam(team));
            QList<int> suedHomes;
            for (const QString& team : onSuedkampfbahn)
                if (grid.index(grid.rowOfTeam(team), column).data() == QStringLiteral("H"))
                    suedHomes.append(grid.rowOfTeam(team));
            overfilled += homes.size() > 2;
            full += homes.size() == 2;
            for (int row = 0; row < grid.rowCount(); ++row) {
                const QModelIndex cell = grid.index(row, column);
                const bool expected = (homes.contains(row) && homes.size() > 2) ||
                                      (suedHomes.contains(row) && suedHomes.size() > 1);
                QVERIFY2(cell.data(PatternGridModel::VenueClashRole).toBool() == expected,
                         qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
                if (expected && homes.contains(row))
                    QVERIFY2(
                        cell.data(Qt::ToolTipRole)
                            .toString()
                            .endsWith(QStringLiteral(
                                          "\nPlatz Am Wäldchen überbelegt: %1 Heimspiele an diesem "
                                          "Termin, Kapazität 2.")
                                          .arg(homes.size())),
                        qPrintable(cell.data(Qt::ToolTipRole).toString()));
            }
        }
        // The numbers give both kinds of date.
        QVERIFY(overfilled > 0);
        QVERIFY(full > 0);
    }

    // "Gruppieren nach" (Alt+G, then the arrow keys) puts the teams of one ground, one club or
    // one league together, the group's name before each of its teams.
    void theGridGroupsTheTeamsByGroundClubOrLeague() {
        RunningPlanner planner;
        open(planner, kClubPlan);
        press(Qt::Key_6, Qt::ControlModifier);
        press(Qt::Key_G, Qt::AltModifier);
        auto* box = planner.find<QComboBox>(QStringLiteral("groupingBox"));
        QCOMPARE(focused(), box);
        QCOMPARE(box->currentText(), QStringLiteral("Platz"));
        const PatternGridModel& grid = gridOf(planner);
        QCOMPARE(rowOrder(planner), QStringList({"FC Nord", "TuS West", "SC Ost", "FC Nord II",
                                                 "SV Süd", "SV Süd II", "SC Ost II", "Eintracht"}));
        const int nordII = grid.rowOfTeam(QStringLiteral("FC Nord II"));
        QCOMPARE(grid.headerData(nordII, Qt::Vertical).toString(),
                 QStringLiteral("Am Wäldchen ▸ FC Nord II · B · 4"));
        QVERIFY(grid.headerData(nordII, Qt::Vertical, PatternGridModel::GroupEdgeRole).toBool());

        press(Qt::Key_Down);
        QCOMPARE(grid.grouping(), PatternGridModel::Grouping::Club);
        QCOMPARE(rowOrder(planner), QStringList({"FC Nord", "FC Nord II", "SV Süd", "SV Süd II",
                                                 "TuS West", "SC Ost", "SC Ost II", "Eintracht"}));
        const int nord = grid.rowOfTeam(QStringLiteral("FC Nord"));
        QCOMPARE(grid.headerData(nord, Qt::Vertical, PatternGridModel::GroupNameRole).toString(),
                 QStringLiteral("FC Nord"));
        QCOMPARE(grid.headerData(nord + 1, Qt::Vertical).toString(),
                 QStringLiteral("FC Nord ▸ FC Nord II · B · 4"));
        QVERIFY(grid.headerData(nord + 1, Qt::Vertical, PatternGridModel::GroupEdgeRole).toBool());
        QVERIFY(!grid.headerData(nord, Qt::Vertical, PatternGridModel::GroupEdgeRole).toBool());
        // A team without a club stands on its own.
        QCOMPARE(grid.headerData(grid.rowOfTeam(QStringLiteral("Eintracht")), Qt::Vertical,
                                 PatternGridModel::GroupRole)
                     .toInt(),
                 -1);

        press(Qt::Key_Down);
        QCOMPARE(rowOrder(planner),
                 QStringList({"FC Nord", "SV Süd", "TuS West", "SC Ost", "SC Ost II", "FC Nord II",
                              "SV Süd II", "Eintracht"}));
        QCOMPARE(grid.headerData(0, Qt::Vertical).toString(), QStringLiteral("FC Nord · A · 1"));
        QVERIFY(grid.headerData(3, Qt::Vertical, PatternGridModel::GroupEdgeRole).toBool());
    }
};

QTEST_MAIN(PlannerGroundsTest)
#include "tst_planner_grounds.moc"
