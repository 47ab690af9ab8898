// The commands behind the five buttons, driven through the window with scripted dialogs.

#include "editor_fixture.h"
#include "scripted_interaction.h"

#include "pairing/original_tables.h"
#include "window/field_edit.h"
#include "window/field_grid.h"
#include "window/paarung_form.h"

#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

#ifdef _WIN32
#include "support/tiny_disk.h"

#include <QRandomGenerator>
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using paarung::Matrix;

// Ways for a load to fail. Each value is one row of failedLoadKeepsTheTypedFields, whose switch
// prepares the matching file, folder, pipe or device name; Missing prepares nothing.
enum class LoadFault { Missing, Short, Deleted, Truncated, Fifo, Folder, DevZero };
// addColumn and QFETCH need the enum as a Qt metatype. The macro specialises a Qt template and so
// belongs at global scope, which is why both enums stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(LoadFault)
enum class SaveFault { None, FolderVanishes, DiskFull };
Q_DECLARE_METATYPE(SaveFault)

namespace {

// Every file and folder below `root`, hidden ones included, with the files' contents.
QMap<QString, QByteArray> filesIn(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get a marker in place of contents, so a folder that appears or vanishes changes
        // the map just as a file does.
        files.insert(QDir(root).relativeFilePath(path),
                     it.fileInfo().isDir() ? QByteArray("<Ordner>") : readFile(path));
    }
    return files;
}

#ifdef _WIN32
// Windows has no file-size limit: diskFullOnWindows fills a tiny disk instead.
class FileSizeLimit {
public:
    // The disk-full row is not registered on Windows. Should a row ask for the limit there all the
    // same, the test fails instead of passing without one. restore() exists because the shared
    // test calls it for each row.
    void lowerTo(int) { QFAIL("Windows has no file-size limit"); }
    void restore() {}
};

// What Windows has in place of a FIFO: a named pipe that waits for a client.
struct WaitingPipe {
    // The random number keeps the pipes of parallel test runs apart. name has to stay declared
    // before handle: members are initialised in that order, and handle is built from name.
    const QString name =
        QStringLiteral("\\\\.\\pipe\\paarung-test-%1").arg(QRandomGenerator::global()->generate());
    const HANDLE handle =
        CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name.utf16()), PIPE_ACCESS_DUPLEX,
                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ~WaitingPipe() { CloseHandle(handle); }
};
#else
// A file-size limit for this process, as a full disk: writing past it fails. The limit is
// lifted again however the test ends.
class FileSizeLimit {
public:
    FileSizeLimit() { ::getrlimit(RLIMIT_FSIZE, &m_original); }
    ~FileSizeLimit() { restore(); }
    void lowerTo(rlim_t bytes) {
        rlimit lowered = m_original;
        // Only the soft limit drops. The hard limit stays as it was, so even an unprivileged
        // process may raise the soft one again in restore().
        lowered.rlim_cur = bytes;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    void restore() { ::setrlimit(RLIMIT_FSIZE, &m_original); }

private:
    rlimit m_original{};
};
#endif

// Scripted dialogs whose file dialog throws while fail is set. The throw comes before the base
// class records anything, so shown then holds only what the window itself reports about the error.
class FailingDialogs : public ScriptedInteraction {
public:
    bool fail = true;
    bool runFileDialog(FileDialogKind kind, FileDialogState& state) override {
        if (fail)
            throw std::runtime_error("Testfehler");
        return ScriptedInteraction::runFileDialog(kind, state);
    }
};

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private:
    // The content each fresh editor starts from, and the yardstick wherever a test expects Matrix
    // or the default file to be unchanged.
    const QByteArray defaultContent = patternFile(1);
    std::unique_ptr<RunningEditor> editor;
    // These three point into *editor. init() sets them anew for each test and each data row, and
    // they dangle as soon as editor is reset.
    TPaarungForm* form = nullptr;
    ScriptedInteraction* ui = nullptr;
    ProgramFolder* folder = nullptr;

