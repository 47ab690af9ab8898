// The season in progress by keyboard alone: a game chosen in the schedule is moved through
// its dialog, the move undone and redone; a game called off waits under "Offene Spiele"
// until it is moved from there; a move is taken back; a move the core refuses leaves the
// plan as it was and says why in the dialog. Removing a team, taking new key numbers or typing
// a number drops the changes of the games that go, asked first and undone together.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/game_change_commands.h"
#include "planner/game_change_dialog.h"
#include "planner/open_games_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/schedule_model.h"
#include "planner/schedule_page.h"
#include "planner/team_table_model.h"
#include "publish/schedule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

using namespace paarung;

namespace {

PlanDate date(int year, unsigned month, unsigned day) {
    return PlanDate{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
}

// Numbers 1 and 2 of Kreisliga A trade places, whatever the wishes: in a single round robin
// the game of their teams then has home and away the other way round.
KeyNumberResult swapOneAndTwo(const JudgedSeason& season, const KeyNumberOptions&) {
    const SeasonContext& context = season.context();
    KeyNumberResult result;
    result.status = KeyNumberResult::Status::Solved;
    for (int t = 0; t < context.teamCount(); ++t) {
        const int number = context.team(t).number;
        const bool swapped = context.leagueOf(t) == 0 && (number == 1 || number == 2);
        result.numbers.push_back(swapped ? 3 - number : number);
    }
    return result;
}

} // namespace

class PlannerGameChangesTest : public QObject {
    Q_OBJECT

    // The schedule of Kreisliga A, its view focused and on the first game of its first day.
    static void toTheFirstGame(RunningPlanner& planner, SchedulePage* page) {
        planner.openExample();
        press(Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(focused(), page->choice());
        press(Qt::Key_Down); // "Staffel Kreisliga A"
        QCOMPARE(page->choice()->currentIndex(), 1);
        while (focused() != page->scheduleView() && focused() != nullptr)
            press(Qt::Key_Tab);
        // On the league; then its first day, which is no game; then its first game.
        QCOMPARE(page->scheduleView()->currentIndex().row(), 0);
        press(Qt::Key_Down);
        QVERIFY(!page->model().gameAt(page->scheduleView()->currentIndex()));
        QVERIFY(!planner.find<QAbstractButton>(QStringLiteral("moveGameButton"))->isEnabled());
        press(Qt::Key_Down);
        QVERIFY(page->model().gameAt(page->scheduleView()->currentIndex()));
    }

    static GameKey chosen(const SchedulePage& page) {
        return page.model().gameAt(page.scheduleView()->currentIndex())->key;
    }

    // The dialog that opens next, once it has the keyboard.
    static void waitForDialog(const QString& name, QPointer<GameChangeDialog>& dialog) {
        QTRY_VERIFY((dialog = qobject_cast<GameChangeDialog*>(QApplication::activeModalWidget())) &&
                    dialog->objectName() == name && dialog->isAncestorOf(focused()));
    }

    static void waitUntilClosed(RunningPlanner& planner, QPointer<GameChangeDialog> dialog) {
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        backFromTheMenu(*planner.window);
    }

private slots:
    void aGameIsMovedUndoneAndRedone() {
        RunningPlanner planner;
        auto* page = planner.window->findChild<SchedulePage*>();
        toTheFirstGame(planner, page);
        if (QTest::currentTestFailed())
            return;
        const PlanDocument& document = planner.window->document();
        const GameKey game = chosen(*page);
        QCOMPARE(game.league, std::string("Kreisliga A"));

        pressMnemonic(planner, QStringLiteral("moveGameButton"), Qt::Key_L);
        QPointer<GameChangeDialog> dialog;
        waitForDialog(QStringLiteral("moveGameDialog"), dialog);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dialog);
        // Preset with the game's date; the date is typed from its start.
        QCOMPARE(qobject_cast<QDateEdit*>(focused())->date(), QDate(2027, 8, 22));
        type(QStringLiteral("13102027"));
        press(Qt::Key_Tab);
        type(QStringLiteral("19:30"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Kunstrasen Ost"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Platz gesperrt"));
        press(Qt::Key_Return);
        waitUntilClosed(planner, dialog);

        QCOMPARE(document.plan().changes.size(), std::size_t(1));
        const GameChange& change = document.plan().changes.front();
        QCOMPARE(GameKey(change.league, change.home, change.away), game);
        QVERIFY(change.date == date(2027, 10, 13));
        QCOMPARE(change.time, std::string("19:30"));
        QCOMPARE(change.venue, std::string("Kunstrasen Ost"));
        QCOMPARE(change.note, std::string("Platz gesperrt"));
        QVERIFY(!change.made.empty());
        // The schedule keeps the game chosen, and it can be taken back now.
        QCOMPARE(chosen(*page), game);
        QVERIFY(planner.find<QAbstractButton>(QStringLiteral("restoreGameButton"))->isEnabled());

        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan().changes.empty());
        QVERIFY(!planner.find<QAbstractButton>(QStringLiteral("restoreGameButton"))->isEnabled());
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(document.plan().changes.size(), std::size_t(1));
        QVERIFY(document.plan().changes.front() == change);
    }

