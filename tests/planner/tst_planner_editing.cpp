// The planner as a district organiser uses it, by keyboard: a date changed on its own, keys
// that clear a cell rather than remove a team, removals that say what else goes with them,
// undo from any field, dates typed digit by digit, new wishes, the pairing editor on the
// league's page, pasting names wherever the focus is on the team page.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/date_list_model.h"
#include "planner/display_texts.h"
#include "planner/editor_launcher.h"
#include "planner/league_page.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/team_table_model.h"
#include "planner/wish_page.h"
#include "planner/wish_table_model.h"
#include "season/league_calendar.h"
#include "season/wish_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace paarung;
using namespace std::chrono;

namespace {

// Gives league `league` of the open plan the calendar rule that its dates follow.
void giveCalendarRule(PlanDocument& document, int league, int interval) {
    League settings = document.league(league);
    ApplyCalendar(settings, LeagueCalendar{settings.dates.front(), interval, {}});
    document.undoStack()->push(new ChangeLeagueCommand(document, league, settings, "x"));
}

} // namespace

class PlannerEditingTest : public QObject {
    Q_OBJECT

private slots:
    void oneDateIsChangedOnItsOwn() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        giveCalendarRule(document, 0, 7);
        press(Qt::Key_1, Qt::ControlModifier);
        // The weekday beside the first date follows the league shown.
        QCOMPARE(planner.find<QLabel>(QStringLiteral("firstDateEditWeekday"))->text(),
                 QStringLiteral("Sonntag"));
        press(Qt::Key_J, Qt::AltModifier);
        auto* dates = planner.find<QTableView>(QStringLiteral("datesTable"));
        QCOMPARE(focused(), dates);
        dates->setCurrentIndex(dates->model()->index(2, DateListModel::Date));
        press(Qt::Key_F2);
        press(Qt::Key_Down); // one day earlier: Sa., 04.09.2027
        commit();
        QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Termin ändern"));
        QCOMPARE(document.league(0).dates[2], PlanDate(year(2027) / 9 / 4));
        QCOMPARE(dates->model()->index(2, DateListModel::Date).data().toString(),
                 longDateText(year(2027) / 9 / 4));
    }

    // The sum-up above the grid follows numbers that change the cells in place.
    void thePatternSummaryFollowsNewNumbers() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        press(Qt::Key_6, Qt::ControlModifier);
        auto* summary = planner.find<QLabel>(QStringLiteral("patternSummary"));
        QVERIFY(summary->text().startsWith(
            QStringLiteral("3 Mannschaften ohne Schlüsselzahl oder ohne Spiele.")));
        document.undoStack()->push(new AssignNumbersCommand(
            document, {{1, {{0, 1}, {1, 2}, {2, 3}}}}, QStringLiteral("Zahlen")));
        QVERIFY2(!summary->text().contains(QStringLiteral("ohne Schlüsselzahl")),
                 qPrintable(summary->text()));
    }

    // The assignment page opens with the focus in "Losnummer", which has nothing to undo.
    void theKeysUndoTheAssignmentRightAfterF5() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const QList<int> before = numbers(document.plan());
        press(Qt::Key_F5);
        AssignPage* page = planner.window->findChild<AssignPage*>();
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        planner.settle();
        QCOMPARE(focused()->objectName(), QStringLiteral("seedEdit"));
        const QList<int> assigned = numbers(document.plan());
        QVERIFY(assigned != before);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(numbers(document.plan()), before);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(numbers(document.plan()), assigned);
        // A field with a change of its own undoes that first.
        const QString seed = qobject_cast<QLineEdit*>(focused())->text();
        type(QStringLiteral("7"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(qobject_cast<QLineEdit*>(focused())->text(), seed);
        QCOMPARE(numbers(document.plan()), assigned);
    }

    // Right after switching to the team page the focus is on the league box.
    void namesArePastedWhereverTheFocusIsOnTheTeamPage() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        press(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(focused()->objectName(), QStringLiteral("teamLeagueChoice"));
        QApplication::clipboard()->setText(QStringLiteral("TSV Bergheim\nSC Hohenfeld\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(teamNames(document.plan(), 0),
                 QStringList(
                     {"FC Nord", "SV Süd", "TuS West", "SC Ost", "TSV Bergheim", "SC Hohenfeld"}));
        // The league grows into the class of 6 teams; every number stays valid there.
        QCOMPARE(numbers(document.plan()).mid(0, 6), QList<int>({1, 3, 2, 4, 0, 0}));
    }

    // A league of six teams plays the table of the class of 5–6 teams: the editor's page 2.
    void thePairingEditorShowsTheLeaguesClass() {
        RunningPlanner planner;
        planner.openExample();
        press(Qt::Key_2, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("TSV Bergheim\nSC Hohenfeld\n"));
        press(Qt::Key_Tab);
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_1, Qt::ControlModifier);
        press(Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(planner.editorPages, QList<int>{2});
        QCOMPARE(planner.editorStarts, QStringList{QString()});
        QCOMPARE(editorArguments(QString(), 2), QStringList({"--seite", "2"}));
        QCOMPARE(editorArguments(QStringLiteral("/liga/a.par"), 5),
                 QStringList({"--seite", "5", "/liga/a.par"}));
        QCOMPARE(editorArguments(QStringLiteral("/liga/a.par"), 0), QStringList{"/liga/a.par"});
    }

    // Delete empties the chosen cell; removing a team is the button's, after one question
    // that names everything else that changes.
    void deleteClearsTheCellAndARemovalSaysWhatGoesWithIt() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const SeasonPlan before = document.plan();
        press(Qt::Key_2, Qt::ControlModifier);
        press(Qt::Key_Tab);
        auto* table = planner.find<QTableView>(QStringLiteral("teamTable"));
        QCOMPARE(focused(), table);

        table->setCurrentIndex(table->model()->index(0, TeamTableModel::Name));
        const QString question = QStringLiteral(
            "Die Mannschaft „FC Nord“ aus der Staffel „Kreisliga A“ entfernen?\n\n"
            "Damit ändert sich auch:\n"
            "– „SC Ost“ verliert die Schlüsselzahl 4.\n"
            "– Wunsch 1 (FC Nord und FC Nord II nie am selben Termin zu Hause (gemeinsamer "
            "Platz)) wird gestrichen.\n"
            "– Wunsch 3 (FC Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause) wird "
            "gestrichen.\n\n"
            "Strg+Z nimmt alles zusammen zurück.");
        planner.ui.confirmAnswers = {false};
        press(Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(planner.ui.shown.size(), 1);
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(planner.ui.shown.last().text, question);
        QVERIFY(document.plan() == before);

        planner.ui.confirmAnswers = {true};
        press(Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(planner.ui.shown.size(), 2);
        QCOMPARE(teamNames(document.plan(), 0), QStringList({"SV Süd", "TuS West", "SC Ost"}));
        QCOMPARE(numbers(document.plan()).mid(0, 3), QList<int>({3, 2, 0}));
        QCOMPARE(document.wishCount(), 4);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);

        // Delete on a number empties it; on a name it says how a team is removed.
        table->setFocus();
        table->setCurrentIndex(table->model()->index(3, TeamTableModel::Number));
        press(Qt::Key_Delete);
        QCOMPARE(teamNames(document.plan(), 0), teamNames(before, 0));
        QCOMPARE(document.league(0).teams[3].number, 0);
        QCOMPARE(document.plan().wishes, before.wishes);
        QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Schlüsselzahl löschen"));
        table->setCurrentIndex(table->model()->index(0, TeamTableModel::Name));
        press(Qt::Key_Delete);
        QCOMPARE(teamNames(document.plan(), 0), teamNames(before, 0));
        QCOMPARE(planner.ui.texts().last(),
                 QStringLiteral("Eine Mannschaft braucht einen Namen. Entfernen lässt sie sich "
                                "mit „Entfernen“ (Alt+F)."));
    }

    // On the wish page too: Delete empties the Kennung or makes the weight a must; removing a
    // wish is the button's, after one question that names it.
    void deleteClearsAWishCellAndARemovalNamesTheWish() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const SeasonPlan before = document.plan();
        press(Qt::Key_4, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        table->setFocus();
        QCOMPARE(focused(), table);
        auto cell = [table](int row, int column) { return table->model()->index(row, column); };

        table->setCurrentIndex(cell(1, WishTableModel::Weight));
        press(Qt::Key_Delete);
        QCOMPARE(document.wishCount(), 6);
        QCOMPARE(document.wish(1).weight, std::nullopt);
        QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Wunsch zum Muss machen"));
        table->setCurrentIndex(cell(0, WishTableModel::Label));
        press(Qt::Key_Delete);
        QCOMPARE(document.wish(0).id, std::string());
        QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Kennung des Wunsches löschen"));
        table->setCurrentIndex(cell(0, WishTableModel::Teams));
        press(Qt::Key_Delete);
        QCOMPARE(planner.ui.texts().last(),
                 QStringLiteral("Hier gibt es nichts zu leeren: Entf leert die Kennung oder macht "
                                "aus dem Gewicht ein Muss. Entfernen lässt sich der Wunsch mit "
                                "„Entfernen“ (Alt+E)."));
        QCOMPARE(document.wishCount(), 6);
        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);

        const int shown = int(planner.ui.shown.size());
        planner.ui.confirmAnswers = {false, true};
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(planner.ui.shown.size(), shown + 1);
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(planner.ui.shown.last().text,
                 QStringLiteral("Den Wunsch „Platz Nord“ (FC Nord und FC Nord II nie am selben "
                                "Termin zu Hause (gemeinsamer Platz)) entfernen?\n\n"
                                "Sonst ändert sich nichts; Strg+Z nimmt es zurück."));
        QVERIFY(document.plan() == before);
        table->setCurrentIndex(cell(1, WishTableModel::Kind));
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(planner.ui.shown.size(), shown + 2);
        QCOMPARE(planner.ui.shown.last().text,
                 QStringLiteral("Wunsch 2 (%1) entfernen?\n\n"
                                "Sonst ändert sich nichts; Strg+Z nimmt es zurück.")
                     .arg(QString::fromStdString(WishText(before.wishes[1]))));
        QCOMPARE(document.wishCount(), 5);
        QCOMPARE(document.plan().wishes[1], before.wishes[2]);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);
    }

    void removingALeagueSaysWhichWishesGo() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const SeasonPlan before = document.plan();
        press(Qt::Key_1, Qt::ControlModifier);
        planner.window->findChild<LeaguePage*>()->showLeague(1);
        planner.ui.confirmAnswers = {true};
        press(Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(planner.ui.shown.size(), 1);
        QCOMPARE(
            planner.ui.shown.last().text,
            QStringLiteral("Die Staffel „Kreisliga B“ mit ihren 3 Mannschaften entfernen?\n\n"
                           "Damit ändert sich auch:\n"
                           "– Wunsch 1 (FC Nord und FC Nord II nie am selben Termin zu Hause "
                           "(gemeinsamer Platz)) wird gestrichen.\n"
                           "– Wunsch 5 (SV Süd und SV Süd II bekommen dieselbe Schlüsselzahl) wird "
                           "gestrichen.\n"
                           "– Wunsch 6 (Eintracht bekommt die Schlüsselzahl 2) wird gestrichen.\n\n"
                           "Strg+Z nimmt alles zusammen zurück."));
        QCOMPARE(document.leagueCount(), 1);
        QCOMPARE(document.wishCount(), 3);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);
    }

    // A new wish names no team: it comes at the end, chosen for typing its teams, and the plan
    // lists it as a problem until they are named.
    void aNewWishStartsEmptyAtTheEnd() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        press(Qt::Key_4, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        table->setCurrentIndex(table->model()->index(1, 0));
        for (const auto& [downs, kind] :
             {std::pair{3, WishKind::Start}, std::pair{1, WishKind::Venue}}) {
            if (kind == WishKind::Start) {
                inNextMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
                press(Qt::Key_N, Qt::AltModifier);
                backFromTheMenu(*planner.window);
            } else {
                planner.window->findChild<WishPage*>()->addWish(downs - 1);
            }
            const int last = document.wishCount() - 1;
            QCOMPARE(document.wish(last).kind, kind);
            QVERIFY(document.wish(last).teams.empty());
            QCOMPARE(focused(), table);
            QCOMPARE(table->currentIndex(), table->model()->index(last, WishTableModel::Teams));
        }
        QCOMPARE(document.wishCount(), 8);
        QCOMPARE(document.plan().wishes[0].teams,
                 (std::vector<std::string>{"FC Nord", "FC Nord II"}));
        QStringList problems;
        for (const PlanProblem& problem : document.problems())
            problems.append(QString::fromStdString(problem.message));
        QCOMPARE(problems,
                 QStringList({"Wunsch 7: Ein Wunsch der Art \"start\" nennt genau eine Mannschaft.",
                              "Wunsch 8: Ein Wunsch der Art \"venue\" nennt mindestens zwei "
                              "Mannschaften."}));
        planner.settle();

        // Typing its team makes it whole.
        table->setCurrentIndex(table->model()->index(6, WishTableModel::Teams));
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QComboBox*>(focused()));
        press(Qt::Key_Down);
        commit();
        QCOMPARE(document.wish(6).teams, std::vector<std::string>{"SV Süd"});
    }

    // From the field's start, digit by digit: the first date, a date without a game, one date
    // of the list.
    void datesAreTypedDigitByDigit() {
        RunningPlanner planner;
        PlanDocument& document = planner.window->document();
        press(Qt::Key_1, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("addLeagueButton"), Qt::Key_F);
        type(QStringLiteral("Kreisliga A"));
        commit();
        press(Qt::Key_2, Qt::ControlModifier);
        press(Qt::Key_Tab);
        QApplication::clipboard()->setText(QStringLiteral("A\nB\nC\nD\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(document.league(0).teams.size(), std::size_t(4));
        press(Qt::Key_1, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("withDatesCheck"), Qt::Key_T);

        press(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(focused()->objectName(), QStringLiteral("firstDateEdit"));
        type(QStringLiteral("22082027"));
        press(Qt::Key_Tab);
        const std::vector<PlanDate> rule{year(2027) / 8 / 22, year(2027) / 8 / 29,
                                         year(2027) / 9 / 5};
        QCOMPARE(document.league(0).dates, rule);
        QCOMPARE(planner.find<QLabel>(QStringLiteral("firstDateEditWeekday"))->text(),
                 QStringLiteral("Sonntag"));

        // The date without a game starts at the league's first date.
        auto* skip = planner.find<QDateEdit>(QStringLiteral("skipDateEdit"));
        QCOMPARE(skip->date(), QDate(2027, 8, 22));
        press(Qt::Key_K, Qt::AltModifier);
        type(QStringLiteral("29082027"));
        pressMnemonic(planner, QStringLiteral("addSkipButton"), Qt::Key_H);
        QCOMPARE(
            document.league(0).dates,
            (std::vector<PlanDate>{year(2027) / 8 / 22, year(2027) / 9 / 5, year(2027) / 9 / 12}));
        // One before the season changes nothing, which a message says.
        press(Qt::Key_K, Qt::AltModifier);
        type(QStringLiteral("01012027"));
        pressMnemonic(planner, QStringLiteral("addSkipButton"), Qt::Key_H);
        QCOMPARE(planner.ui.texts().last(),
                 QStringLiteral("Der 01.01.2027 liegt vor dem ersten Termin der Staffel "
                                "(22.08.2027); dort ist ohnehin kein Spiel."));
        QCOMPARE(document.league(0).dates[1], PlanDate(year(2027) / 9 / 5));

        // One date of the list, in an editor that shows all of it.
        press(Qt::Key_J, Qt::AltModifier);
        auto* dates = planner.find<QTableView>(QStringLiteral("datesTable"));
        dates->setCurrentIndex(dates->model()->index(2, DateListModel::Date));
        press(Qt::Key_F2);
        auto* editor = qobject_cast<QDateEdit*>(focused());
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("12.09.2027"));
        QVERIFY2(
            editor->width() >= editor->sizeHint().width(),
            qPrintable(
                QStringLiteral("%1 < %2").arg(editor->width()).arg(editor->sizeHint().width())));
        type(QStringLiteral("13092027"));
        commit();
        QCOMPARE(document.league(0).dates[2], PlanDate(year(2027) / 9 / 13));
    }

    // A league takes another league's calendar by keyboard ("Kalender übernehmen &von …"),
    // one step that Ctrl+Z takes back, and too few dates are refused; beside the dates stand
    // the pauses they leave.
    void aLeagueTakesTheCalendarOfAnother() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        const std::vector<PlanDate> datesOfA = document.league(0).dates;
        const std::vector<PlanDate> datesOfB = document.league(1).dates;
        auto* pauses = planner.find<QLabel>(QStringLiteral("pausesLabel"));
        auto copyFromTheFirstOther = [&] {
            inNextMenu({Qt::Key_Down, Qt::Key_Return});
            pressMnemonic(planner, QStringLiteral("copyCalendarButton"), Qt::Key_V);
            backFromTheMenu(*planner.window);
        };
        press(Qt::Key_1, Qt::ControlModifier);
        press(Qt::Key_S, Qt::AltModifier);
        press(Qt::Key_Home);
        QCOMPARE(pauses->text(), QStringLiteral("Spielpausen: keine"));

        // Kreisliga A (three days of play) takes the first three of Kreisliga B's six dates.
        copyFromTheFirstOther();
        QTRY_COMPARE(document.league(0).dates,
                     std::vector<PlanDate>(datesOfB.begin(), datesOfB.begin() + 3));
        QCOMPARE(document.undoStack()->undoText(),
                 QStringLiteral("Kalender von „Kreisliga B“ übernehmen"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.league(0).dates, datesOfA);

        // Kreisliga B cannot take Kreisliga A's three dates.
        press(Qt::Key_S, Qt::AltModifier);
        press(Qt::Key_End);
        copyFromTheFirstOther();
        QTRY_COMPARE(planner.ui.texts().size(), 1);
        QCOMPARE(planner.ui.texts().last(),
                 QStringLiteral("Die Staffel \"Kreisliga A\" hat nur 3 Termine; \"Kreisliga B\" "
                                "braucht 6 Termine, einen je Spieltag. Der Kalender bleibt, "
                                "wie er ist."));
        QCOMPARE(document.league(1).dates, datesOfB);

        // A weekly rule with a free Sunday and a break over the turn of the year...
        press(Qt::Key_E, Qt::AltModifier);
        type(QStringLiteral("28112027"));
        press(Qt::Key_Tab);
        for (const QString& free : {QStringLiteral("05122027"), QStringLiteral("19122027"),
                                    QStringLiteral("26122027"), QStringLiteral("02012028")}) {
            press(Qt::Key_K, Qt::AltModifier);
            type(free);
            pressMnemonic(planner, QStringLiteral("addSkipButton"), Qt::Key_H);
        }
        QCOMPARE(document.league(1).dates.size(), std::size_t(6));
        QCOMPARE(pauses->text(), QStringLiteral("Spielpausen:\nSpielfrei am 05.12.2027\n"
                                                "Winterpause vom 19.12.2027 bis 02.01.2028"));

        // ... goes on for as many dates as Kreisliga A needs when it takes it.
        press(Qt::Key_S, Qt::AltModifier);
        press(Qt::Key_Home);
        copyFromTheFirstOther();
        QTRY_COMPARE(document.league(0).dates,
                     (std::vector<PlanDate>{year(2027) / 11 / 28, year(2027) / 12 / 12,
                                            year(2028) / 1 / 9}));
        QVERIFY(LeagueCalendarOf(document.league(0)) == LeagueCalendarOf(document.league(1)));
        QCOMPARE(pauses->text(), QStringLiteral("Spielpausen:\nSpielfrei am 05.12.2027\n"
                                                "Winterpause vom 19.12.2027 bis 02.01.2028"));
    }
};

QTEST_MAIN(PlannerEditingTest)
#include "tst_planner_editing.moc"
