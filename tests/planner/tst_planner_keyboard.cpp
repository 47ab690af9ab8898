// The planner used by keyboard alone, with real key events to the widgets that have the
// focus: a season built from nothing, wishes edited in their editors, numbers assigned,
// pinned and drawn, a clash explained and its fewest wishes made soft, a long search
// cancelled, the schedule exported and printed.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/assign_page.h"
#include "planner/check_list_editor.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/schedule_page.h"
#include "planner/wish_table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <numeric>
#include <thread>

using namespace paarung;

namespace {

// A file that cannot be opened reads as empty, so a missing export fails the startsWith checks of
// its caller. The file is opened without text mode, so line ends such as "\r\n" arrive unchanged
// and can be compared exactly.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real search, but the one that assigns numbers (it counts the best assignments) runs
// until it is cancelled; the look at the wishes (which does not count) answers at once.
KeyNumberResult endlessAssignment(const JudgedSeason& season, const KeyNumberOptions& options) {
    // The count limit is how the two kinds of call are told apart: above 1 it is the assignment,
    // otherwise the look at the wishes. Polling the atomic flag each millisecond lets a cancel end
    // the wait almost at once, without keeping a core busy.
    if (options.countLimit > 1)
        while (!options.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // After a cancel the real search still makes the answer, with options whose flag is already
    // raised, so the page gets what a cancelled search really returns.
    return SearchRunner::searchKeyNumbers(season, options);
}

// The real search, but the assignment (which counts) first reports a best cost of 5 and a
// bound of 3 and goes on until it is told to finish or cancelled; told to finish, it
// answers with the real numbers (which cost 5), as not proven optimal.
KeyNumberResult unprovenAssignment(const JudgedSeason& season, const KeyNumberOptions& options) {
    // Only the assignment is held up. The look at the wishes must go through unchanged, or opening
    // the example would already wait for a cancel that no test gives there.
    if (options.countLimit <= 1)
        return SearchRunner::searchKeyNumbers(season, options);
    // Reported once, before the wait, so the progress text can be tested while the search stands
    // still.
    options.progress({5, 3});
    while (!options.cancel->load() && !options.finish->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Cancel is looked at before finish, so it wins when both are raised. The empty result stands
    // for a search that brings no numbers.
    if (options.cancel->load())
        return {};
    // The finish flag is up by now. Handed on, it would tell the real search to stop before it has
    // found anything, so a copy of the options goes on without it; the cancel flag stays
    // connected.
    KeyNumberOptions untimed = options;
    untimed.finish = nullptr;
    KeyNumberResult result = SearchRunner::searchKeyNumbers(season, untimed);
    // These values must fit the progress reported above: a cost of 5 over a bound of 3 leaves a
    // gap, so the result can be neither proven nor counted. The page's text about the lower bound
    // is checked against them.
    result.proven = false;
    result.lowerBound = 3;
    result.countKnown = false;
    result.count = 0;
    return result;
}

// On the Zuteilen page, F5 with unprovenAssignment: until the search shows its best cost and
// bound, and "Abbrechen" is there.
void startTheUnprovenSearch(const RunningPlanner& planner) {
    press(Qt::Key_5, Qt::ControlModifier);
    press(Qt::Key_F5);
    QTRY_VERIFY(planner.find<QPushButton>(QStringLiteral("cancelSearchButton"))->isVisible());
    QTRY_COMPARE(planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text(),
                 QStringLiteral("Suche läuft … Beste bisher: Kosten 5, untere Schranke 3."));
}

// The real search, but it reports every soft wish as broken, as on a district's plan.
KeyNumberResult softWishesBroken(const JudgedSeason& season, const KeyNumberOptions& options) {
    // The numbers of the real search are kept; only its account of broken wishes is rebuilt from
    // zero, so that no wish is listed or charged twice. In the example plan this gives one broken
    // wish, index 1 ("Wunsch 2"), and a cost of 5.
    KeyNumberResult result = SearchRunner::searchKeyNumbers(season, options);
    result.violated.clear();
    result.cost = 0;
    const SeasonPlan& plan = season.plan();
    for (std::size_t w = 0; w < season.ownWishCount(); ++w)
        if (!plan.wishes[w].isMust()) {
            // The weight is read only for wishes that are not musts, because the optional must
            // hold a value when it is dereferenced.
            result.violated.push_back(int(w));
            result.cost += *plan.wishes[w].weight;
        }
    return result;
}

} // namespace

class PlannerKeyboardTest : public QObject {
    Q_OBJECT

    static void waitForTheSearch(RunningPlanner& planner) {
        // Waiting with QTRY keeps the event loop turning, which a search on another thread needs
        // to hand over its result. Settling comes after the runner is idle, so a caller can read
        // labels and numbers straight away.
        AssignPage* page = planner.window->findChild<AssignPage*>();
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        planner.settle();
    }

private slots:
    // One long story in which each step needs the one before it: leagues before teams, teams
    // before the wish, the wish before the search, and numbers before the schedule can be
    // exported. A step moved or dropped makes later ones fail.
    void aSeasonIsBuiltByKeyboard() {
        RunningPlanner planner;
        PlannerWindow& window = *planner.window;
        const PlanDocument& document = window.document();

        press(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(focused()->objectName(), QStringLiteral("planNameEdit"));
        type(QStringLiteral("Kreis Nord 2027/28"));
        // The name is compared only after Tab, because leaving the field is what hands the typed
        // text to the document.
        press(Qt::Key_Tab);
        QCOMPARE(document.plan().name, std::string("Kreis Nord 2027/28"));

        for (const QString& name :
             {QStringLiteral("Kreisliga A"), QStringLiteral("Kreisklasse B")}) {
            // "Neue Sta&ffel" opens the new name for typing.
            pressMnemonic(planner, QStringLiteral("addLeagueButton"), Qt::Key_F);
            // If no line editor were open here, the typed name would go to whatever has the focus,
            // and the failure would show up much later.
            QVERIFY(qobject_cast<QLineEdit*>(focused()));
            type(name);
            commit();
        }
        QCOMPARE(document.leagueCount(), 2);
        QCOMPARE(document.league(1).name, std::string("Kreisklasse B"));

        press(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(focused()->objectName(), QStringLiteral("teamLeagueChoice"));
        // The paste below goes to the focused widget, so the table has to be reached by Tab and
        // its focus checked first.
        press(Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QStringLiteral("teamTable"));
        // Windows line ends, with one after the last name too: four lines must give four teams,
        // with no carriage return in a name and no empty fifth team.
        QApplication::clipboard()->setText(
            QStringLiteral("FC Nord\r\nSV Süd\r\nTuS West\r\nSC Ost\r\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(teamNames(document.plan(), 0),
                 QStringList({"FC Nord", "SV Süd", "TuS West", "SC Ost"}));
        // Alt+S goes back to the choice of league, Down picks the second league and Tab returns to
        // its table, so the next paste lands in league 1.
        press(Qt::Key_S, Qt::AltModifier);
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        // A column copied from a spreadsheet; a name that is taken is refused with a message.
        QApplication::clipboard()->setText(
            QStringLiteral("FC Nord II\tx\nSV Süd II\nFC Nord\nEintracht\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        // Of the four pasted lines three remain: the "x" in the second column is ignored, and "FC
        // Nord" is refused because the first league has it. The refusal does not stop the paste,
        // as "Eintracht" after it still arrives.
        QCOMPARE(teamNames(document.plan(), 1),
                 QStringList({"FC Nord II", "SV Süd II", "Eintracht"}));
        QCOMPARE(planner.ui.texts(),
                 QStringList{
                     "Eingefügt: 3 Mannschaften.\nDiese Mannschaft gibt es schon: \"FC Nord\"."});
        // A team added by keyboard is named right away.
        press(Qt::Key_Insert);
        // No F2 is pressed in between, so this typing works only if Insert has opened the new
        // row's name editor itself.
        type(QStringLiteral("TSV Bergheim"));
        commit();
        QCOMPARE(teamNames(document.plan(), 1).last(), QStringLiteral("TSV Bergheim"));

        // Both leagues on one calendar: the second takes the first's start.
        press(Qt::Key_1, Qt::ControlModifier);
        press(Qt::Key_S, Qt::AltModifier);
        // The choice still stands on the second league from before; Home picks the first one
        // whatever was chosen.
        press(Qt::Key_Home);
        pressMnemonic(planner, QStringLiteral("withDatesCheck"), Qt::Key_T);
        // Four teams that each meet once need 4 - 1 = 3 days of play, hence three dates. The
        // second league also has four teams by now, three pasted and one inserted, and so gets
        // three as well.
        QCOMPARE(document.league(0).dates.size(), std::size_t(3));
        press(Qt::Key_S, Qt::AltModifier);
        press(Qt::Key_Down);
        pressMnemonic(planner, QStringLiteral("withDatesCheck"), Qt::Key_T);
        QCOMPARE(document.league(1).dates.size(), std::size_t(3));
        // Equal counts would not be enough: the dates themselves must agree for both leagues to
        // share one calendar.
        QCOMPARE(document.league(1).dates, document.league(0).dates);

        // The two first teams share a ground: the first kind in the menu of new wishes. The
        // new wish names no team until they are ticked in its teams cell.
        press(Qt::Key_4, Qt::ControlModifier);
        // The menu keys are arranged before Alt+N, since they are meant for the menu which that
        // key opens. The first Down lands on the first entry, Return chooses it.
        inNextMenu({Qt::Key_Down, Qt::Key_Return});
        press(Qt::Key_N, Qt::AltModifier);
        // The next key goes to the focused widget, so the window must have its focus back from the
        // menu first.
        backFromTheMenu(window);
        QCOMPARE(document.wishCount(), 1);
        QCOMPARE(document.wish(0).kind, WishKind::Venue);
        QVERIFY(document.wish(0).teams.empty());
        // F2 is pressed without moving in the table: adding the wish has already put the current
        // cell on its teams.
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<CheckListEditor*>(focused()));
        press(Qt::Key_Space); // FC Nord
        // The list holds the teams league by league: FC Nord is row 0, the other three of the
        // first league are rows 1 to 3, so four steps down lead to FC Nord II in row 4.
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Space); // FC Nord II
        commit();
        QCOMPARE(document.wish(0).teams, (std::vector<std::string>{"FC Nord", "FC Nord II"}));

        press(Qt::Key_F5);
        waitForTheSearch(planner);
        // A team without a number shows as 0 in this list, so no 0 means that every team of both
        // leagues has been numbered.
        QVERIFY(!numbers(document.plan()).contains(0));
        auto* wishes = planner.find<QTableView>(QStringLiteral("wishTable"));
        QCOMPARE(wishes->model()->index(0, WishTableModel::Verdict).data().toString(),
                 QStringLiteral("ja"));

        press(Qt::Key_7, Qt::ControlModifier);
        // Every team has its number now: nothing on the page says otherwise.
        QVERIFY(planner.find<QLabel>(QStringLiteral("scheduleRefusal"))->isHidden());
        // The answer to the file question is laid ready first, because the question comes up while
        // the menu keys are being handled.
        planner.ui.fileAnswers = {planner.file("kreis.csv")};
        inNextMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); // CSV
        press(Qt::Key_X, Qt::AltModifier);
        backFromTheMenu(window);
        // Only the header line is compared, as the rows below it depend on the numbers the search
        // has chosen. The comparison includes the "\r\n" that ends it.
        QVERIFY(readFile(planner.file("kreis.csv"))
                    .startsWith("Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n"));
        planner.ui.printFile = planner.file("gedruckt.pdf");
        press(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(readFile(planner.file("gedruckt.pdf")).startsWith("%PDF"));

        planner.ui.fileAnswers = {planner.file("kreis.saison")};
        // The plan has no file yet, so saving asks for a name and takes the answer laid ready
        // above.
        press(Qt::Key_S, Qt::ControlModifier);
        // The "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it
        // as it was set, so whether the plan is saved has to be asked of isWindowModified().
        QCOMPARE(window.windowTitle(), QStringLiteral("kreis.saison[*] – Saisonplaner"));
        QVERIFY(!window.isWindowModified());
    }

    void wishesAreEditedInTheirEditors() {
        RunningPlanner planner;
        planner.openExample();
        const PlanDocument& document = planner.window->document();
        press(Qt::Key_4, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        QCOMPARE(focused(), table);

        // The teams of the shared ground: ticked in a list of all teams.
        table->setCurrentIndex(table->model()->index(0, WishTableModel::Teams));
        // Setting the current index only chooses the cell; opening the editor, changing it and
        // committing are done with keys, as a user would.
        press(Qt::Key_F2);
        auto* list = qobject_cast<CheckListEditor*>(focused());
        QVERIFY(list != nullptr);
        // The editor has to open with the wish's present teams ticked. Otherwise committing after
        // one more tick would silently drop the old ones.
        QCOMPARE(list->checkedValues(), QVariantList({"FC Nord", "FC Nord II"}));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("FC Nord"));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Down); // SC Ost
        press(Qt::Key_Space);
        commit();
        // The teams come back in the order of the list, not of ticking: SC Ost was ticked last but
        // stands in row 3, before FC Nord II in row 4.
        QCOMPARE(document.wish(0).teams,
                 (std::vector<std::string>{"FC Nord", "SC Ost", "FC Nord II"}));

        // The dates of a home wish: its league's days of play with their dates.
        table->setCurrentIndex(table->model()->index(1, WishTableModel::When));
        press(Qt::Key_F2);
        list = qobject_cast<CheckListEditor*>(focused());
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), 3);
        // Rows count from 0 and days of play from 1, so row 2 is the third day.
        QCOMPARE(list->item(2)->text(), QStringLiteral("3. Spieltag – So., 05.09.2027"));
        press(Qt::Key_Up);
        press(Qt::Key_Space);
        commit();
        QCOMPARE(document.wish(1).dates.size(), std::size_t(2));

        // The weight: 0 is a must.
        table->setCurrentIndex(table->model()->index(1, WishTableModel::Weight));
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QSpinBox*>(focused()));
        // Ctrl+A selects the old weight so that the typed digit replaces it; otherwise the 0 would
        // be added to the number already there.
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("0"));
        commit();
        QVERIFY(document.wish(1).isMust());

        // The kind: from the number list to a fixed number, the team stays.
        table->setCurrentIndex(table->model()->index(3, WishTableModel::Kind));
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QComboBox*>(focused()));
        // End and Up reach the last kind but one without depending on how many kinds there are or
        // which one the box opened on.
        press(Qt::Key_End);
        press(Qt::Key_Up); // the last but one
        commit();
        QCOMPARE(document.wish(3).kind, WishKind::Fixed);
        QCOMPARE(document.wish(3).teams, std::vector<std::string>{"TuS West"});

