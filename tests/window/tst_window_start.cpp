// Program start and the window's fixed controls.

#include "editor_fixture.h"
#include "scripted_interaction.h"

#include "gui_common/german_translations.h"
#include "pairing/original_tables.h"
#include "window/error_box_text.h"
#include "window/field_edit.h"
#include "window/field_grid.h"
#include "window/paarung_form.h"
#include "window/qt_interaction.h"
#include "window/start_arguments.h"

#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include <memory>

using paarung::Matrix;

// Starts the editor's form inside the test process and checks what it loads, shows and reports,
// along with the message boxes, the file dialogs, the command line and the error texts. Tests of
// the form create the ScriptedInteraction first, because the form goes on using it and must be
// destroyed before it. The form works on globals such as Matrix and the field grid, so each test
// has a single form and init() clears Matrix beforehand. A slot ending in _data supplies the rows
// for the test of the same name, which runs once per row.
class WindowStartTest : public QObject {
    Q_OBJECT

    // The headings and cells of a detail view that are hidden, cut off or out of sight.
    static QStringList cutOffCells(const QTreeView& view) {
        QStringList cut;
        const QHeaderView* header = view.header();
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = view.model()->headerData(column, Qt::Horizontal).toString();
            // A section narrower than its size hint shows its heading shortened. The heading is
            // reported by itself, the cells below it as "heading: text", so a failed comparison
            // names the place.
            if (header->isSectionHidden(column) ||
                header->sectionSize(column) < header->sectionSizeHint(column))
                cut.append(heading);
            for (int row = 0; row < view.model()->rowCount(view.rootIndex()); ++row) {
                const QModelIndex index = view.model()->index(row, column, view.rootIndex());
                const QRect place = view.visualRect(index);
                // Only the horizontal extent counts. QRect::right() is left + width - 1, so in a
                // viewport 500 pixels wide a cell from 400 with width 100 ends at 499 and passes,
                // while one starting at 401 ends at 500 and is reported.
                if (place.width() < view.sizeHintForIndex(index).width() || place.left() < 0 ||
                    place.right() >= view.viewport()->width())
                    cut.append(heading + ": " + index.data().toString());
            }
        }
        return cut;
    }

    // The names the dialog lists in its folder, once it has read the folder.
    static QStringList listedNames(QFileDialog& dialog) {
        // The view is found by the object name that Qt's own dialog gives it, which a native
        // dialog would not offer. Rows are read below the root index because the model also holds
        // the folders above the one shown.
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        // Sorted by character code, so that the result does not depend on the view's order.
        // Capitals come first: "README" stands before "a.par" in the expected lists.
        names.sort();
        return names;
    }

