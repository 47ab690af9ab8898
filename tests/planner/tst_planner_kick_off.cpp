// Kick-off time and venue, driven by keys: a league's on the page "Staffeln", a team's own in
// the table of "Mannschaften", each one step of Ctrl+Z; a time that is none is refused with the
// core's message and the plan keeps its value; the home/away grid names both for every game,
// the host's own before the league's.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/pattern_grid_model.h"
#include "planner/plan_document.h"
#include "planner/team_table_model.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace paarung;

namespace {

const QString kNoTime =
    QStringLiteral("Die Anstoßzeit \"%1\" ist keine Uhrzeit der Form HH:MM (00:00 bis 23:59).");

// Opens the editor of a cell of the focused table with F2, its text selected for typing over it.
void editCell(QTableView& table, int row, int column) {
    table.setCurrentIndex(table.model()->index(row, column));
    QCOMPARE(focused(), &table);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
}

// Alt+ß to the league's kick-off, its text selected for typing over it.
void toLeagueKickOff(const RunningPlanner& planner) {
    press(Qt::Key_ssharp, Qt::AltModifier);
    QCOMPARE(focused(), planner.find<QLineEdit>(QStringLiteral("leagueKickOffEdit")));
    press(Qt::Key_A, Qt::ControlModifier);
}

} // namespace

class PlannerKickOffTest : public QObject {
    Q_OBJECT

private slots:
    void aLeaguesKickOffAndVenueAreEditedAndUndone() {
        RunningPlanner planner;
        planner.openExample();
        const PlanDocument& document = planner.window->document();
        press(Qt::Key_1, Qt::ControlModifier);
        auto* kickOff = planner.find<QLineEdit>(QStringLiteral("leagueKickOffEdit"));

        for (const QString& bad : {QStringLiteral("25:00"), QStringLiteral("abc")}) {
            toLeagueKickOff(planner);
            type(bad);
            press(Qt::Key_Tab);
            QCOMPARE(planner.ui.texts().last(), kNoTime.arg(bad));
            QCOMPARE(document.league(0).time, std::string());
            QCOMPARE(kickOff->text(), QString());
        }
        QCOMPARE(planner.ui.texts().size(), 2);

        toLeagueKickOff(planner);
        type(QStringLiteral("15:00"));
        press(Qt::Key_Tab);
        QCOMPARE(focused(), planner.find<QLineEdit>(QStringLiteral("leagueVenueEdit")));
        type(QStringLiteral("Waldstadion"));
        press(Qt::Key_Tab);
        QCOMPARE(document.league(0).time, std::string("15:00"));
        QCOMPARE(document.league(0).venue, std::string("Waldstadion"));
        QCOMPARE(document.league(1).time, std::string());

        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.league(0).venue, std::string());
        QCOMPARE(document.league(0).time, std::string("15:00"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.league(0).time, std::string());
        QCOMPARE(kickOff->text(), QString());
    }

    // A team's own kick-off wins over the league's in the grid, for its home games alone: an
    // away game has its host's.
    void aTeamsOwnKickOffAndTheGridsTooltips() {
        RunningPlanner planner;
        planner.openExample();
        const PlanDocument& document = planner.window->document();
        press(Qt::Key_1, Qt::ControlModifier);
        toLeagueKickOff(planner);
        type(QStringLiteral("15:00"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Waldstadion"));
        press(Qt::Key_Tab);

        press(Qt::Key_2, Qt::ControlModifier);
        press(Qt::Key_Tab);
        auto* table = planner.find<QTableView>(QStringLiteral("teamTable"));
        QCOMPARE(focused(), table);
        const QModelIndex suedsKickOff = table->model()->index(1, TeamTableModel::KickOff);
        QVERIFY(suedsKickOff.data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("leer: wie die Staffel: 15:00")));
        editCell(*table, 1, TeamTableModel::KickOff);
        type(QStringLiteral("abc"));
        commit();
        QCOMPARE(planner.ui.texts(), QStringList{kNoTime.arg(QStringLiteral("abc"))});
        QCOMPARE(document.league(0).teams[1].time, std::string());
        editCell(*table, 0, TeamTableModel::KickOff);
        type(QStringLiteral("18:30"));
        commit();
        editCell(*table, 0, TeamTableModel::Venue);
        type(QStringLiteral("Nordpark"));
        commit();
        QCOMPARE(document.league(0).teams[0].time, std::string("18:30"));
        QCOMPARE(document.league(0).teams[0].venue, std::string("Nordpark"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.league(0).teams[0].venue, std::string());
        QCOMPARE(document.league(0).teams[0].time, std::string("18:30"));

        press(Qt::Key_6, Qt::ControlModifier);
        const auto& grid = *qobject_cast<PatternGridModel*>(
            planner.find<QTableView>(QStringLiteral("patternView"))->model());
        int hostedByNord = 0;
        int hostedByOthers = 0;
        for (const QString& team : {QStringLiteral("FC Nord"), QStringLiteral("SV Süd")}) {
            const int row = grid.rowOfTeam(team);
            QVERIFY(row >= 0);
            for (int column = 0; column < grid.columnCount(); ++column) {
                const QModelIndex cell = grid.index(row, column);
                if (cell.data() != QStringLiteral("A") && cell.data() != QStringLiteral("H"))
                    continue;
                const QString tip = cell.data(Qt::ToolTipRole).toString();
                const bool atNord = tip.contains(QStringLiteral("\nFC Nord – "));
                (atNord ? hostedByNord : hostedByOthers) += 1;
                QVERIFY2(tip.contains(
                             QStringLiteral("\nAnstoß: %1 Uhr\nSpielort: Waldstadion")
                                 .arg(atNord ? QStringLiteral("18:30") : QStringLiteral("15:00"))),
                         qPrintable(tip));
            }
        }
        QVERIFY(hostedByNord > 0);
        QVERIFY(hostedByOthers > 0);
    }
};

QTEST_MAIN(PlannerKickOffTest)
#include "tst_planner_kick_off.moc"