        // "Entfernen" removes the chosen wish once confirmed; Ctrl+Z brings it back.
        planner.ui.confirmAnswers = {true};
        // The current cell is still in row 3 from the edit above, so the wish removed is the one
        // that has just become a fixed number.
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(document.wishCount(), 5);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.wishCount(), 6);
        // A single undo takes back the removal alone. The wish returns to its old place and keeps
        // the kind it was given before.
        QCOMPARE(document.wish(3).kind, WishKind::Fixed);
    }

    // "Gemeinsam zu Hause", the last kind of "Neuer Wunsch": its teams ticked, its count of
    // dates typed (0 refused with a message that loses nothing), each step undone by Ctrl+Z.
    void aTogetherWishIsAddedAndEditedByKeyboard() {
        RunningPlanner planner;
        planner.openExample();
        const PlanDocument& document = planner.window->document();
        press(Qt::Key_4, Qt::ControlModifier);
        // One Down for each entry of kWishKinds ends on the last kind, however many there are,
        // provided the menu lists them all in one run.
        inNextMenu(QList<Qt::Key>(std::size(kWishKinds), Qt::Key_Down) << Qt::Key_Return);
        press(Qt::Key_N, Qt::AltModifier);
        backFromTheMenu(*planner.window);
        QTRY_COMPARE(document.wishCount(), 7);
        QCOMPARE(document.wish(6).kind, WishKind::Together);
        // A new wish starts with at least one date, so it is within the range 1..3 before anybody
        // edits it.
        QCOMPARE(document.wish(6).atLeast, 1);

        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        QTRY_COMPARE(focused(), table);
        // Focus and current cell both have to be on the new wish's teams, or the F2 below would
        // open the editor of another cell.
        QCOMPARE(table->currentIndex(), table->model()->index(6, WishTableModel::Teams));
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<CheckListEditor*>(focused()));
        press(Qt::Key_Space); // FC Nord
        press(Qt::Key_Down);
        press(Qt::Key_Space); // SV Süd
        commit();
        QCOMPARE(document.wish(6).teams, (std::vector<std::string>{"FC Nord", "SV Süd"}));

        press(Qt::Key_Right);
        // This index is read again after later edits. That holds because they change only values:
        // a plain QModelIndex must not be used on once rows are inserted or removed or the model
        // is reset.
        const QModelIndex when = table->model()->index(6, WishTableModel::When);
        QCOMPARE(table->currentIndex(), when);
        QCOMPARE(when.data().toString(), QStringLiteral("an mindestens 1 Termin"));
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QSpinBox*>(focused()));
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("0"));
        commit();
        // The 0 can be typed and reaches the document's check, which refuses it with a message.
        // The range in its text ends at 3 because the league has three days of play.
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("message"));
        QCOMPARE(planner.ui.shown.last().text,
                 QStringLiteral("Gemeinsam zu Hause an mindestens 0 Terminen geht nicht: die Zahl "
                                "der Termine liegt in 1..3 (die Spieltage der Staffel)."));
        QCOMPARE(document.wish(6).atLeast, 1);

        // The cell is still the current one after the refusal, so F2 opens it again without any
        // moving about.
        press(Qt::Key_F2);
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("2"));
        commit();
        QCOMPARE(document.wish(6).atLeast, 2);
        // The text has to switch from "1 Termin" to the plural "2 Terminen".
        QCOMPARE(when.data().toString(), QStringLiteral("an mindestens 2 Terminen"));
        QCOMPARE(table->model()->index(6, WishTableModel::Kind).data().toString(),
                 QStringLiteral("Gemeinsam zu Hause"));
        QVERIFY(document.problems().empty());

        // Three undos for three steps: the count from 2 to 1, then the teams, then the wish
        // itself. If the refused 0 had left a step of its own, the second undo would not have
        // emptied the teams.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.wish(6).atLeast, 1);
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.wish(6).teams.empty());
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.wishCount(), 6);
    }

    void aClashIsExplainedAsSoonAsAWishContradictsOthers() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        auto* clash = planner.find<QLabel>(QStringLiteral("clashLabel"));
        // The example on its own has no clash; without this check the label could have been
        // showing from the start.
        QVERIFY(clash->isHidden());

        // The derby of day 1 with FC Nord at home needs number 1 or 4 for it.
        Wish notThose;
        // The new wish goes to the end of the six in the example: index 6, which the sentences
        // below call "Wunsch 7".
        notThose.kind = WishKind::NotNumber;
        notThose.teams = {"FC Nord"};
        notThose.numbers = {1, 4};
        document.undoStack()->push(
            new InsertWishesCommand(document, document.wishCount(), {notThose}, "x"));
        // The look at the wishes is not finished when the push returns, so the label may be read
        // only after settling.
        planner.settle();
        const QString sentence = QStringLiteral(
            "Diese 2 Muss-Wünsche widersprechen sich: Wunsch 3 (FC Nord gegen SV Süd an Spieltag "
            "1, FC Nord zu Hause) und Wunsch 7 (FC Nord bekommt nicht die Schlüsselzahl 1 oder "
            "4). Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder "
            "streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).");
        QCOMPARE(clash->text(), sentence);
        QVERIFY(!clash->isHidden());
        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        QList<int> marked;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data(WishTableModel::ClashRole).toBool())
                marked.append(row);
        // Rows 2 and 6 are the "Wunsch 3" and "Wunsch 7" of the sentence. The comparison of the
        // whole list also proves that no wish outside the clash is marked.
        QCOMPARE(marked, QList<int>({2, 6}));

        // Assigning now says the same and leads to the wishes.
        press(Qt::Key_5, Qt::ControlModifier);
        press(Qt::Key_F5);
        waitForTheSearch(planner);
        QCOMPARE(planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text(),
                 sentence + QStringLiteral("\nWenn dieser Wunsch weich wird, lassen sich alle "
                                           "übrigen erfüllen: Wunsch 3 (FC Nord gegen SV Süd an "
                                           "Spieltag 1, FC Nord zu Hause)."));
        // With a single wish to make soft the button uses the singular; the next test covers the
        // text for two.
        QCOMPARE(planner.find<QPushButton>(QStringLiteral("softenButton"))->text(),
                 QStringLiteral("Diesen Wunsch weich &machen"));
        pressMnemonic(planner, QStringLiteral("showClashButton"), Qt::Key_W);
        QCOMPARE(planner.window->pages()->currentIndex(), int(PlannerWindow::Wishes));
        // The jump goes to the first wish of the clash, row 2, and not to the wish added last.
        QCOMPARE(table->currentIndex().row(), 2);

        // Making one of them soft ends the clash.
        document.undoStack()->undo();
        // The undo has taken the added wish out again, which leaves the six of the example, and
        // the label has to go after a fresh look at them.
        planner.settle();
        QVERIFY(clash->isHidden());
    }

    void theFewestWishesToMakeSoftAreOneStep() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        // FC Nord without the numbers its derby needs, FC Nord II on Eintracht's number: two
        // clashes, so two wishes must become soft.
        Wish notThose;
        notThose.kind = WishKind::NotNumber;
        notThose.teams = {"FC Nord"};
        notThose.numbers = {1, 4};
        Wish taken;
        taken.kind = WishKind::Fixed;
        taken.teams = {"FC Nord II"};
        // Number 2 is also what "Wunsch 6" gives to Eintracht, and two teams of one league cannot
        // hold the same number.
        taken.number = 2;
        document.undoStack()->push(
            new InsertWishesCommand(document, document.wishCount(), {notThose, taken}, "x"));
        planner.settle();
        // A copy taken with both extra wishes in place but before anything is made soft. It is
        // what the undo further down has to restore.
        const SeasonPlan before = document.plan();

        press(Qt::Key_5, Qt::ControlModifier);
        press(Qt::Key_F5);
        waitForTheSearch(planner);
        auto* soften = planner.find<QPushButton>(QStringLiteral("softenButton"));
        auto* result = planner.find<QLabel>(QStringLiteral("assignResultLabel"));
        QVERIFY(soften->isVisible());
        QCOMPARE(soften->text(), QStringLiteral("Diese 2 Wünsche weich &machen"));
        // Only part of the text is compared, because the explanation of a clash stands before it.
        QVERIFY2(result->text().contains(QStringLiteral(
                     "\nWenn diese 2 Wünsche weich werden, lassen sich alle übrigen erfüllen: "
                     "Wunsch 3 (FC Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause) und Wunsch "
                     "6 (Eintracht bekommt die Schlüsselzahl 2).")),
                 qPrintable(result->text()));

        const int steps = document.undoStack()->index();
        pressMnemonic(planner, QStringLiteral("softenButton"), Qt::Key_M);
        // The position on the undo stack moves by exactly one although two wishes change, so both
        // changes lie in one command.
        QCOMPARE(document.undoStack()->index(), steps + 1);
        QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Diese 2 Wünsche weich machen"));
        for (int w = 0; w < document.wishCount(); ++w) {
            // Indices 2 and 5 are the "Wunsch 3" and "Wunsch 6" of the message. The other wishes
            // must keep exactly the weight they had, which for a must is an empty optional.
            const bool softened = w == 2 || w == 5;
            QCOMPARE(document.wish(w).weight, softened ? std::optional<int>(kMaxWeight)
                                                       : before.wishes[std::size_t(w)].weight);
        }
        QVERIFY(!soften->isVisible());
        QCOMPARE(result->text(),
                 QStringLiteral("Die 2 Wünsche sind jetzt weich (Gewicht 1000), und die übrigen "
                                "Muss-Wünsche lassen sich erfüllen: „Schlüsselzahlen zuteilen“ "
                                "(F5) sucht die Zahlen."));

        // One Ctrl+Z makes both musts again; Ctrl+Y soft again, and then numbers are found.
        press(Qt::Key_Z, Qt::ControlModifier);
        // The whole list of wishes is compared, so a weight left behind on either wish would be
        // noticed.
        QVERIFY(document.plan().wishes == before.wishes);
        QVERIFY(!soften->isVisible());
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(document.wish(2).weight, std::optional<int>(kMaxWeight));
        QCOMPARE(document.wish(5).weight, std::optional<int>(kMaxWeight));
        press(Qt::Key_F5);
        waitForTheSearch(planner);
        // The clash is gone only if a full search now meets the remaining musts; the earlier
        // message alone merely promised it.
        QVERIFY2(result->text().startsWith(QStringLiteral("Alle Muss-Wünsche sind erfüllt")),
                 qPrintable(result->text()));
    }

    void numbersArePinnedAndDrawnReproducibly() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        press(Qt::Key_5, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("assignButton"), Qt::Key_Z);
        waitForTheSearch(planner);
        // The numbers of both leagues stand in one flat list in the order of the teams, so index 1
        // is SV Süd.
        const QList<int> assigned = numbers(document.plan());
        QVERIFY(!assigned.contains(0));

        // Pin SV Süd's number: a fixed wish that the next search keeps.
        auto* table = planner.find<QTableView>(QStringLiteral("numberTable"));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(1, 1));
        pressMnemonic(planner, QStringLiteral("pinButton"), Qt::Key_F);
        // Pinning adds a wish at the end of the list, so the last one is looked at instead of a
        // fixed index.
        QCOMPARE(document.wish(document.wishCount() - 1).kind, WishKind::Fixed);
        QCOMPARE(document.wish(document.wishCount() - 1).number, assigned[1]);

        auto* seed = planner.find<QLineEdit>(QStringLiteral("seedEdit"));
        seed->setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("2027"));
        pressMnemonic(planner, QStringLiteral("drawButton"), Qt::Key_L);
        waitForTheSearch(planner);
        const QList<int> drawn = numbers(document.plan());
        // The draw may change the other numbers, but the fixed wish has to hold for it as it does
        // for the plain assignment.
        QCOMPARE(drawn[1], assigned[1]);
        QVERIFY(planner.find<QLabel>(QStringLiteral("assignResultLabel"))
                    ->text()
                    .contains(QStringLiteral("Ausgelost mit Losnummer 2027")));
        QCOMPARE(document.undoStack()->undoText(),
                 QStringLiteral("Schlüsselzahlen auslosen (Los 2027)"));
        // The undo puts back the numbers from before the draw, so the second draw starts from the
        // same plan with the seed field untouched. Only then does an equal result show that the
        // seed alone decides the draw.
        press(Qt::Key_Z, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("drawButton"), Qt::Key_L);
        waitForTheSearch(planner);
        QCOMPARE(numbers(document.plan()), drawn);
    }

    // A wish that came late to a plan whose clubs have their numbers: "Zuteilen, möglichst
    // wenig ändern" changes only the numbers it must, names them, and is one undo step.
    void aLateWishChangesAsFewNumbersAsPossible() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        // The season starts with the numbers of a search without wishes.
        std::vector<int> rows(std::size_t(document.wishCount()));
        std::iota(rows.begin(), rows.end(), 0);
        document.undoStack()->push(new RemoveWishesCommand(document, rows, QStringLiteral("x")));
        press(Qt::Key_5, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("assignButton"), Qt::Key_Z);
        waitForTheSearch(planner);
        const QList<int> before = numbers(document.plan());
        QVERIFY(!before.contains(0));

        const PlanTeam& ost = document.plan().leagues[0].teams[3];
        const QString name = QString::fromStdString(ost.name);
        Wish late;
        late.kind = WishKind::NotNumber;
        late.teams = {ost.name};
        late.numbers = {ost.number};
        document.undoStack()->push(
            new InsertWishesCommand(document, document.wishCount(), {late}, QStringLiteral("x")));
        pressMnemonic(planner, QStringLiteral("keepButton"), Qt::Key_R);
        waitForTheSearch(planner);
        const QList<int> after = numbers(document.plan());
        QVERIFY(after[3] != before[3]);
        int changed = 0;
        for (int t = 0; t < before.size(); ++t)
            changed += after[t] != before[t] ? 1 : 0;
        QCOMPARE(changed, 2); // the team and the one that takes its number
        const QString result = planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text();
        QVERIFY2(result.contains(QStringLiteral("2 bisherige Schlüsselzahlen ändern sich: ")),
                 qPrintable(result));
        QVERIFY2(result.contains(QStringLiteral("Gleich gute Zuteilungen mit so wenigen "
                                                "Änderungen: ")),
                 qPrintable(result));
        QVERIFY2(
            result.contains(QStringLiteral("%1 (%2): bisher %3, jetzt %4")
                                .arg(name, QString::fromStdString(document.plan().leagues[0].name))
                                .arg(before[3])
                                .arg(after[3])),
            qPrintable(result));
        QCOMPARE(document.undoStack()->undoText(),
                 QStringLiteral("Zuteilen, möglichst wenig ändern"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(numbers(document.plan()), before);
    }

    void theResultSumsUpBrokenWishesAndListsThemOnDemand() {
        RunningPlanner planner(&softWishesBroken);
        planner.openExample();
        press(Qt::Key_5, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("assignButton"), Qt::Key_Z);
        waitForTheSearch(planner);
        const QString result = planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text();
        // The count of 1 and the weight of 5 come from softWishesBroken, which charges the
        // example's only soft wish.
        QVERIFY2(result.startsWith(QStringLiteral("Alle Muss-Wünsche sind erfüllt; 1 weicher "
                                                  "Wunsch nicht erfüllt, Gewicht 5. Besser geht "
                                                  "es nicht.")),
                 qPrintable(result));
        // The summary gives only numbers; the broken wish may be named in the list alone, which is
        // still hidden at this point.
        QVERIFY2(!result.contains(QStringLiteral("Wunsch 2")), qPrintable(result));
        // The duration as people read it ("0,4 ms", "2 min 7 s"), not "127.225 ms".
        QVERIFY2(result.contains(QRegularExpression(
                     QStringLiteral(" Gefunden in [0-9]+(,[0-9])? (ms|s|min)( [0-9]+ s)?\\.$"))),
                 qPrintable(result));
        auto* list = planner.find<QListWidget>(QStringLiteral("brokenWishList"));
        QVERIFY(!list->isVisible());
        pressMnemonic(planner, QStringLiteral("showBrokenButton"), Qt::Key_G);
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 1);
        QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("Wunsch 2: ")),
                 qPrintable(list->item(0)->text()));
        // The same letter has to close the list again, so it must survive any change of the
        // button's text.
        pressMnemonic(planner, QStringLiteral("showBrokenButton"), Qt::Key_G);
        QVERIFY(!list->isVisible());
    }

    void aLongSearchCanBeCancelledWhileTheWindowGoesOn() {
        RunningPlanner planner(&endlessAssignment);
        planner.openExample();
        const SeasonPlan before = planner.window->document().plan();
        press(Qt::Key_5, Qt::ControlModifier);
        press(Qt::Key_F5);
        auto* cancel = planner.find<QPushButton>(QStringLiteral("cancelSearchButton"));
        // The button is the sign that the search is running; the keys below would prove nothing if
        // they came before it.
        QTRY_VERIFY(cancel->isVisible());
        // The window answers while the search runs.
        press(Qt::Key_1, Qt::ControlModifier);
        // The stand-still of the search is endless here, so if it blocked the window this page
        // change would never happen.
        QCOMPARE(planner.window->pages()->currentIndex(), int(PlannerWindow::Leagues));
        press(Qt::Key_5, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("cancelSearchButton"), Qt::Key_C);
        // The button goes only once the search has really ended, which is why the result text is
        // read after this and not right after the key.
        QTRY_VERIFY(!cancel->isVisible());
        QCOMPARE(planner.find<QLabel>(QStringLiteral("assignResultLabel"))->text(),
                 QStringLiteral("Die Suche wurde abgebrochen; die Schlüsselzahlen sind "
                                "unverändert."));
        // The whole plan is compared, not just its numbers, so a cancelled search may leave no
        // trace in the wishes or dates either.
        QVERIFY(planner.window->document().plan() == before);
    }

    void cancellingOffersTheBestFound_data() {
        // The choice travels through the table as an int and is turned back into a
        // StopSearchChoice in the test, which runs once for each row.
        QTest::addColumn<int>("choice");
        QTest::newRow("Übernehmen") << int(StopSearchChoice::TakeBest);
        QTest::newRow("Verwerfen") << int(StopSearchChoice::Discard);
        QTest::newRow("Weitersuchen") << int(StopSearchChoice::KeepSearching);
    }

    // While it runs the search shows the best cost found and its bound; "Abbrechen" then asks
    // whether to take those numbers, which is one step that Ctrl+Z takes back.
    void cancellingOffersTheBestFound() {
        QFETCH(int, choice);
        RunningPlanner planner(&unprovenAssignment);
        planner.openExample();
        const SeasonPlan before = planner.window->document().plan();
        auto* page = planner.window->findChild<AssignPage*>();
        auto* label = planner.find<QLabel>(QStringLiteral("assignResultLabel"));
        startTheUnprovenSearch(planner);

        planner.ui.stopSearchAnswers = {StopSearchChoice(choice)};
        pressMnemonic(planner, QStringLiteral("cancelSearchButton"), Qt::Key_C);
        QCOMPARE(planner.ui.kinds().last(), QStringLiteral("stop search"));
        QCOMPARE(planner.ui.shown.last().text,
                 QStringLiteral("Die Suche abbrechen? Die beste bisher gefundene Zuteilung "
                                "(Kosten 5, nicht als optimal bewiesen) übernehmen?"));
        switch (StopSearchChoice(choice)) {
        case StopSearchChoice::TakeBest:
            waitForTheSearch(planner);
            QVERIFY2(label->text().startsWith(QStringLiteral(
                         "Alle Muss-Wünsche sind erfüllt; 1 weicher Wunsch nicht erfüllt, Gewicht "
                         "5, nicht als optimal bewiesen (untere Schranke 3). Die Suche wurde "
                         "abgebrochen; übernommen ist das Beste bis dahin. Gefunden in ")),
                     qPrintable(label->text()));
            QCOMPARE(numbers(planner.window->document().plan()), QList<int>({1, 3, 2, 4, 1, 3, 2}));
            press(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(planner.window->document().plan() == before);
            break;
        case StopSearchChoice::Discard:
            waitForTheSearch(planner);
            QCOMPARE(label->text(), QStringLiteral("Die Suche wurde abgebrochen; die "
                                                   "Schlüsselzahlen sind unverändert."));
            QVERIFY(planner.window->document().plan() == before);
            break;
        case StopSearchChoice::KeepSearching:
            QTest::qWait(100);
            QVERIFY(page->runner().isRunning());
            page->runner().cancel();
            waitForTheSearch(planner);
            QVERIFY(planner.window->document().plan() == before);
            break;
        }
    }

    // The search's time runs out while the user is still asked whether to stop it: the
    // question goes, and the numbers found stand as after any search that reached its limit,
    // whatever the user would have answered a moment later.
    void aSearchThatEndsWhileItsStopIsAskedWithdrawsTheQuestion() {
        RunningPlanner planner(&unprovenAssignment);
        planner.openExample();
        const SeasonPlan before = planner.window->document().plan();
        auto* page = planner.window->findChild<AssignPage*>();
        auto* label = planner.find<QLabel>(QStringLiteral("assignResultLabel"));
        startTheUnprovenSearch(planner);
        planner.ui.whileStopSearchIsOpen = [page] { page->runner().finishWithBest(); };
        planner.ui.stopSearchAnswers = {StopSearchChoice::Discard};
        pressMnemonic(planner, QStringLiteral("cancelSearchButton"), Qt::Key_C);
        QCOMPARE(planner.ui.kinds().mid(planner.ui.kinds().size() - 2),
                 QStringList({QStringLiteral("stop search"), QStringLiteral("withdrawn")}));
        QVERIFY(!page->runner().isRunning());
        QVERIFY2(label->text().contains(QStringLiteral("nicht als optimal bewiesen (untere "
                                                       "Schranke 3). Die Suche endete nach ihrer "
                                                       "Zeitgrenze")),
                 qPrintable(label->text()));
        QCOMPARE(numbers(planner.window->document().plan()), QList<int>({1, 3, 2, 4, 1, 3, 2}));
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(planner.window->document().plan() == before);
    }

    void theScheduleIsExportedPrintedAndRefusedWithoutNumbers() {
        RunningPlanner planner;
        planner.openExample();
        auto* page = planner.window->findChild<SchedulePage*>();
        press(Qt::Key_7, Qt::ControlModifier);
        // The second league has no numbers yet: nothing is written, the reason is shown.
        QVERIFY(!page->exportTo(PlannerFile::Csv, planner.file("b.csv")));
        // The refusal has to come before the file is opened, or an empty file would be left
        // behind.
        QVERIFY(!QFile::exists(planner.file("b.csv")));
        QVERIFY(planner.ui.texts().last().startsWith(
            QStringLiteral("Die Staffel \"Kreisliga B\" hat noch keine Schlüsselzahlen.")));

        // Kreisliga A alone is numbered.
        page->choice()->setCurrentIndex(1);
        struct Export {
            PlannerFile kind;
            const char* name;
            QByteArray start;
        };
        // Each format is recognised by its first bytes alone. The CSV export that was refused
        // above now succeeds, since only the numbered league is chosen.
        for (const Export& file : {Export{PlannerFile::Pdf, "a.pdf", "%PDF"},
                                   Export{PlannerFile::Html, "a.html", "<!DOCTYPE html>"},
                                   Export{PlannerFile::Csv, "a.csv", "Staffel,Spieltag"},
                                   Export{PlannerFile::Calendar, "a.ics", "BEGIN:VCALENDAR"}}) {
            QVERIFY(page->exportTo(file.kind, planner.file(QString::fromLatin1(file.name))));
            QVERIFY2(readFile(planner.file(QString::fromLatin1(file.name))).startsWith(file.start),
                     file.name);
        }
        // The preview draws into the same file setting as printing does, so its output can be read
        // back.
        planner.ui.printFile = planner.file("vorschau.pdf");
        page->preview();
        QVERIFY(readFile(planner.file("vorschau.pdf")).startsWith("%PDF"));
        QCOMPARE(planner.ui.shown.last().text, QStringLiteral("Kreisliga A"));

        // The website holds the whole season: Kreisliga A, and a note where Kreisliga B
        // will be once it has its numbers.
        planner.ui.fileAnswers.append(planner.file("web"));
        // The website is not refused for the league without numbers, unlike the export above: it
        // asks for a folder and writes its pages there.
        page->findChild<QAction*>(QStringLiteral("websiteAction"))->trigger();
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("folder"));
        const QByteArray index = readFile(planner.file("web/index.html"));
        QVERIFY(index.contains("Kreisliga A"));
        QVERIFY(index.contains("Kreisliga B"));
    }

    // On every page each underlined letter (of the menus, buttons, check boxes and labels)
    // means one thing, so that Alt and the letter always does what it says.
    void mnemonicsAreUniqueOnEveryPage() {
        RunningPlanner planner;
        QTabWidget* pages = planner.window->pages();
        QStringList menus;
        // The letters of the menu bar work on every page, so they are counted together with those
        // of each page.
        for (QAction* menu : planner.window->menuBar()->actions())
            menus.append(QKeySequence::mnemonic(menu->text()).toString());
        for (int page = 0; page < pages->count(); ++page) {
            QStringList letters = menus;
            const QWidget* shown = pages->widget(page);
            // The search goes through all levels and finds hidden buttons too, so a button that
            // appears only at times still needs a letter of its own.
            for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                letters.append(QKeySequence::mnemonic(button->text()).toString());
            for (const QLabel* label : shown->findChildren<QLabel*>())
                if (label->buddy() != nullptr)
                    letters.append(QKeySequence::mnemonic(label->text()).toString());
            // Texts without an underlined letter give an empty string. Left in, two of them would
            // count as a clash.
            letters.removeAll(QString());
            // A letter used twice has a count of 2 and fails; the message names the page, the
            // letter and all letters there, so the clash can be found without running the planner.
            for (const QString& letter : letters)
                QVERIFY2(letters.count(letter) == 1,
                         qPrintable(pages->tabText(page) + QStringLiteral(": ") + letter + " in " +
                                    letters.join(' ')));
        }
    }

    void theTableOpensInThePairingEditor() {
        RunningPlanner planner;
        planner.openExample();
        press(Qt::Key_1, Qt::ControlModifier);
        pressMnemonic(planner, QStringLiteral("openEditorButton"), Qt::Key_I);
        // The whole list is compared, so the key must start the editor exactly once.
        QCOMPARE(planner.editorStarts, QStringList{QString()});
    }
};

// Makes the application, runs the private slots and returns the result. The moc file is included
// below because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in
// the same unit.
QTEST_MAIN(PlannerKeyboardTest)
#include "tst_planner_keyboard.moc"