private slots:
    // The file to open and the page to show first; without "--seite" the first page.
    void theCommandLineNamesTheFileAndThePage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("problem");
        const QString bad = QStringLiteral("--seite braucht eine Seite von 1 bis 7.");
        // Page 0 stands for "no page named" and an empty problem for a valid command line. String
        // literals in the rows are stored as QString and therefore fit the QString columns.
        QTest::newRow("nothing") << QStringList() << QString() << 0 << QString();
        QTest::newRow("a file") << QStringList{"liga.par"} << "liga.par" << 0 << QString();
        QTest::newRow("the first file counts")
            << QStringList{"a.par", "b.par"} << "a.par" << 0 << QString();
        QTest::newRow("page before the file")
            << QStringList{"--seite", "4", "liga.par"} << "liga.par" << 4 << QString();
        QTest::newRow("page after the file")
            << QStringList{"liga.par", "--seite", "7"} << "liga.par" << 7 << QString();
        QTest::newRow("page alone") << QStringList{"--seite", "1"} << QString() << 1 << QString();
        // A bad page number does not discard the file: "x.par" is still returned, together with
        // page 0 and the problem text.
        QTest::newRow("page 0") << QStringList{"--seite", "0", "x.par"} << "x.par" << 0 << bad;
        QTest::newRow("page 8") << QStringList{"--seite", "8"} << QString() << 0 << bad;
        QTest::newRow("no number") << QStringList{"--seite", "vier"} << QString() << 0 << bad;
        // Here "--seite" is the last argument, so there is no value to read; this gives the same
        // problem as a value out of range.
        QTest::newRow("missing") << QStringList{"--seite"} << QString() << 0 << bad;
    }
    void theCommandLineNamesTheFileAndThePage() {
        QFETCH(QStringList, arguments);
        const EditorStart start = EditorStartFrom(arguments);
        QTEST(start.file, "file");
        QTEST(start.page, "page");
        QTEST(start.problem, "problem");
    }

    // Runs once before all tests. Test mode has to be on before the first file dialog reads or
    // writes its settings, and the translations have to be installed before the boxes and dialogs
    // are built.
    void initTestCase() {
        // The file dialogs keep Qt's settings (column widths, history) apart from the user's.
        QStandardPaths::setTestModeEnabled(true);
        InstallGermanTranslations(*QCoreApplication::instance());
    }
    // Runs before every test and every data row. Matrix outlives the forms, so without this the
    // values loaded by one test would still be there for a later one that expects zeros.
    void init() { Matrix.fill(0); }

    void startLoadsAndShowsTheDefaultFileSilently() {
        // The folder gets this content as its default file; a ProgramFolder built without content
        // has none, which the test of the missing file relies on.
        const QByteArray content = patternFile(3, 7);
        ProgramFolder folder(&content);
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path());

        QVERIFY(ui.shown.isEmpty());
        QCOMPARE(bytesOf(Matrix), content);
        // The first and the last cell, at offsets 0 and 741 of the 742 bytes, pin down both ends
        // of the mapping from file to fields. The cast matters where char is signed: a byte of 200
        // would otherwise read as -56.
        QCOMPARE(field(1, 1, 1, 1)->text(), QString::number(quint8(content[0])));
        QCOMPARE(field(7, 15, 8, 2)->text(), QString::number(quint8(content[741])));
        QCOMPARE(DefaultDir, folder.path());
        // Both dialogs start out with the loaded file, so loading again or saving proposes the
        // same name.
        QCOMPARE(form.OpenDialog1.fileName, folder.defaultFileName());
        QCOMPARE(form.SaveDialog1.fileName, folder.defaultFileName());
        QCOMPARE(form.PageCon->currentWidget(), form.Page1);
    }

    // The build writes Files/Original.Par beside the programs, this test among them.
    void startsOnTheShippedOriginalTables() {
        ScriptedInteraction ui;
        TPaarungForm form(ui);
        QVERIFY(ui.shown.isEmpty());
        QCOMPARE(bytesOf(Matrix), bytesOf(paarung::OriginalTables));
        // Day 15 of class 7 has 8 pairings of 2 slots, hence 16 texts: 1 plays 16, 4 plays 13 and
        // so on. Each team number from 1 to 16 occurs once.
        QCOMPARE(dayTexts(7, 15), QString("1 16 4 13 6 11 8 9 10 7 12 5 14 3 15 2").split(' '));
        // Calls the handler of the "Check" button directly. The single message proves that the
        // shipped tables pass the editor's own check.
        form.Button4Click();
        QCOMPARE(ui.messages(), QStringList{QStringLiteral("Alles okay !")});
    }

    void startWithoutDefaultFileReportsItBeforeTheWindowShows() {
        ProgramFolder folder;
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path());
        // Shown only after construction: a report that waited for the window would be recorded
        // with windowVisible true and fail below.
        form.show();

        QCOMPARE(ui.shown.size(), 1);
        QCOMPARE(ui.shown[0].text,
                 "Die Datei " + folder.defaultFileName() + " konnte nicht geöffnet werden");
        QVERIFY(!ui.shown[0].windowVisible);
        // Goes through every day of all seven classes, since a failed load must leave each field
        // with the text "0" and none of them blank.
        for (int k = 1; k <= 7; ++k)
            for (int d = 1; d <= paarung::teamClass(k).days; ++d)
                for (const QString& text : dayTexts(k, d))
                    QCOMPARE(text, QStringLiteral("0"));
        QCOMPARE(form.PageCon->currentWidget(), form.Page1);
        QCOMPARE(form.OpenDialog1.fileName, folder.defaultFileName());
        QCOMPARE(form.SaveDialog1.fileName, folder.defaultFileName());
    }

    // A file named on the command line is opened instead of the default file.
    void startOpensTheFileNamedOnTheCommandLine() {
        // The two files differ in content, so a form that loaded the default file despite the
        // given name would fail the comparison of Matrix.
        const QByteArray defaultContent = patternFile(1);
        const QByteArray named = patternFile(9, 3);
        ProgramFolder folder(&defaultContent);
        // The space and the umlaut check that such a path survives unchanged into the file access
        // and both dialogs.
        const QString name = folder.file(QStringLiteral("Liga Süd.Par"));
        writeFile(name, named);
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path(), name);

        QVERIFY(ui.shown.isEmpty());
        QCOMPARE(bytesOf(Matrix), named);
        QCOMPARE(field(7, 15, 8, 2)->text(), QString::number(quint8(named[741])));
        QCOMPARE(DefaultDir, folder.path());
        QCOMPARE(form.OpenDialog1.fileName, name);
        QCOMPARE(form.SaveDialog1.fileName, name);
    }

    void aNamedFileThatCannotBeOpenedIsReportedAndNotReplacedByTheDefault() {
        // The default file does exist here. Falling back to it would bring its pattern into
        // Matrix, where 742 zero bytes are expected.
        const QByteArray defaultContent = patternFile(1);
        ProgramFolder folder(&defaultContent);
        const QString name = folder.file(QStringLiteral("fehlt.Par"));
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path(), name);

        QCOMPARE(ui.messages(), QStringList{"Die Datei " + name + " konnte nicht geöffnet werden"});
        QCOMPARE(bytesOf(Matrix), QByteArray(742, '\0'));
        QCOMPARE(field(1, 1, 1, 1)->text(), QStringLiteral("0"));
        // The dialog keeps the name that failed, not the default file's.
        QCOMPARE(form.OpenDialog1.fileName, name);
    }

    void programInTheRootFolderLooksForFilesBelowTheRoot() {
        ScriptedInteraction ui;
        // The root path already ends in a slash. Simply appending "/Files/Original.Par" would give
        // "//Files/Original.Par", so the join has to treat this folder differently from others.
        TPaarungForm form(ui, QStringLiteral("/"));
        QCOMPARE(DefaultDir, QStringLiteral("/"));
        QCOMPARE(form.OpenDialog1.fileName,
                 QDir::toNativeSeparators(QStringLiteral("/Files/Original.Par")));
    }

    void windowHasItsFixedLook() {
        ProgramFolder folder;
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path());

        QCOMPARE(form.windowTitle(), QStringLiteral("Paarungen editieren V.1.2"));
        QCOMPARE(form.size(), QSize(578, 521));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(64, 128, 128));

        QCOMPARE(form.Panel1->geometry(), QRect(9, 12, 558, 460));
        QCOMPARE(form.Panel1->frameShape(), QFrame::Panel);
        QCOMPARE(form.Panel1->frameShadow(), QFrame::Raised);
        QCOMPARE(form.Panel1->lineWidth(), 3);
        QCOMPARE(form.Panel1->palette().color(QPalette::Window), QColor(78, 156, 156));
        QCOMPARE(form.PageCon->geometry(), QRect(9, 10, 540, 440));
        QCOMPARE(form.PageCon->font().pixelSize(), 11);

        // Page k holds the tables for 2k + 1 and 2k + 2 teams: page 1 for 3-4, page 7 for 15-16.
        const QStringList captions{"3-4 Teams",   "5-6 Teams",   "7-8 Teams",  "9-10 Teams",
                                   "11-12 Teams", "13-14 Teams", "15-16 Teams"};
        QCOMPARE(form.PageCon->count(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(form.PageCon->tabText(i), captions[i]);
            // Tab index i carries the page named i + 1. BuildFieldGrid looks its pages up by these
            // object names, so renaming one would leave the grid without a parent for that class.
            QCOMPARE(form.PageCon->widget(i)->objectName(), "Page" + QString::number(i + 1));
        }

        // isHidden() rather than !isVisible(): this form is never shown, so none of its children
        // is visible, but only a widget hidden by itself counts as hidden. BuildFieldGrid starts
        // the tab order at this button.
        QVERIFY(form.BitBtn1->isHidden());
        QCOMPARE(form.BitBtn1->parentWidget(), form.Page1);
        QCOMPARE(form.BitBtn1->geometry(), QRect(79, 53, 75, 25));
    }

    void commandButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        // The rows follow the buttons from left to right, which is not the order of their numbers.
        // With a width of 105 the last one ends at 458 + 105 = 563, inside the window's 578.
        QTest::newRow("load") << "Button1"
                              << "Werte laden" << 12;
        QTest::newRow("save") << "Button2"
                              << "Werte speichern" << 121;
        QTest::newRow("originals") << "Button5"
                                   << "Orginalwerte" << 234;
        QTest::newRow("check") << "Button4"
                               << "Check" << 345;
        QTest::newRow("quit") << "Button3"
                              << "Beenden" << 458;
    }

    void commandButtons() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        ProgramFolder folder;
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path());
        // findChild() searches all levels below the form, so the parent is checked separately
        // further down: the buttons sit on the form itself, not on the panel.
        auto* button = form.findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), QRect(left, 481, 105, 28));
        QCOMPARE(button->parentWidget(), &form);
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pixelSize(), 12);
        // A default button would be triggered by Enter in a dialog.
        QVERIFY(!button->isDefault());
    }

    // The boxes the user sees, built exactly as the real interaction shows them.
    void plainMessageBox() {
        // The create functions hand over a box that the caller must delete, hence the unique_ptr.
        // The carriage returns in the text must arrive in the box as line feeds, including the one
        // at the end.
        std::unique_ptr<QMessageBox> box(createMessageBox(QStringLiteral("Zeile 1\rZeile 2\r")));
        QCOMPARE(box->windowTitle(), QGuiApplication::applicationDisplayName());
        // No display name is set in this test, so Qt falls back to the application name, which is
        // that of the test's executable.
        QCOMPARE(box->windowTitle(), QStringLiteral("tst_window_start"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->text(), QStringLiteral("Zeile 1\nZeile 2\n"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons()[0]->text(), QStringLiteral("OK"));
        // Escape and Enter both lead to the only button, so the box can be closed with either key.
        QCOMPARE(box->escapeButton(), box->buttons()[0]);
        QCOMPARE(box->defaultButton(), box->buttons()[0]);
    }

    void confirmationBox() {
        std::unique_ptr<QMessageBox> box(createConfirmationBox(QStringLiteral("Frage ?")));
        QCOMPARE(box->windowTitle(), QStringLiteral("Bestätigung"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->buttons().size(), 2);
        // Enter confirms and Escape declines; the "&" marks the letter that works as the button's
        // shortcut.
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Ja"));
        QCOMPARE(box->escapeButton()->text(), QStringLiteral("&Nein"));
    }

    void errorBox() {
        std::unique_ptr<QMessageBox> box(createErrorBox(QStringLiteral("E/A-Fehler 103.")));
        QCOMPARE(box->windowTitle(), QGuiApplication::applicationDisplayName());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons()[0]->text(), QStringLiteral("OK"));
    }

    void fileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << false << "Öffnen";
        QTest::newRow("save") << true << "Speichern unter";
    }

    void fileDialogs() {
        QFETCH(bool, save);
        QFETCH(QString, title);
        ProgramFolder folder;
        // Three spellings of the extension and two other names, all of them empty files, because
        // only the names matter to the filter.
        for (const char* name : {"a.par", "b.PAR", "c.Par", "README", "d.txt"})
            writeFile(folder.file(QLatin1String(name)), QByteArray());
        // The second member is the index of the name filter, 0 for the pairing files. The file
        // "liga.par" is not created, so it appears in the name field but not in the list.
        const FileDialogState state{folder.file(QStringLiteral("liga.par")), 0};
        std::unique_ptr<QFileDialog> dialog(
            createFileDialog(save ? FileDialogKind::Save : FileDialogKind::Open, state));

        QCOMPARE(dialog->windowTitle(), title);
        // Only Qt's own dialog has the child widgets that this test looks up by name.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // AnyFile lets the user enter a name that does not exist, for opening as well. With the
        // empty default suffix a typed name also stays without an added extension.
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog->defaultSuffix(), QString());
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"ZEMB Paarungmatrix (*.Par)", "All Dateien (*.*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("ZEMB Paarungmatrix (*.Par)"));
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QCOMPARE(nameEdit->text(), QStringLiteral("liga.par"));

        dialog->show();
        // Pairing files of every spelling of the extension, then every file.
        QTRY_COMPARE(listedNames(*dialog), (QStringList{"a.par", "b.PAR", "c.Par"}));
        auto* filterChoice = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Setting the index from code does not emit the signals of a user's choice, so both are
        // emitted by hand; the dialog changes its filter in answer to them. The list is polled
        // afterwards because the folder is read in the background.
        filterChoice->setCurrentIndex(1);
        emit filterChoice->activated(1);
        emit filterChoice->textActivated(filterChoice->currentText());
        QTRY_COMPARE(listedNames(*dialog),
                     (QStringList{"README", "a.par", "b.PAR", "c.Par", "d.txt"}));
        QCOMPARE(nameEdit->text(), QStringLiteral("liga.par"));
    }

    // A file name is shown as it is spelt: "<b>" in it is no markup.
    void messageBoxShowsAFileNameWithMarkupAsTyped() {
        const QString text = QStringLiteral(
            "Die Datei /daten/<b>Liga</b> &amp; <i>Süd.Par konnte nicht geöffnet werden");
        // The three create functions share one signature, so a loop over their addresses covers
        // them. The error box also has to return the text unchanged: the closing period comes from
        // ErrorBoxText, not from createErrorBox.
        for (auto* create : {&createMessageBox, &createErrorBox, &createConfirmationBox}) {
            std::unique_ptr<QMessageBox> box(create(text));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // For a label that interprets markup, the accessible name is the text without its
            // tags. Comparing it, rather than the label's text(), therefore shows what the user
            // really reads.
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
            QVERIFY(shown);
            QCOMPARE(shown->text(QAccessible::Name), text);
        }
    }

    // The dialogs' columns in their detail view: German sizes and dates, whatever the system's
    // language, and every column wide enough for its heading and its texts.
    void fileDialogColumnsAreGermanAndNotCutOff_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileDialogColumnsAreGermanAndNotCutOff() {
        QFETCH(bool, save);
        ProgramFolder folder;
        // A fixed time makes the date column predictable. Day, month and hour differ from each
        // other, so a swapped order would show.
        const QDateTime changed(QDate(2024, 3, 5), QTime(14, 7));
        const QList<QPair<QString, int>> files = {{QStringLiteral("Liga Süd.Par"), 742},
                                                  {QStringLiteral("Bezirksliga Nord.Par"), 1536},
                                                  {QStringLiteral("notizen.txt"), 12}};
        for (const auto& [name, size] : files) {
            writeFile(folder.file(name), QByteArray(size, 'x'));
            QFile file(folder.file(name));
            // Opened for reading and writing because write-only access would empty the file. The
            // time is set after writing, which itself changes it.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
        }
        // As on a first start: no column widths that an earlier dialog left behind.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog"));
        // Filter index 1 lists every file, so "notizen.txt" counts towards the three rows expected
        // below.
        const FileDialogState state{folder.file(QStringLiteral("Liga Süd.Par")), 1};
        std::unique_ptr<QFileDialog> dialog(
            createFileDialog(save ? FileDialogKind::Save : FileDialogKind::Open, state));
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        // Column widths and cell positions are only meaningful once the window has been laid out
        // and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view && view->isVisible());
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 3);
        // Looks a row up by its name, as the order depends on the view's sorting. An unknown name
        // gives an invalid index whose data is an empty text, so a polling comparison tries again
        // instead of failing at once.
        const auto cell = [&](const QString& name, int column) {
            for (int row = 0; row < 3; ++row) {
                const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                if (index.data().toString() == name)
                    return index.siblingAtColumn(column);
            }
            return QModelIndex();
        };
        // Polled, since a file's details can arrive after its name. Column 1 is the size: 742
        // stays in bytes, while 1536 / 1024 = 1.5 appears with a decimal comma and two places.
        QTRY_COMPARE(cell(QStringLiteral("Liga Süd.Par"), 1).data().toString(),
                     QStringLiteral("742 Bytes"));
        QCOMPARE(cell(QStringLiteral("Bezirksliga Nord.Par"), 1).data().toString(),
                 QStringLiteral("1,50 KiB"));
        QCOMPARE(cell(QStringLiteral("Liga Süd.Par"), 3).data().toString(),
                 QStringLiteral("05.03.24 14:07"));

        // Once the folder is read, nothing in the four columns is cut off or out of sight.
        QTRY_COMPARE(cutOffCells(*view), QStringList());
        // Widening the dialog for its columns must not make it larger than the screen.
        const QRect screen = dialog->screen()->availableGeometry();
        QVERIFY(dialog->width() <= screen.width() && dialog->height() <= screen.height());
    }

    // The fixed window is centred where it fits; where the screen is too small for it (a
    // 1280x1024 screen with a scale factor of 2 has room for 640x512), its title bar stays
    // on the screen. CTest runs this once more on such a screen.
    void windowKeepsItsTitleBarOnTheScreen() {
        ProgramFolder folder;
        ScriptedInteraction ui;
        TPaarungForm form(ui, folder.path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect available = form.screen()->availableGeometry();
        // The frame includes the title bar and borders, which form.geometry() would leave out.
        const QRect frame = form.frameGeometry();
        QVERIFY2(frame.top() >= available.top() && frame.left() >= available.left(),
                 qPrintable(QStringLiteral("window at %1,%2 on a screen from %3,%4")
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(available.left())
                                .arg(available.top())));
        // Centring is only required where the frame fits. On a screen 512 high the window's 521 do
        // not, so just the top edge counts there. The tolerance allows for rounding and for
        // centring with or without the frame: a title bar of 30 makes it 2 + 30 = 32 pixels.
        if (available.height() >= frame.height())
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <=
                    2 + frame.height() - form.height());
        // Checked apart from the height, because a screen can be wide enough but too low: 578 fits
        // into 640 even where 521 does not fit into 512.
        if (available.width() >= frame.width())
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <=
                    2 + frame.width() - form.width());
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digit") << "E/A-Fehler 103"
                               << "E/A-Fehler 103.";
        QTest::newRow("letter") << "Datei nicht gefunden"
                                << "Datei nicht gefunden.";
        QTest::newRow("umlaut") << "Zugriff verweigert für Ä"
                                << "Zugriff verweigert für Ä.";
        QTest::newRow("period") << "Schon zu Ende."
                                << "Schon zu Ende.";
        // "!" has the code 33 and "." has 46, so no period follows; "3" with 51 and "Ä" with 196
        // sort after it and get one.
        QTest::newRow("exclamation") << "Achtung !"
                                     << "Achtung !";
        // The empty text has no last character to look at and must come back empty, without a lone
        // period.
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText() {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(error), shown);
    }
};

// Creates the application object that the widgets need and runs the private slots as tests. The
// generated moc file is included after it because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(WindowStartTest)
#include "tst_window_start.moc"