    // QTest sends the click straight to the button, so the window need not be shown. The whole
    // command, dialogs included, has run when this returns, so answers must be queued beforehand.
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    void init() {
        editor = std::make_unique<RunningEditor>(defaultContent);
        form = &editor->form;
        ui = &editor->ui;
        folder = &editor->folder;
    }
    void cleanup() { editor.reset(); }

    // "Werte laden"

    void cancelledLoadChangesNothing() {
        field(1, 1, 1, 1)->setText(QStringLiteral("9"));
        ui->dialogAnswers = {std::nullopt};
        click(form->Button1);
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].kind, QStringLiteral("open"));
        QCOMPARE(ui->shown[0].text, folder->defaultFileName());
        QCOMPARE(field(1, 1, 1, 1)->text(), QStringLiteral("9"));
        QCOMPARE(bytesOf(Matrix), defaultContent);
        // runFileDialog changes the state's name only when a name was scripted, so the preset
        // survives a cancel.
        QCOMPARE(form->OpenDialog1.fileName, folder->defaultFileName());
    }

    void loadShowsTheFileAndHandsItsNameToSaving() {
        const QString name = folder->file(QStringLiteral("liga.Par"));
        const QByteArray content = patternFile(40, 3);
        writeFile(name, content);
        form->PageCon->setCurrentIndex(2);
        ui->dialogAnswers = {name};
        click(form->Button1);
        QCOMPARE(bytesOf(Matrix), content);
        // The tables take 742 bytes, so index 741 is the last byte and belongs to the last field:
        // class 7, day 15, pairing 8, slot 2. quint8 keeps bytes above 127 from turning negative
        // where char is signed.
        QCOMPARE(field(7, 15, 8, 2)->text(), QString::number(quint8(content[741])));
        QCOMPARE(form->OpenDialog1.fileName, name);
        QCOMPARE(form->SaveDialog1.fileName, name);
        QCOMPARE(form->PageCon->currentIndex(), 2);
        QCOMPARE(ui->messages(), QStringList());
    }

    void failedLoadKeepsTheTypedFields_data() {
        QTest::addColumn<LoadFault>("fault");
        QTest::addColumn<QString>("message");
        const QString cannotOpen = QStringLiteral("Die Datei %1 konnte nicht geöffnet werden");
        const QString tooShort = QStringLiteral(
            "Die Datei %1 ist zu kurz: 100 statt 742 Bytes. Sie wurde nicht geladen.");
        QTest::newRow("missing") << LoadFault::Missing << cannotOpen;
        QTest::newRow("short") << LoadFault::Short << tooShort;
        QTest::newRow("deleted while the dialog is open") << LoadFault::Deleted << cannotOpen;
        QTest::newRow("truncated while the dialog is open") << LoadFault::Truncated << tooShort;
        QTest::newRow("fifo") << LoadFault::Fifo << cannotOpen;
        QTest::newRow("folder") << LoadFault::Folder << cannotOpen;
        QTest::newRow("/dev/zero") << LoadFault::DevZero << cannotOpen;
    }

    void failedLoadKeepsTheTypedFields() {
        QFETCH(LoadFault, fault);
        QFETCH(QString, message);
        QString name = folder->file(QStringLiteral("x"));
#ifdef _WIN32
        // Declared outside the switch so that the pipe still exists when the button is clicked
        // further down.
        std::optional<WaitingPipe> pipe;
#endif
        switch (fault) {
        case LoadFault::Missing:
            break;
        case LoadFault::Short:
            writeFile(name, QByteArray(100, '\3'));
            break;
        case LoadFault::Deleted:
            writeFile(name, patternFile(77));
            // A QVERIFY that fails in here returns from the lambda only: the test is marked as
            // failed, but the command carries on.
            ui->whileDialogOpen = [name] { QVERIFY(QFile::remove(name)); };
            break;
        case LoadFault::Truncated:
            writeFile(name, patternFile(77));
            ui->whileDialogOpen = [name] { QVERIFY(QFile::resize(name, 100)); };
            break;
        case LoadFault::Fifo:
#ifdef _WIN32
            // Built in place, since the destructor of a temporary copied in would close the handle
            // the copy still uses.
            pipe.emplace();
            name = pipe->name;
#else
            // Nothing opens the writing end, so a plain blocking open for reading would hang the
            // test; the row expects a message instead.
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
#endif
            break;
        case LoadFault::Folder:
            QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("x")));
            break;
        case LoadFault::DevZero:
