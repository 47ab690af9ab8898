// The commands behind the five buttons, driven through the window with scripted dialogs.

#include "editor_fixture.h"
#include "scripted_interaction.h"

#include "pairing/original_tables.h"
#include "window/field_edit.h"
#include "window/field_grid.h"
#include "window/paarung_form.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <stdexcept>

using paarung::Matrix;

namespace {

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
    const QByteArray defaultContent = patternFile(1);
    std::unique_ptr<RunningEditor> editor;
    TPaarungForm* form = nullptr;
    ScriptedInteraction* ui = nullptr;
    ProgramFolder* folder = nullptr;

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
        QCOMPARE(field(7, 15, 8, 2)->text(), QString::number(quint8(content[741])));
        QCOMPARE(form->OpenDialog1.fileName, name);
        QCOMPARE(form->SaveDialog1.fileName, name);
        QCOMPARE(form->PageCon->currentIndex(), 2);
        QCOMPARE(ui->messages(), QStringList());
    }

    void failedLoadKeepsTheTypedFields_data() {
        QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "Die Datei %1 konnte nicht geöffnet werden";
        QTest::newRow("short")
            << QByteArray(100, '\3')
            << "Die Datei %1 ist zu kurz: 100 statt 742 Bytes. Sie wurde nicht geladen.";
    }

    void failedLoadKeepsTheTypedFields() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString name = folder->file(QStringLiteral("x"));
        if (!content.isEmpty())
            writeFile(name, content);
        field(2, 1, 1, 1)->setText(QStringLiteral("6"));
        ui->dialogAnswers = {name};
        click(form->Button1);
        QCOMPARE(ui->messages(), QStringList{message.arg(name)});
        QCOMPARE(field(2, 1, 1, 1)->text(), QStringLiteral("6"));
        QCOMPARE(bytesOf(Matrix), defaultContent);
        QCOMPARE(form->OpenDialog1.fileName, name);
        QCOMPARE(form->SaveDialog1.fileName, folder->defaultFileName());
    }

    // "Werte speichern"

    void saveStopsAtAFieldThatHoldsNoNumber() {
        field(3, 2, 1, 1)->setText(QString());
        ui->dialogAnswers = {folder->file(QStringLiteral("neu"))};
        click(form->Button2);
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
        QCOMPARE(form->SaveDialog1.fileName, typed);
        QCOMPARE(form->OpenDialog1.fileName, typed);
    }

    void saveWithThePresetNameReplacesTheDefaultFileWithoutAsking() {
        // The default name ends in ".Par", so the file written is "Original.Par.par".
        field(7, 1, 1, 1)->setText(QStringLiteral("16"));
        ui->dialogAnswers = {form->SaveDialog1.fileName};
        click(form->Button2);
        QCOMPARE(ui->shown.size(), 2);
        QCOMPARE(ui->shown[0].text, folder->defaultFileName());
        QCOMPARE(readFile(folder->defaultFileName() + QStringLiteral(".par")).at(502), char(16));
    }

    void failedSaveNamesTheCauseAndKeepsTheOpenName() {
        const QString name = folder->file(QStringLiteral("fehlt/liga.par"));
        ui->dialogAnswers = {name};
        click(form->Button2);
        QCOMPARE(ui->messages(),
                 QStringList{"Die Datei " + name +
                             " konnte nicht gespeichert werden: Datei nicht gefunden."});
        QCOMPARE(form->SaveDialog1.fileName, name);
        QCOMPARE(form->OpenDialog1.fileName, folder->defaultFileName());
    }

    void saveThenLoadGivesBackTheSameFields() {
        const QString name = folder->file(QStringLiteral("runde.par"));
        field(5, 11, 6, 2)->setText(QStringLiteral("$C"));
        ui->dialogAnswers = {name, name};
        click(form->Button2);
        field(5, 11, 6, 2)->setText(QStringLiteral("1"));
        click(form->Button1);
        QCOMPARE(field(5, 11, 6, 2)->text(), QStringLiteral("12"));
    }

    // "Beenden"

    void quitClosesTheWindowWithoutAsking() {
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
        typedInto->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(typedInto, QStringLiteral("0"));
        const paarung::TPaarungMatrix matrixBefore = Matrix;
        form->PageCon->setCurrentIndex(3);
        typedInto = field(4, 1, 1, 1);
        typedInto->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), typedInto);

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
        field(1, 1, 2, 1)->setText(QStringLiteral("1"));
        click(form->Button4);
        QCOMPARE(ui->messages().last(), QStringLiteral("Fehler bei \"3-4 Teams\" !\r\r"
                                                       "Das Team 1 hat zu viele Spiele.\r"
                                                       "Das Team 4 hat zu wenig Spiele.\r"));
    }

    // Errors that escape a command

    void escapingErrorIsShownAndTheWindowStaysUsable() {
        editor.reset();
        ProgramFolder programFolder(&defaultContent);
        FailingDialogs failing;
        TPaarungForm failingForm(failing, programFolder.path());
        click(failingForm.Button1);
        QCOMPARE(failing.shown.size(), 1);
        QCOMPARE(failing.shown[0].kind, QStringLiteral("error"));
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
