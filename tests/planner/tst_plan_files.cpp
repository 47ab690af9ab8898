// The menu "Datei": new, open, save, save as, recent files, the title with the file name and
// the unsaved mark, the question before unsaved changes are lost, and the real boxes.

#include "planner_fixture.h"

#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/qt_planner_interaction.h"
#include "season/example_plan.h"
#include "season/plan_editing.h"

#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace paarung;

// Drives a planner window through opening, saving and replacing plan files, then checks the window
// title, the document, the bytes on disk and what the scripted interaction recorded. A test
// scripts its answers in planner.ui before the call that will ask, because that call returns only
// once it has its answer. Edits go through the document's undo stack, which makes a plan unsaved
// and lets undo bring it back. The last two tests leave the script aside and work with the real Qt
// boxes. The enum lists the ways of losing the current plan that the data rows of one test go
// through.
enum class Replacement { Close, New, Open };
Q_DECLARE_METATYPE(Replacement)
Q_DECLARE_METATYPE(SaveChoice)

namespace {

// Gives an empty array for a missing file as well as for an empty one. The file is opened without
// QIODevice::Text, so line ends are not translated and two results can be compared byte for byte.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renames the season: a change that makes the plan unsaved.
void changeSomething(PlanDocument& document) {
    // push() runs the command at once and the stack takes ownership of it, so the plan already has
    // its new name when this returns. The name must differ from the example's "Kreis Nord
    // 2027/28", or a saved file could not be told from an untouched one.
    document.undoStack()->push(new SetPlanNameCommand(document, "Kreis Süd 2027/28"));
}

// Reads the entries with their mnemonics, as in "&1 b.saison".
QStringList recentMenuTexts(QMenu& menu) {
    // Sends the signal that a real opening would send, so entries made at that moment are up to
    // date, yet no popup appears that would grab the input.
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions())
        texts.append(action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name, which then runs once for each row.
class PlanFilesTest : public QObject {
    Q_OBJECT

private slots:
    void titleShowsTheFileAndTheUnsavedMark() {
        RunningPlanner planner;
        PlannerWindow& window = *planner.window;
        // windowTitle() returns the raw text with its "[*]" placeholder, whether or not the plan
        // is changed. The mark a user sees depends on isWindowModified(), so the two are checked
        // separately.
        QCOMPARE(window.windowTitle(), QStringLiteral("Unbenannt[*] – Saisonplaner"));
        QVERIFY(!window.isWindowModified());
        planner.openExample();
        QCOMPARE(window.windowTitle(), QStringLiteral("kreis.saison[*] – Saisonplaner"));
        QVERIFY(!window.isWindowModified());

        changeSomething(window.document());
        QVERIFY(window.isWindowModified());
        // Undoing back to the state that was opened must clear the mark, not just change the name
        // back; redoing must set it again.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.document().plan().name, std::string("Kreis Nord 2027/28"));
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(window.isWindowModified());
        QCOMPARE(planner.find<QAction>(QStringLiteral("actionUndo"))->text(),
                 QStringLiteral("&Rückgängig Saisonname ändern"));

        // Ctrl+S saves into the plan's own file, with no dialog.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window.isWindowModified());
        // An empty record rules out a file dialog as well as a message or an error.
        QVERIFY(planner.ui.shown.isEmpty());
        // Reads the file anew, apart from the window's document, so the check covers what reached
        // the disk.
        const EditablePlan saved = LoadPlanForEditing(planner.file("kreis.saison").toStdString());
        QVERIFY(saved.opened());
        QCOMPARE(saved.plan.name, std::string("Kreis Süd 2027/28"));
        // Compared with planForFile() for this path rather than with plan(), since the way a file
        // names a pairing table depends on the folder it lies in, as the next test shows.
        QVERIFY(saved.plan.leagues ==
                window.document().planForFile(planner.file("kreis.saison")).leagues);
    }

    void saveAsAsksForANameAndKeepsTablesFound() {
        RunningPlanner planner;
        QVERIFY(QDir(planner.folder.path()).mkdir(QStringLiteral("tabellen")));
        QVERIFY(
            WriteMatrixFile(planner.file("tabellen/kreis.par").toStdString(), OriginalTables).ok);
        // replace() changes every occurrence, so all leagues that used the built-in tables now
        // name the file, relative to the plan's folder.
        QString text = examplePlanText();
        text.replace(QStringLiteral("\"table\": \"original\""),
                     QStringLiteral("\"table\": \"tabellen/kreis.par\""));
        const QString first = planner.writeFile(QStringLiteral("kreis.saison"), text.toUtf8());
        QVERIFY(planner.window->files().openFile(first));
        QVERIFY(planner.window->document().isSound());

        // A cancelled dialog writes nothing.
        planner.ui.fileAnswers = {std::nullopt};
        QVERIFY(!planner.window->files().saveAs());
        // The target folder has to exist before the save: aSaveThatFailsSaysWhyAndKeepsTheChanges
        // shows a missing one making it fail.
        QDir(planner.folder.path()).mkdir(QStringLiteral("archiv"));
        const QString moved = planner.file("archiv/kreis-kopie.saison");
        planner.ui.fileAnswers = {moved};
        QVERIFY(planner.window->files().saveAs());
        QCOMPARE(planner.ui.shown.last().kind, QStringLiteral("save"));
        // The dialog starts from the plan's present file. The cancelled attempt before has not
        // changed that path.
        QCOMPARE(planner.ui.shown.last().text, first);
        QCOMPARE(planner.window->windowTitle(),
                 QStringLiteral("kreis-kopie.saison[*] – Saisonplaner"));
        // The copy names the same table from its own folder.
        QVERIFY(readFile(moved).contains("\"table\": \"../tabellen/kreis.par\""));
        // Loading the copy proves that the rewritten name leads to the table: from "archiv",
        // "../tabellen/kreis.par" goes up to the plan's old folder and down into "tabellen".
        const EditablePlan reopened = LoadPlanForEditing(moved.toStdString());
        QVERIFY(reopened.opened());
        QVERIFY(reopened.planProblems.empty());
    }

    void aPlanThatCannotBeOpenedLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        // The text breaks off after "name": on its second line, hence the line number expected in
        // the message.
        QTest::newRow("no JSON") << QByteArray("{\"format\": 1,\n\"name\": ")
                                 << QStringLiteral("Zeile 2");
        // Both kinds are made unknown, so the first wish is already a bad one and the message has
        // to name number 1.
        QTest::newRow("an unknown wish") << examplePlanText()
                                                .replace(QStringLiteral("\"kind\": \"start\""),
                                                         QStringLiteral("\"kind\": \"stadion\""))
                                                .replace(QStringLiteral("\"kind\": \"venue\""),
                                                         QStringLiteral("\"kind\": \"stadion\""))
                                                .toUtf8()
                                         << QStringLiteral("Wunsch 1");
        QTest::newRow("another format")
            << examplePlanText()
                   .replace(QStringLiteral("\"format\": 1"), QStringLiteral("\"format\": 2"))
                   .toUtf8()
            << QStringLiteral("Das Format 2 kann diese Version nicht lesen");
        // Empty content tells the test to write no file at all and to open a name that does not
        // exist.
        QTest::newRow("no file") << QByteArray() << QStringLiteral("konnte nicht geöffnet werden");
    }

    void aPlanThatCannotBeOpenedLeavesTheWindowAsItWas() {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        RunningPlanner planner;
        planner.openExample();
        // The plan is changed first, so that the checks below can notice a lost edit, a lost mark
        // or an emptied undo stack.
        changeSomething(planner.window->document());
        // A copy, not a reference: it has to keep the state before the failed opening for the
        // comparison.
        const SeasonPlan before = planner.window->document().plan();
        const QString title = planner.window->windowTitle();
        const QString broken = content.isEmpty()
                                   ? planner.file("fehlt.saison")
                                   : planner.writeFile(QStringLiteral("kaputt.saison"), content);

        QVERIFY(!planner.window->files().openFile(broken));
        // Exactly one error and nothing else: the user is not asked about the unsaved changes for
        // a file that cannot replace the plan.
        QCOMPARE(planner.ui.kinds(), QStringList{"error"});
        const QString message = planner.ui.texts().first();
        // The message shows the path with the platform's separators, so the expected text converts
        // it likewise.
        QVERIFY2(message.startsWith(QStringLiteral("Der Saisonplan %1 wurde nicht geöffnet:\n\n")
                                        .arg(QDir::toNativeSeparators(broken))),
                 qPrintable(message));
        QVERIFY2(message.contains(why), qPrintable(message));
        QVERIFY(planner.window->document().plan() == before);
        QCOMPARE(planner.window->windowTitle(), title);
        QVERIFY(planner.window->isWindowModified());
        QVERIFY(planner.window->document().undoStack()->canUndo());
    }

    void anUnfinishedPlanOpensWithItsProblemsShown() {
        RunningPlanner planner;
        // Kreisliga B has only two of its teams typed yet, and no wish names the third.
        nlohmann::ordered_json plan = testsupport::examplePlanJson();
        // Two plain strings in braces become a JSON array, which replaces the league's whole list
        // of teams.
        plan["leagues"][1]["teams"] = {"FC Nord II", "SV Süd II"};
        plan["wishes"].erase(plan["wishes"].size() - 1);
        // Unlike the files in the test before, this one can be read, so openFile() succeeds and
        // shows no error box; what is lacking appears in the problem list instead.
        QVERIFY(planner.window->files().openFile(planner.writeFile(
            QStringLiteral("halb.saison"), QByteArray::fromStdString(plan.dump(2)))));
        QVERIFY(planner.ui.shown.isEmpty());
        QVERIFY(!planner.window->document().isSound());
        QVERIFY(planner.find<QDockWidget>(QStringLiteral("problemDock"))->isVisible());
        QVERIFY(planner.find<QLabel>(QStringLiteral("problemCount"))
                    ->text()
                    .contains(QStringLiteral("Problem")));
    }

    void unsavedChangesAreAskedAbout_data() {
        QTest::addColumn<Replacement>("replacement");
        QTest::addColumn<SaveChoice>("answer");
        QTest::addColumn<bool>("replaced");
        // Three replacements times three answers give nine rows. The names stay const char*
        // because addRow() formats them with %s.
        for (const auto& [name, replacement] :
             {std::pair{"closing", Replacement::Close}, std::pair{"a new plan", Replacement::New},
              std::pair{"another plan", Replacement::Open}}) {
            QTest::addRow("%s, Speichern", name) << replacement << SaveChoice::Save << true;
            QTest::addRow("%s, Verwerfen", name) << replacement << SaveChoice::Discard << true;
            // Cancel is the one answer after which the old plan must stay.
            QTest::addRow("%s, Abbrechen", name) << replacement << SaveChoice::Cancel << false;
        }
    }

    void unsavedChangesAreAskedAbout() {
        QFETCH(Replacement, replacement);
        QFETCH(SaveChoice, answer);
        QFETCH(bool, replaced);
        RunningPlanner planner;
        planner.openExample();
        // Taken before the change, so that any later difference in the file shows that a save took
        // place.
        const QByteArray onDisk = readFile(planner.file("kreis.saison"));
        changeSomething(planner.window->document());
        planner.ui.saveAnswers = {answer};
        const QString other =
            planner.writeFile(QStringLiteral("andere.saison"), examplePlanText().toUtf8());
        // After Cancel no file dialog is due, so no answer is queued for one. With the other two
        // answers open() goes on to ask for a file.
        if (replacement == Replacement::Open && answer != SaveChoice::Cancel)
            planner.ui.fileAnswers = {other};

        bool done = false;
        switch (replacement) {
        case Replacement::Close:
            done = planner.window->close();
            break;
        case Replacement::New:
            done = planner.window->files().newPlan();
            break;
        case Replacement::Open:
            done = planner.window->files().open();
            break;
        }
        QCOMPARE(done, replaced);
        // first(), because when another plan is opened the file dialog is recorded after this
        // question.
        QCOMPARE(planner.ui.shown.first().kind, QStringLiteral("save changes"));
        QCOMPARE(planner.ui.shown.first().text, QStringLiteral("kreis.saison"));
        const bool saved = readFile(planner.file("kreis.saison")) != onDisk;
        // Discard must leave the file as it was, just like Cancel, though the plan is replaced.
        QCOMPARE(saved, answer == SaveChoice::Save);
        // The window disappears only if closing went through. Closing with Cancel leaves it
        // visible, and so do a new plan and another plan with any answer.
        QCOMPARE(planner.window->isVisible(), !(replacement == Replacement::Close && replaced));
        if (!replaced)
            QCOMPARE(planner.window->document().plan().name, std::string("Kreis Süd 2027/28"));
    }

    void aSaveThatFailsSaysWhyAndKeepsTheChanges() {
        RunningPlanner planner;
        planner.openExample();
        changeSomething(planner.window->document());
        // The dialog is confirmed, but the folder was never made, so it is the writing that fails.
        planner.ui.fileAnswers = {planner.file("gibt-es-nicht/kreis.saison")};
        QVERIFY(!planner.window->files().saveAs());
        QCOMPARE(planner.ui.kinds(), QStringList({"save", "error"}));
        // texts() leaves out the dialog and holds messages and errors only, so its first entry is
        // the error although the dialog came before it.
        QVERIFY(planner.ui.texts().first().contains(QStringLiteral("gibt-es-nicht")));
        QVERIFY(planner.window->isWindowModified());
        // The plan keeps its old file, so the failed name is not taken over as the place for the
        // next save.
        QCOMPARE(planner.window->document().filePath(), planner.file("kreis.saison"));
    }

    void recentFilesListTheNewestFirstAndForgetWhatIsGone() {
        RunningPlanner planner;
        const QString a = planner.writeFile(QStringLiteral("a.saison"), examplePlanText().toUtf8());
        const QString b = planner.writeFile(QStringLiteral("b.saison"), examplePlanText().toUtf8());
        QVERIFY(planner.window->files().openFile(a));
        QVERIFY(planner.window->files().openFile(b));
        QMenu& recent = *planner.find<QMenu>(QStringLiteral("recentMenu"));
        QCOMPARE(recentMenuTexts(recent), QStringList({"&1 b.saison", "&2 a.saison"}));

        // Entry 1 is a.saison. Opening it moves it to the front instead of listing it twice: b, a
        // becomes a, b.
        recent.actions().at(1)->trigger();
        QCOMPARE(planner.window->document().filePath(), a);
        QCOMPARE(recentMenuTexts(recent), QStringList({"&1 a.saison", "&2 b.saison"}));

        // b.saison is now entry 1. Choosing it after its file is gone shows an error, drops the
        // entry and leaves a.saison open.
        QFile::remove(b);
        recent.actions().at(1)->trigger();
        QCOMPARE(planner.ui.kinds(), QStringList{"error"});
        QCOMPARE(recentMenuTexts(recent), QStringList({"&1 a.saison"}));
        QCOMPARE(planner.window->document().filePath(), a);
    }

    // The problem list says why a league's pairing file cannot be read and what to do then.
    void aTableThatCannotBeReadSaysWhyAndWhatToDo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << QStringLiteral("fehlt.par")
                                 << QStringLiteral("Datei nicht gefunden");
        // The name exists on disk, since the test makes a folder called "tabellen", so the cause
        // must differ from that of a missing file.
        QTest::newRow("a folder") << QStringLiteral("tabellen")
                                  << QStringLiteral("Das ist ein Ordner");
    }