#ifdef _WIN32
            name = QStringLiteral("NUL"); // endless devices are a POSIX thing; NUL is empty
#else
            // Reading from it would deliver 742 zero bytes without trouble, so a length check
            // alone cannot produce the expected message: the device itself has to be refused.
            name = QStringLiteral("/dev/zero");
#endif
            break;
        }
        field(2, 1, 1, 1)->setText(QStringLiteral("6"));
        ui->dialogAnswers = {name};
        click(form->Button1);
        QCOMPARE(ui->messages(), QStringList{message.arg(name)});
        QCOMPARE(field(2, 1, 1, 1)->text(), QStringLiteral("6"));
        QCOMPARE(bytesOf(Matrix), defaultContent);
        // After a failed load the open dialog keeps the chosen name while the save dialog stays on
        // the default file. Only a successful load hands its name on to saving.
        QCOMPARE(form->OpenDialog1.fileName, name);
        QCOMPARE(form->SaveDialog1.fileName, folder->defaultFileName());
    }

    // "Werte speichern"

    void saveStopsAtAFieldThatHoldsNoNumber() {
        field(3, 2, 1, 1)->setText(QString());
        ui->dialogAnswers = {folder->file(QStringLiteral("neu"))};
        click(form->Button2);
        // The single entry is the message: the fields are converted before the dialog would open,
        // so the scripted name is never asked for.
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].text,
                 QStringLiteral(
                     "Das Feld Tag=2, Paarung=1, Team=1 bei \"7-8 Teams\" ist keine Zahl ! "));
        QVERIFY(!QFile::exists(folder->file(QStringLiteral("neu.par"))));
    }

    void cancelledSaveWritesNothingButMatrixHoldsTheFields() {
        field(1, 1, 1, 1)->setText(QStringLiteral("4"));
        ui->dialogAnswers = {std::nullopt};
        click(form->Button2);
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].kind, QStringLiteral("save"));
        // The conversion before the dialog is not undone by a cancel, so the first byte already
        // holds the typed 4.
        QCOMPARE(Matrix[0], std::uint8_t(4));
        QCOMPARE(readFile(folder->defaultFileName()), defaultContent);
    }

    void saveUnderANameWithoutExtensionWritesParButKeepsTheTypedName() {
        const QString typed = folder->file(QStringLiteral("liga"));
        field(1, 1, 1, 1)->setText(QStringLiteral("2"));
        ui->dialogAnswers = {typed};
        click(form->Button2);
        QCOMPARE(ui->messages(),
                 QStringList{QStringLiteral("Die Daten wurden erfolgreich gespeichert.")});
        QByteArray expected = defaultContent;
        expected[0] = 2;
        QCOMPARE(readFile(typed + QStringLiteral(".par")), expected);
        QVERIFY(!QFile::exists(typed));
        // Both dialogs remember the name as typed, so the next load is preset with "liga" although
        // only "liga.par" exists.
        QCOMPARE(form->SaveDialog1.fileName, typed);
        QCOMPARE(form->OpenDialog1.fileName, typed);
    }

    void saveWithThePresetNameReplacesTheDefaultFileWithoutAsking() {
        // The default name ends in ".Par", so the file written is "Original.Par.par".
        field(7, 1, 1, 1)->setText(QStringLiteral("16"));
        ui->dialogAnswers = {form->SaveDialog1.fileName};
        click(form->Button2);
        // The save dialog and the success message; a question about overwriting would add a third
        // entry.
        QCOMPARE(ui->shown.size(), 2);
        QCOMPARE(ui->shown[0].text, folder->defaultFileName());
        // Classes 1 to 6 take 12 + 30 + 56 + 90 + 132 + 182 = 502 bytes, so this is the first byte
        // of class 7, the field typed into above.
        QCOMPARE(readFile(folder->defaultFileName() + QStringLiteral(".par")).at(502), char(16));
    }

    void failedSaveNamesTheCauseAndKeepsEveryFile_data() {
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("typed");   // in the program folder
        QTest::addColumn<QString>("written"); // after the ".par" rule
        QTest::addColumn<QString>("cause");
        // 252 characters still fit the usual limit of 255 for a file name, but the appended ".par"
        // makes 256, so it is the extension that makes this row fail.
        const QString longName(252, QLatin1Char('n'));
        // clang-format off
        QTest::newRow("missing folder")
            << SaveFault::None << "fehlt/liga.par" << "fehlt/liga.par" << "Datei nicht gefunden";
        QTest::newRow("folder vanished while the dialog is open")
            << SaveFault::FolderVanishes << "Liga/liga" << "Liga/liga.par"
            << "Datei nicht gefunden";
        QTest::newRow("target is a folder")
            << SaveFault::None << "Files" << "Files.par" << "Dateizugriff verweigert";
        QTest::newRow("name too long after the .par rule")
            << SaveFault::None << longName << longName + ".par" << "Ungültiger Dateiname";
#ifndef _WIN32
        QTest::newRow("disk full")
            << SaveFault::DiskFull << "Files/Original.Par.par" << "Files/Original.Par.par"
            << "Zu wenig Speicherplatz";
#endif
        // clang-format on
    }

    void failedSaveNamesTheCauseAndKeepsEveryFile() {
        QFETCH(SaveFault, fault);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, cause);
        QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("Liga")));
        // Occupies the name that "Files" turns into once the extension is added.
        QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("Files.par")));
        // An existing file for the disk-full row to overwrite; the comparison of all files at the
        // end then shows whether the failed save kept its old bytes.
        writeFile(folder->file(QStringLiteral("Files/Original.Par.par")), patternFile(5));
        field(4, 1, 1, 1)->setText(QStringLiteral("9"));

        FileSizeLimit limit;
        QMap<QString, QByteArray> filesWhenSaving;
        ui->whileDialogOpen = [&] {
            // The order matters. The folder goes first, so the snapshot already lacks it. The
            // snapshot comes right before the save, so a half-written or temporary file left
            // behind shows up as a difference. The limit comes last; its 100 bytes are too few for
            // the 742 of a file.
            if (fault == SaveFault::FolderVanishes)
                QVERIFY(QDir(folder->file(QStringLiteral("Liga"))).removeRecursively());
            filesWhenSaving = filesIn(folder->path());
            if (fault == SaveFault::DiskFull)
                limit.lowerTo(100);
        };
        const QString name = folder->file(typed);
        ui->dialogAnswers = {name};
        click(form->Button2);
        // The limit holds for the whole process, so it is lifted before the checks, whose output
        // may itself go to a file.
        limit.restore();

        QCOMPARE(ui->messages(), QStringList{"Die Datei " + folder->file(written) +
                                             " konnte nicht gespeichert werden: " + cause + "."});
        QCOMPARE(filesIn(folder->path()), filesWhenSaving);
        QCOMPARE(field(4, 1, 1, 1)->text(), QStringLiteral("9"));
        // Classes 1 to 3 take 12 + 30 + 56 = 98 bytes, so this is the first byte of class 4.
        // Matrix keeps the converted fields even though no file was written.
        QCOMPARE(Matrix[98], std::uint8_t(9));
        QCOMPARE(form->SaveDialog1.fileName, name);
        QCOMPARE(form->OpenDialog1.fileName, folder->defaultFileName());
    }