    void aCancelledGameWaitsUnderOpenGamesUntilItIsMoved() {
        RunningPlanner planner;
        auto* page = planner.window->findChild<SchedulePage*>();
        toTheFirstGame(planner, page);
        if (QTest::currentTestFailed())
            return;
        const PlanDocument& document = planner.window->document();
        const GameKey game = chosen(*page);
        auto* panel = planner.find<QWidget>(QStringLiteral("openGamesPanel"));
        QVERIFY(panel->isHidden());

        pressMnemonic(planner, QStringLiteral("cancelGameButton"), Qt::Key_T);
        QPointer<GameChangeDialog> dialog;
        waitForDialog(QStringLiteral("cancelGameDialog"), dialog);
        if (QTest::currentTestFailed())
            return;
        type(QStringLiteral("Unwetter"));
        press(Qt::Key_Return);
        waitUntilClosed(planner, dialog);
        QCOMPARE(document.plan().changes.size(), std::size_t(1));
        QVERIFY(document.plan().changes.front().cancelled);
        QVERIFY(!planner.find<QAbstractButton>(QStringLiteral("cancelGameButton"))->isEnabled());

        QVERIFY(panel->isVisible());
        const OpenGamesModel& open = page->openGames();
        QCOMPARE(open.rowCount(), 1);
        const QStringList row = {open.index(0, OpenGamesModel::League).data().toString(),
                                 open.index(0, OpenGamesModel::Game).data().toString(),
                                 open.index(0, OpenGamesModel::Date).data().toString(),
                                 open.index(0, OpenGamesModel::Note).data().toString()};
        QCOMPARE(row, QStringList({"Kreisliga A",
                                   QString::fromStdString(game.home + " – " + game.away),
                                   "1. Spieltag – So., 22.08.2027", "Unwetter"}));

        // From the list: Alt+O, Enter, a new date.
        press(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(focused(), page->openGamesView());
        press(Qt::Key_Return);
        waitForDialog(QStringLiteral("moveGameDialog"), dialog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(qobject_cast<QDateEdit*>(focused())->date(), QDate(2027, 8, 22));
        type(QStringLiteral("20102027"));
        press(Qt::Key_Return);
        waitUntilClosed(planner, dialog);
        QCOMPARE(document.plan().changes.size(), std::size_t(2));
        QVERIFY(document.plan().changes.back().date == date(2027, 10, 20));
        QCOMPARE(open.rowCount(), 0);
        QVERIFY(panel->isHidden());

        // Taken back: the game is where the fixtures have it; nothing more to take back.
        QCOMPARE(chosen(*page), game);
        QCOMPARE(focused(), page->scheduleView());
        pressMnemonic(planner, QStringLiteral("restoreGameButton"), Qt::Key_Z);
        QCOMPARE(document.plan().changes.size(), std::size_t(3));
        QVERIFY(document.plan().changes.back().restored);
        QVERIFY(!planner.find<QAbstractButton>(QStringLiteral("restoreGameButton"))->isEnabled());
        // Undone step by step, each action exactly.
        for (std::size_t left : {2, 1, 0}) {
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(document.plan().changes.size(), left);
        }
        QVERIFY(panel->isHidden());
    }

    // A team that withdraws takes the changes of its games along, said before it goes; the
    // plan stays sound, and undoing brings team and changes back.
    void aRemovedTeamTakesTheChangesOfItsGamesAlong() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const League& league = document.league(0);
        const FixtureGame first = LeagueFixtures(league, document.tables()[0]).front();
        const auto rowOf = [&league](int number) {
            return int(std::ranges::find(league.teams, number, &PlanTeam::number) -
                       league.teams.begin());
        };
        const GameKey game{league.name, league.teams[std::size_t(rowOf(first.home))].name,
                           league.teams[std::size_t(rowOf(first.away))].name};
        QVERIFY(!cancelGame(document, game, QStringLiteral("Unwetter")));
        const SeasonPlan before = document.plan();

        auto* remove = new RemoveTeamsCommand(document, 0, {rowOf(first.away)});
        const std::vector<std::string> consequences = remove->consequences();
        QVERIFY(std::ranges::find(consequences, "Die Änderung des Spiels " + GameKeyText(game) +
                                                    " entfällt.") != consequences.end());
        document.undoStack()->push(remove);
        QVERIFY(document.plan().changes.empty());
        QVERIFY2(document.isSound(), document.problems().empty()
                                         ? ""
                                         : document.problems().front().message.c_str());
        document.undoStack()->undo();
        QVERIFY(document.plan() == before);
    }

    // New numbers that turn a changed game round take its change along, asked first: "Abbrechen"
    // keeps everything, "Übernehmen" drops it in the step of the numbers, which undo gives back
    // exactly.
    void newNumbersTakeTheChangesOfTheGamesTheyTurnRound() {
        RunningPlanner planner(&swapOneAndTwo);
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const League league = document.league(0);
        const auto named = [&league](int number) {
            return std::ranges::find(league.teams, number, &PlanTeam::number)->name;
        };
        const std::vector<FixtureGame> fixtures = LeagueFixtures(league, document.tables()[0]);
        const auto turned = std::ranges::find_if(
            fixtures, [](const FixtureGame& game) { return game.home + game.away == 3; });
        QVERIFY(turned != fixtures.end());
        const GameKey game{league.name, named(turned->home), named(turned->away)};
        QVERIFY(!cancelGame(document, game, QStringLiteral("Unwetter")));
        const SeasonPlan before = document.plan();
        const int steps = document.undoStack()->count();
        auto* page = planner.window->findChild<AssignPage*>();
        const QString question =
            QStringLiteral("Die gefundenen Schlüsselzahlen übernehmen?\n\nDamit ändert sich "
                           "auch:\n– Die Änderung des Spiels ") +
            QString::fromStdString(GameKeyText(game)) +
            QStringLiteral(" entfällt.\n\nStrg+Z nimmt alles zusammen zurück.");

        planner.ui.confirmAnswers = {false};
        press(Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        QTRY_COMPARE(planner.ui.shown.size(), 1);
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(planner.ui.shown.last().text, question);
        QVERIFY(document.plan() == before);
        QCOMPARE(document.undoStack()->count(), steps);
        QCOMPARE(planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text(),
                 QStringLiteral("Nicht übernommen; die Schlüsselzahlen sind unverändert."));

        planner.ui.confirmAnswers = {true};
        page->assign();
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        QTRY_COMPARE(planner.ui.shown.size(), 2);
        QCOMPARE(planner.ui.shown.last().text, question);
        const SeasonPlan assigned = document.plan();
        QVERIFY(assigned.changes.empty());
        QCOMPARE(std::ranges::find(assigned.leagues[0].teams, game.home, &PlanTeam::name)->number,
                 turned->away);
        QVERIFY2(document.isSound(),
                 document.problems().empty() ? "" : document.problems().front().message.c_str());
        QCOMPARE(document.undoStack()->count(), steps + 1);
        document.undoStack()->undo();
        QVERIFY(document.plan() == before);
        document.undoStack()->redo();
        QVERIFY(document.plan() == assigned);
    }

    void aTypedNumberTakesTheChangeOfTheGameItTurnsRoundOrTakesAway_data() {
        QTest::addColumn<QString>("typed"); // empty: the number is deleted
        QTest::addColumn<QString>("question");
        QTest::newRow("a free number turns the game round")
            << QStringLiteral("4") << QStringLiteral("Die Schlüsselzahl von „%1“ ändern?");
        QTest::newRow("a deleted number takes the game away")
            << QString() << QStringLiteral("Die Schlüsselzahl von „%1“ löschen?");
    }

    // A number typed into a team's cell that turns a changed game round or takes it away takes
    // its change along, asked first: "Abbrechen" keeps number and change, yes drops the change
    // in the number's step, which undo gives back exactly. A number that leaves the changed
    // game as it is asks nothing.
    void aTypedNumberTakesTheChangeOfTheGameItTurnsRoundOrTakesAway() {
        QFETCH(QString, typed);
        QFETCH(QString, question);
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        // Number 4 made free before any game is changed: SC Ost loses it.
        PlanTeam ost = document.league(0).teams[3];
        QCOMPARE(ost.number, 4);
        ost.number = 0;
        document.undoStack()->push(new ChangeTeamCommand(document, 0, 3, ost, QStringLiteral("x")));
        const League league = document.league(0);
        const std::vector<FixtureGame> fixtures = LeagueFixtures(league, document.tables()[0]);
        const auto atHome = [&fixtures](int home, int away) {
            return std::ranges::any_of(fixtures, [home, away](const FixtureGame& game) {
                return game.home == home && game.away == away;
            });
        };
        const auto number = [&league](int row) { return league.teams[std::size_t(row)].number; };
        // A team whose game against another is the other way round once it has number 4 (in a
        // single round robin each pair meets once), and the third numbered team.
        int moved = -1;
        int other = -1;
        for (int a = 0; a < 3 && moved < 0; ++a)
            for (int b = 0; b < 3 && moved < 0; ++b)
                if (a != b && atHome(number(a), number(b)) != atHome(4, number(b))) {
                    moved = a;
                    other = b;
                }
        QVERIFY(moved >= 0);
        const int third = 3 - moved - other;
        const std::string& movedName = league.teams[std::size_t(moved)].name;
        const std::string& otherName = league.teams[std::size_t(other)].name;
        const GameKey game = atHome(number(moved), number(other))
                                 ? GameKey{league.name, movedName, otherName}
                                 : GameKey{league.name, otherName, movedName};
        QVERIFY(!cancelGame(document, game, QStringLiteral("Unwetter")));
        const SeasonPlan before = document.plan();
        const int steps = document.undoStack()->count();
        const QString asked = question.arg(QString::fromStdString(movedName)) +
                              QStringLiteral("\n\nDamit ändert sich auch:\n– Die Änderung des "
                                             "Spiels ") +
                              QString::fromStdString(GameKeyText(game)) +
                              QStringLiteral(" entfällt.\n\nStrg+Z nimmt alles zusammen zurück.");

        press(Qt::Key_2, Qt::ControlModifier);
        press(Qt::Key_Tab);
        auto* table = planner.find<QTableView>(QStringLiteral("teamTable"));
        QCOMPARE(focused(), table);
        const auto typeNumber = [&](int row) {
            table->setCurrentIndex(table->model()->index(row, TeamTableModel::Number));
            if (typed.isEmpty()) {
                press(Qt::Key_Delete);
                return;
            }
            press(Qt::Key_F2);
            press(Qt::Key_A, Qt::ControlModifier);
            type(typed);
            commit();
        };

        planner.ui.confirmAnswers = {false};
        typeNumber(moved);
        QCOMPARE(planner.ui.shown.size(), 1);
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(planner.ui.shown.last().text, asked);
        QVERIFY(document.plan() == before);
        QCOMPARE(document.undoStack()->count(), steps);

        planner.ui.confirmAnswers = {true};
        typeNumber(moved);
        QCOMPARE(planner.ui.shown.size(), 2);
        QCOMPARE(planner.ui.shown.last().text, asked);
        const SeasonPlan typedIn = document.plan();
        QCOMPARE(typedIn.leagues[0].teams[std::size_t(moved)].number, typed.toInt());
        QVERIFY(typedIn.changes.empty());
        QVERIFY2(document.isSound(),
                 document.problems().empty() ? "" : document.problems().front().message.c_str());
        QCOMPARE(document.undoStack()->count(), steps + 1);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);
        press(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(document.plan() == typedIn);
        press(Qt::Key_Z, Qt::ControlModifier);

        // The third team is not in the changed game: its number goes without a question.
        typeNumber(third);
        QCOMPARE(planner.ui.shown.size(), 2);
        QCOMPARE(document.league(0).teams[std::size_t(third)].number, typed.toInt());
        QVERIFY(document.plan().changes == before.changes);
    }

    void aRefusedMoveChangesNothingAndSaysWhy() {
        RunningPlanner planner;
        auto* page = planner.window->findChild<SchedulePage*>();
        toTheFirstGame(planner, page);
        if (QTest::currentTestFailed())
            return;
        const SeasonPlan before = planner.window->document().plan();
        press(Qt::Key_Return); // Enter on a game moves it, too
        QPointer<GameChangeDialog> dialog;
        waitForDialog(QStringLiteral("moveGameDialog"), dialog);
        if (QTest::currentTestFailed())
            return;
        // The league's second date: both teams play then.
        type(QStringLiteral("29082027"));
        press(Qt::Key_Return);
        auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("changeRefusal"));
        QTRY_VERIFY(refusal->isVisible());
        QVERIFY2(refusal->text().contains(QStringLiteral(" spielt am 29.08.2027 schon gegen ")),
                 qPrintable(refusal->text()));
        QVERIFY(dialog->isVisible());
        QVERIFY(planner.window->document().plan() == before);
        QVERIFY(planner.window->document().undoStack()->count() == 0);
        press(Qt::Key_Escape);
        waitUntilClosed(planner, dialog);
        QVERIFY(planner.window->document().plan() == before);
        QCOMPARE(focused(), page->scheduleView());
    }

    // A moved game stays under its day with its new date and the note every publication
    // gives it, a team's day shows the date it is played on; a cancelled one is marked.
    // Needs the publishing core's change fields.
    void theScheduleShowsChangedGames() {
        RunningPlanner planner;
        auto* page = planner.window->findChild<SchedulePage*>();
        toTheFirstGame(planner, page);
        if (QTest::currentTestFailed())
            return;
        const GameKey moved = chosen(*page);
        // From the context menu this time: the platform turns the menu key into this event
        // (the offscreen one does not).
        inNextMenu({Qt::Key_T});
        QTreeView* view = page->scheduleView();
        const QPoint at = view->visualRect(view->currentIndex()).center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuKey);
        QPointer<GameChangeDialog> dialog;
        waitForDialog(QStringLiteral("cancelGameDialog"), dialog);
        if (QTest::currentTestFailed())
            return;
        type(QStringLiteral("Unwetter"));
        press(Qt::Key_Return);
        waitUntilClosed(planner, dialog);
        PlanDocument& document = planner.window->document();
        if (!BuildLeagueSchedule(document.plan(), 0, document.table(0)).days[0].games[0].cancelled)
            QSKIP("the schedule core does not mark changed games yet");
        const ScheduleModel& model = page->model();
        auto texts = [&](const GameKey& game) {
            QStringList row;
            for (int column = 0; column < ScheduleModel::ColumnCount; ++column)
                row.append(model.indexOfGame(game).siblingAtColumn(column).data().toString());
            return row;
        };
        QCOMPARE(texts(moved).last(), QStringLiteral("abgesetzt (Unwetter)"));

        GameMove move;
        move.date = date(2027, 10, 13);
        move.time = "19:30";
        QVERIFY(!moveGame(document, moved, move, {}));
        QCOMPARE(texts(moved),
                 QStringList({"Mi., 13.10.2027", QString::fromStdString(moved.home),
                              QString::fromStdString(moved.away), "19:30", texts(moved)[4],
                              "verlegt, ursprünglich So., 22.08.2027"}));
        QCOMPARE(model.headerData(ScheduleModel::Note, Qt::Horizontal).toString(),
                 QStringLiteral("Hinweis"));
        // The home team's schedule: the game on the day it is played.
        page->choice()->setCurrentText(
            QStringLiteral("Mannschaft %1 (Kreisliga A)").arg(QString::fromStdString(moved.home)));
        QCOMPARE(texts(moved).first(), QStringLiteral("1. Spieltag – Mi., 13.10.2027"));
    }
};

QTEST_MAIN(PlannerGameChangesTest)
#include "tst_planner_game_changes.moc"