    void aTableThatCannotBeReadSaysWhyAndWhatToDo() {
        QFETCH(QString, name);
        QFETCH(QString, cause);
        RunningPlanner planner;
        QVERIFY(QDir(planner.folder.path()).mkdir(QStringLiteral("tabellen")));
        QString text = examplePlanText();
        text.replace(QStringLiteral("\"table\": \"original\""),
                     QStringLiteral("\"table\": \"%1\"").arg(name));
        // An unreadable table does not stop the plan from opening; it becomes a problem of the
        // leagues that name it.
        QVERIFY(planner.window->files().openFile(
            planner.writeFile(QStringLiteral("kreis.saison"), text.toUtf8())));

        // Both values go into one arg() call, which fills %1 and %2 in a single pass, so a percent
        // sign in the path could not be taken for a placeholder.
        const QString problem =
            QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: %2. Auf der Seite "
                           "„Staffeln“ lässt sich die Datei mit „Paarungsdatei wählen …“ neu "
                           "wählen, oder „Originaltabellen“ nimmt die eingebauten Tabellen.")
                .arg(planner.file(name), cause);
        auto* list = planner.find<QListView>(QStringLiteral("problemList"));
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown.append(list->model()->index(row, 0).data().toString());
        // Both leagues name the same table, so the same problem stands once for each, told apart
        // by the prefix. Comparing the whole list also rules out further problems.
        QCOMPARE(shown, QStringList({QStringLiteral("Staffel 1: ") + problem,
                                     QStringLiteral("Staffel 2: ") + problem}));
        QVERIFY(planner.find<QDockWidget>(QStringLiteral("problemDock"))->isVisible());
    }

    // Opening reads the pairing file once, for both leagues that name it; a change on disk
    // reads it again.
    void aTableChangedOnDiskIsLoadedAgain() {
        int reads = 0; // outlives the planner, whose document counts into it
        RunningPlanner planner;
        QVERIFY(WriteMatrixFile(planner.file("kreis.par").toStdString(), OriginalTables).ok);
        QString text = examplePlanText();
        text.replace(QStringLiteral("\"table\": \"original\""),
                     QStringLiteral("\"table\": \"kreis.par\""));
        // Set before the file is opened, or the first reading would go uncounted. The lambda still
        // reads the real file and merely counts on the way.
        planner.window->document().setTableReader(
            [&reads](const std::string& path, TPaarungMatrix& matrix) {
                ++reads;
                return LoadMatrixNamingCause(path, matrix);
            });
        QVERIFY(planner.window->files().openFile(
            planner.writeFile(QStringLiteral("kreis.saison"), text.toUtf8())));
        QVERIFY(planner.window->document().isSound());
        QCOMPARE(reads, 1);

        // Works on a copy, because the intact tables are written back further down.
        TPaarungMatrix broken = OriginalTables;
        // Team 2 would play twice on that day and team 1 not at all, so the file can still be read
        // but is no round robin.
        broken[teamClass(1).offset] = 2; // day 1 now pairs 2-3 and 4-2
        QVERIFY(WriteMatrixFile(planner.file("kreis.par").toStdString(), broken).ok);
        // Waits by running the event loop, so that the planner can notice the changed file; a
        // plain check right after the write would come too early.
        QTRY_VERIFY_WITH_TIMEOUT(!planner.window->document().isSound(), 10000);
        // At least two rather than exactly two, since one write may be noticed more than once.
        QVERIFY(reads >= 2);
        QVERIFY(QString::fromStdString(planner.window->document().problems().front().message)
                    .contains(QStringLiteral("kein gültiges Rundenturnier")));
        QVERIFY(WriteMatrixFile(planner.file("kreis.par").toStdString(), OriginalTables).ok);
        // The repaired file clears the problem without the plan being opened again.
        QTRY_VERIFY_WITH_TIMEOUT(planner.window->document().isSound(), 10000);
    }

    void theRealBoxesAreGerman() {
        // Created without a parent, so the pointer owns the box. It is never shown; the test just
        // looks at its properties.
        std::unique_ptr<QMessageBox> box(
            createSaveChangesBox(nullptr, QStringLiteral("kreis.saison")));
        QCOMPARE(box->text(), QStringLiteral("Der Saisonplan „kreis.saison“ wurde geändert."));
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        // Sorted so that the check does not depend on the order in which the box lists its
        // buttons.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&Abbrechen", "&Speichern", "&Verwerfen"}));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Speichern"));
        QCOMPARE(box->escapeButton()->property("text").toString(), QStringLiteral("&Abbrechen"));

        // Stopping a search that has numbers: Enter takes them, Escape searches on.
        box.reset(createStopSearchBox(nullptr, QStringLiteral("Die Suche abbrechen?")));
        QCOMPARE(box->icon(), QMessageBox::Question);
        buttons.clear();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        buttons.sort();
        // Sorting goes by character code, which puts "Ü" after "W", so "&Übernehmen" comes last.
        QCOMPARE(buttons, QStringList({"&Verwerfen", "&Weitersuchen", "&Übernehmen"}));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Übernehmen"));
        QCOMPARE(box->escapeButton()->property("text").toString(),
                 QStringLiteral("&Weitersuchen"));

        std::unique_ptr<QFileDialog> dialog(
            createPlannerFileDialog(nullptr, PlannerFile::Plan, true, QStringLiteral("/tmp/x")));
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"Saisonpläne (*.saison)", "Alle Dateien (*)"}));
        // A name typed without an ending gets ".saison" when saving.
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("saison"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    // The real question about stopping a search closes when the search ends meanwhile, and
    // answers as "Weitersuchen", which changes nothing.
    void theStopQuestionClosesWhenItIsWithdrawn() {
        QtPlannerInteraction interaction;
        // Set up before the question is asked: askToStopSearch() blocks, and the timer fires while
        // the box waits for its answer.
        QTimer::singleShot(50, [&] {
            // A QVERIFY that fails here leaves just the lambda. The box then stays open until the
            // later timer closes it.
            QVERIFY(QApplication::activeModalWidget() != nullptr);
            interaction.withdrawStopSearchQuestion();
        });
        // Should the box stay open, the test ends it rather than hang.
        QTimer::singleShot(10000, [] {
            // Captures nothing from the test, since it may still fire after the test has returned,
            // and it closes a box only if one is open.
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(interaction.askToStopSearch(QStringLiteral("Die Suche abbrechen?")),
                 StopSearchChoice::KeepSearching);
        // Well below the ten seconds of the second timer, so it was the withdrawal that ended the
        // question and not the emergency exit.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        interaction.withdrawStopSearchQuestion(); // nothing open: nothing happens
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(PlanFilesTest)
#include "tst_plan_files.moc"