#ifdef _WIN32
    // The save meets a disk that a filling filled while the dialog was open.
    void diskFullOnWindowsKeepsTheFileAndTheFields() {
        const testsupport::TinyDisk disk;
        if (!disk.unavailable().empty())
            QSKIP(disk.unavailable().c_str());
        const QString diskFolder = QString::fromStdString(disk.folder());
        const QString name = diskFolder + QStringLiteral("\\liga.par");
        writeFile(name, patternFile(5));
        field(4, 1, 1, 1)->setText(QStringLiteral("9"));
        ui->whileDialogOpen = [&] { disk.fill(); };
        ui->dialogAnswers = {name};
        click(form->Button2);
        QCOMPARE(ui->messages(),
                 QStringList{"Die Datei " + name +
                             " konnte nicht gespeichert werden: Zu wenig Speicherplatz."});
        QCOMPARE(readFile(name), patternFile(5));
        // The exact list also shows that no temporary file is left over. The extra parentheses
        // keep the macro from splitting its argument at the comma inside the braces.
        QCOMPARE(QDir(diskFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("füllung"), QStringLiteral("liga.par")}));
        QCOMPARE(field(4, 1, 1, 1)->text(), QStringLiteral("9"));
    }
#endif

    void saveThenLoadGivesBackTheSameFields() {
        const QString name = folder->file(QStringLiteral("runde.par"));
        // "$C" is hexadecimal: saving converts it to the byte 12, and loading shows that byte in
        // decimal.
        field(5, 11, 6, 2)->setText(QStringLiteral("$C"));
        ui->dialogAnswers = {name, name};
        click(form->Button2);
        // Overwritten so that the 12 checked below can only come from the file.
        field(5, 11, 6, 2)->setText(QStringLiteral("1"));
        click(form->Button1);
        QCOMPARE(field(5, 11, 6, 2)->text(), QStringLiteral("12"));
    }

    // Names from the dialogs reach the file system and come back in messages unchanged.
    void namesWithUmlautsAndBlanksSurviveTheWholeRoad() {
        QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("Läufe 2024")));
        const QString saved = folder->file(QStringLiteral("Läufe 2024/Liga Süd"));
        const QString missing = folder->file(QStringLiteral("Läufe 2024/Straße.Par"));
        field(6, 1, 1, 1)->setText(QStringLiteral("13"));
        // Taken in this order: the save, the load that fails, the load that succeeds.
        ui->dialogAnswers = {saved, missing, saved + QStringLiteral(".par")};
        click(form->Button2);
        QVERIFY(QFile::exists(saved + QStringLiteral(".par")));
        field(6, 1, 1, 1)->setText(QStringLiteral("1"));
        click(form->Button1);
        QCOMPARE(ui->messages().last(),
                 QStringLiteral("Die Datei %1 konnte nicht geöffnet werden").arg(missing));
        click(form->Button1);
        QCOMPARE(field(6, 1, 1, 1)->text(), QStringLiteral("13"));
        QCOMPARE(form->SaveDialog1.fileName, saved + QStringLiteral(".par"));
    }

    // "Beenden"

    void quitClosesTheWindowWithoutAsking() {
        // Shown first, because a window that was never visible would pass the check below without
        // having been closed.
        form->show();
        field(1, 1, 1, 1)->setText(QStringLiteral("3"));
        click(form->Button3);
        QVERIFY(!form->isVisible());
        QVERIFY(ui->shown.isEmpty());
        QCOMPARE(readFile(folder->defaultFileName()), defaultContent);
    }

    // "Orginalwerte"

    void answeringNoChangesNothing() {
        ui->confirmationAnswers = {false};
        click(form->Button5);
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].kind, QStringLiteral("confirmation"));
        QCOMPARE(ui->shown[0].text, QStringLiteral("Sollen die Originalwerte geladen werden ?"));
        QCOMPARE(field(1, 1, 1, 1)->text(), QString::number(quint8(defaultContent[0])));
    }

    void answeringYesFillsAllPagesButLeavesMatrix() {
        ui->confirmationAnswers = {true};
        click(form->Button5);
        QCOMPARE(ui->messages(), QStringList{QStringLiteral("Die Originalwerte wurden geladen !")});
        QCOMPARE(dayTexts(1, 1), QString("1 3 4 2").split(' '));
        QCOMPARE(dayTexts(1, 2), QString("2 3 4 1").split(' '));
        QCOMPARE(dayTexts(1, 3), QString("1 2 3 4").split(' '));
        QCOMPARE(dayTexts(7, 15), QString("1 16 4 13 6 11 8 9 10 7 12 5 14 3 15 2").split(' '));
        // So far only the fields have changed. The check that follows leaves Matrix alone as well;
        // it is the save that converts the fields, and its file then equals the original tables
        // byte for byte.
        QCOMPARE(bytesOf(Matrix), defaultContent);

        click(form->Button4);
        QCOMPARE(ui->messages().last(), QStringLiteral("Alles okay !"));
        QCOMPARE(bytesOf(Matrix), defaultContent);

        const QString name = folder->file(QStringLiteral("original.par"));
        ui->dialogAnswers = {name};
        click(form->Button2);
        QCOMPARE(readFile(name), bytesOf(paarung::OriginalTables));
    }

    // "Check"

    void checkReportsWhatTheFieldsShowAndChangesNothing() {
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        ui->confirmationAnswers = {true};
        click(form->Button5);
        form->PageCon->setCurrentIndex(0);
        FieldEdit* typedInto = field(1, 2, 1, 2);
        // Focus gained by Tab selects the field's text, so the typed 0 replaces the digit there.
        // Without the selection the field, limited to one character, would refuse it.
        typedInto->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(typedInto, QStringLiteral("0"));
        const paarung::TPaarungMatrix matrixBefore = Matrix;
        form->PageCon->setCurrentIndex(3);
        typedInto = field(4, 1, 1, 1);
        typedInto->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), typedInto);

        // Called directly, since a mouse click can move the focus to the button, and the test
        // expects it to stay in the field.
        form->Button4Click();
        QCOMPARE(
            ui->messages().last(),
            QStringLiteral("Das Feld Tag=2, Paarung=1, Team=2 bei \"3-4 Teams\" ist gleich 0 !"));
        QCOMPARE(field(1, 2, 1, 2)->text(), QStringLiteral("0"));
        QCOMPARE(bytesOf(Matrix), bytesOf(matrixBefore));
        QCOMPARE(form->PageCon->currentIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), typedInto);
    }

    void checkKeepsTheReportsCarriageReturns() {
        ui->confirmationAnswers = {true};
        click(form->Button5);
        // Day 1 of the original tables reads 1 3 4 2; this turns it into 1 3 1 2. Over the three
        // days team 1 now appears four times and team 4 only twice, hence the two lines of the
        // report.
        field(1, 1, 2, 1)->setText(QStringLiteral("1"));
        click(form->Button4);
        QCOMPARE(ui->messages().last(), QStringLiteral("Fehler bei \"3-4 Teams\" !\r\r"
                                                       "Das Team 1 hat zu viele Spiele.\r"
                                                       "Das Team 4 hat zu wenig Spiele.\r"));
    }

    // Errors that escape a command

    void escapingErrorIsShownAndTheWindowStaysUsable() {
        // Leaves failingForm as the only window of the test. form, ui and folder dangle from here
        // on, so the test uses its own objects. failingForm is declared last and therefore
        // destroyed first, before the dialogs and the folder it was given.
        editor.reset();
        ProgramFolder programFolder(&defaultContent);
        FailingDialogs failing;
        TPaarungForm failingForm(failing, programFolder.path());
        click(failingForm.Button1);
        QCOMPARE(failing.shown.size(), 1);
        QCOMPARE(failing.shown[0].kind, QStringLiteral("error"));
        // The exception's text with a full stop added.
        QCOMPARE(failing.shown[0].text, QStringLiteral("Testfehler."));
        failing.fail = false;
        failing.confirmationAnswers = {true};
        click(failingForm.Button5);
        QCOMPARE(failing.messages(),
                 QStringList{QStringLiteral("Die Originalwerte wurden geladen !")});
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
