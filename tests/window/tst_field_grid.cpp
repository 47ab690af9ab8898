// The generated grid: its controls, the transfer between fields and Matrix, typing and the
// keyboard's way through the fields.

#include "editor_fixture.h"
#include "scripted_interaction.h"

#include "pairing/team_classes.h"
#include "window/field_edit.h"
#include "window/field_grid.h"
#include "window/paarung_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using paarung::Matrix;

// Each test and each data row gets a fresh editor on the same pattern file, so changes to fields
// or Matrix do not carry over. The raw pointers lead into *editor and are valid only between
// init() and cleanup().
class FieldGridTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RunningEditor> editor;
    TPaarungForm* form = nullptr;
    ScriptedInteraction* ui = nullptr;
    ProgramFolder* folder = nullptr;

    // QApplication::focusWidget() reports a widget only while its window is active, so tests that
    // follow the focus call this first. A failed wait returns from this helper only, not from the
    // calling test.
    void showActiveWindow() {
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    // A field's page made the active one, and the keyboard focus put into the field.
    void focusField(FieldEdit* target) {
        // A field on a hidden page cannot take the focus, so its page, which is the field's parent
        // widget, has to come up first.
        form->PageCon->setCurrentWidget(target->parentWidget());
        target->setFocus(Qt::OtherFocusReason);
        // The focus change may need a turn of the event loop, hence the retrying comparison.
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }

private slots:
    void init() {
        editor = std::make_unique<RunningEditor>(patternFile(1));
        form = &editor->form;
        ui = &editor->ui;
        folder = &editor->folder;
    }
    void cleanup() { editor.reset(); }

    void gridHasOneFieldPerByteAndItsLabels() {
        int fields = 0, dayLabels = 0, pairLabels = 0;
        for (const auto& tc : paarung::kTeamClasses) {
            // Tab pages count from 0, classes from 1.
            QWidget* page = form->PageCon->widget(tc.k - 1);
            const auto pageFields = page->findChildren<FieldEdit*>();
            // For class 1 that means 3 days * 2 pairings * 2 slots = 12 fields.
            QCOMPARE(pageFields.size(), qsizetype(tc.tableSize()));
            fields += int(pageFields.size());
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                dayLabels += label->objectName().startsWith(QLatin1String("TopTag_")) ? 1 : 0;
                pairLabels += label->objectName().startsWith(QLatin1String("TopPaarLab_")) ? 1 : 0;
            }
            for (int d = 1; d <= tc.days; ++d)
                for (int p = 1; p <= tc.pairings; ++p)
                    for (int s = 1; s <= 2; ++s)
                        QCOMPARE(field(tc.k, d, p, s)->objectName(),
                                 QStringLiteral("Fld_%1_%2_%3_%4").arg(tc.k).arg(d).arg(p).arg(s));
        }
        // The sum over the seven classes: 12 + 30 + 56 + 90 + 132 + 182 + 240. The days add up to
        // 3 + 5 + ... + 15 = 63 and the pairings to 2 + 3 + ... + 8 = 35.
        QCOMPARE(fields, 742);
        QCOMPARE(dayLabels, 63);
        QCOMPARE(pairLabels, 35);
        // Places just past the end of a class: class 1 has 3 days and 2 pairings, class 6 has 7
        // pairings. The lookups yield null there instead of a neighbour's control.
        QVERIFY(!FieldEdits(1, 4, 1, 1));
        QVERIFY(!FieldEdits(6, 13, 8, 1));
        QVERIFY(!DayLabels(1, 4));
        QVERIFY(!PairLabels(1, 3));
    }

    void fieldGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("typingLimit");
        // The rows follow one raster: 60 pixels per pairing, 25 more for slot 2, 24 per day. The
        // last field of page 7 is thus at x = 45 + 7 * 60 + 25 = 490 and y = 44 + 14 * 24 = 380.
        QTest::newRow("first on page 1") << "Fld_1_1_1_1" << QRect(45, 44, 21, 18) << 1;
        QTest::newRow("last on page 1") << "Fld_1_3_2_2" << QRect(130, 92, 21, 18) << 1;
        QTest::newRow("last on page 3") << "Fld_3_7_4_2" << QRect(250, 188, 21, 18) << 1;
        // Page 4 is for 9 to 10 teams and so the first that needs two digits; pages 1 to 3 end at
        // 8 teams and allow one character.
        QTest::newRow("first on page 4") << "Fld_4_1_1_1" << QRect(45, 44, 21, 18) << 2;
        QTest::newRow("first on page 7") << "Fld_7_1_1_1" << QRect(45, 44, 21, 18) << 2;
        QTest::newRow("last on page 7") << "Fld_7_15_8_2" << QRect(490, 380, 21, 18) << 2;
    }

    void fieldGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, typingLimit);
        auto* f = form->findChild<FieldEdit*>(name);
        QVERIFY(f);
        QCOMPARE(f->geometry(), geometry);
        QCOMPARE(f->typingLimit(), typingLimit);
        QCOMPARE(f->font().pointSize(), 8);
        QVERIFY(f->hasFrame());
        QVERIFY(f->font().family() == QLatin1String("Arial") ||
                f->font().family() == QLatin1String("Liberation Sans"));
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("position");
        // Day labels sit 3 pixels below the top of their row of fields and share its step of 24:
        // day 15 is at 47 + 14 * 24 = 383. Pairing labels step by 60, from 52 to 472 for the
        // eighth.
        QTest::newRow("first day") << "TopTag_1_1"
                                   << "Tag 1" << QPoint(0, 47);
        QTest::newRow("last day on page 1") << "TopTag_1_3"
                                            << "Tag 3" << QPoint(0, 95);
        QTest::newRow("last day on page 7") << "TopTag_7_15"
                                            << "Tag 15" << QPoint(0, 383);
        QTest::newRow("first pairing") << "TopPaarLab_1_1"
                                       << "Paar 1" << QPoint(52, 20);
        QTest::newRow("last pairing on page 7") << "TopPaarLab_7_8"
                                                << "Paar 8" << QPoint(472, 20);
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QPoint, position);
        auto* label = form->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), position);
        // The label is exactly as large as its caption needs, so no size is listed in the table.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().pixelSize(), 11);
    }

    void shownMatrixReadsBackUnchanged() {
        // Counts down from 255 to 0 and starts again at index 256, so the 742 cells cover each
        // byte value, including 0 and numbers wider than a field's typing limit.
        for (std::size_t i = 0; i < Matrix.size(); ++i)
            Matrix[i] = std::uint8_t(255 - i % 256);
        const paarung::TPaarungMatrix shown = Matrix;
        ShowMatrix();
        QCOMPARE(field(1, 1, 1, 1)->text(), QStringLiteral("255")); // wider than its limit
        // Emptied so that the bytes compared below can only come from the fields.
        Matrix.fill(0);
        QVERIFY(ReadFieldsIntoMatrix());
        QCOMPARE(bytesOf(Matrix), bytesOf(shown));
        QVERIFY(ui->shown.isEmpty());
    }

    void fieldThatHoldsNoNumberStopsTheConversion() {
        const paarung::TPaarungMatrix before = Matrix;
        field(4, 3, 5, 2)->setText(QStringLiteral("x"));
        // Lies behind the failing field in reading order. The conversion stops at the first text
        // that is no number, so this one is not reached and its byte in Matrix keeps the old
        // value.
        field(5, 1, 1, 1)->setText(QStringLiteral("-3"));
        QVERIFY(!ReadFieldsIntoMatrix());
        QCOMPARE(ui->messages(),
                 QStringList{QStringLiteral(
                     "Das Feld Tag=3, Paarung=5, Team=2 bei \"9-10 Teams\" ist keine Zahl ! ")});
        const std::size_t failing = paarung::cellOffset(4, 3, 5, 2);
        // The failing cell itself ends up as 0.
        QCOMPARE(Matrix[failing], std::uint8_t(0));
        QCOMPARE(Matrix[paarung::cellOffset(5, 1, 1, 1)], before[paarung::cellOffset(5, 1, 1, 1)]);
        QCOMPARE(field(4, 3, 5, 2)->text(), QStringLiteral("x"));
    }

    // Texts with characters beyond ASCII reach the number syntax as UTF-8 and are no number,
    // even when they look like digits.
    void fieldWithCharactersBeyondAsciiHoldsNoNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("umlaut") << QStringLiteral("\u00e4");
        QTest::newRow("superscript two") << QStringLiteral("\u00b2");
        // Starts with a valid digit: the text has to be refused as a whole, not read as 1.
        QTest::newRow("digit then fullwidth digit") << QStringLiteral("1\uff11");
        QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
    }

    void fieldWithCharactersBeyondAsciiHoldsNoNumber() {
        QFETCH(QString, text);
        field(1, 1, 1, 1)->setText(text);
        QVERIFY(!ReadFieldsIntoMatrix());
        QCOMPARE(ui->messages(),
                 QStringList{QStringLiteral(
                     "Das Feld Tag=1, Paarung=1, Team=1 bei \"3-4 Teams\" ist keine Zahl ! ")});
        // The check words the same finding without the blank that ReadFieldsIntoMatrix puts at the
        // end, so the two expected texts differ by that one character.
        form->CheckPairings();
        QCOMPARE(
            ui->messages().last(),
            QStringLiteral("Das Feld Tag=1, Paarung=1, Team=1 bei \"3-4 Teams\" ist keine Zahl !"));
    }

    void typingIsLimitedToTheFieldWidth_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("one character on page 1") << "Fld_1_2_1_1"
                                                 << "123"
                                                 << "1";
        QTest::newRow("two characters on page 4") << "Fld_4_2_1_1"
                                                  << "123"
                                                  << "12";
        // The sign counts towards the limit like any other character.
        QTest::newRow("sign and digit on page 7") << "Fld_7_1_1_1"
                                                  << "-3"
                                                  << "-3";
    }

    void typingIsLimitedToTheFieldWidth() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        auto* f = form->findChild<FieldEdit*>(name);
        // Emptied first, because a field that is already full would refuse the typed characters.
        f->clear();
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), result);
    }

    void longTextFromTheProgramCanBeShortenedButNotLengthened() {
        FieldEdit* f = field(1, 1, 1, 1);
        // showText is not bound by the typing limit of one character, so the field can hold three.
        f->showText(QStringLiteral("255"));
        f->setCursorPosition(3);
        QTest::keyClick(f, Qt::Key_7);
        QCOMPARE(f->text(), QStringLiteral("255"));
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text(), QStringLiteral("25"));
        QTest::keyClick(f, Qt::Key_Backspace);
        // The field is down to "2", which fills its limit of one, so "23" is refused.
        QTest::keyClick(f, Qt::Key_3);
        QCOMPARE(f->text(), QStringLiteral("2"));
    }

    // Typing over one digit of "255" in a one-character field would keep its length: that is
    // no shortening, so the field refuses it as it refuses lengthening.
    void overTypingADigitOfALongTextFromTheProgramIsRefused() {
        FieldEdit* f = field(1, 1, 1, 1);
        f->showText(QStringLiteral("255"));
        f->setSelection(1, 1);
        QTest::keyClick(f, Qt::Key_7);
        QCOMPARE(f->text(), QStringLiteral("255"));
        // Replacing the selected "25" by 3 gives "35". That is still over the limit of one
        // character but shorter than "255", which is enough for the field to accept it.
        f->setSelection(0, 2);
        QTest::keyClick(f, Qt::Key_3);
        QCOMPARE(f->text(), QStringLiteral("35"));
    }

    void enterMovesToTheNextFieldAndTypesNothing_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("slot 1 to slot 2") << "Fld_1_1_1_1" << int(Qt::Key_Return) << "Fld_1_1_1_2";
        QTest::newRow("slot 2 to the next pairing")
            << "Fld_1_1_1_2" << int(Qt::Key_Return) << "Fld_1_1_2_1";
        QTest::newRow("end of a day to the next day")
            << "Fld_1_1_2_2" << int(Qt::Key_Return) << "Fld_1_2_1_1";
        QTest::newRow("end of a day on page 7")
            << "Fld_7_3_8_2" << int(Qt::Key_Return) << "Fld_7_4_1_1";
        QTest::newRow("keypad Enter") << "Fld_4_1_1_1" << int(Qt::Key_Enter) << "Fld_4_1_1_2";
        // The way ends with the page: from its last field Enter goes to the first button, not to
        // the first field of the next page.
        QTest::newRow("last field of page 1 to Werte laden")
            << "Fld_1_3_2_2" << int(Qt::Key_Return) << "Button1";
        QTest::newRow("last field of page 7 to Werte laden")
            << "Fld_7_15_8_2" << int(Qt::Key_Return) << "Button1";
    }

    void enterMovesToTheNextFieldAndTypesNothing() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        showActiveWindow();
        auto* start = form->findChild<FieldEdit*>(from);
        const QString before = start->text();
        focusField(start);
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(start->text(), before);
        QVERIFY(ui->shown.isEmpty());
    }

    void fieldEnteredFromTheKeyboardSelectsItsText() {
        showActiveWindow();
        // Only the starting point. The field under test has to be reached with the Enter key,
        // since focus set with OtherFocusReason does not stand for keyboard entry.
        focusField(field(2, 1, 1, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        FieldEdit* next = field(2, 1, 1, 2);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(next->selectedText(), next->text());
        // The selected text is replaced. Page 2 allows one character, so without the selection the
        // 5 would not fit beside the old digit.
        QTest::keyClick(next, Qt::Key_5);
        QCOMPARE(next->text(), QStringLiteral("5"));
    }

    void enterOnAFocusedButtonPressesIt() {
        showActiveWindow();
        focusField(field(1, 3, 2, 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QTest::keyClick(form->Button1, Qt::Key_Return);
        // No answer is scripted, so the dialog counts as cancelled and the button can be pressed
        // again, this time with the space bar.
        QCOMPARE(ui->shown.size(), 1);
        QCOMPARE(ui->shown[0].kind, QStringLiteral("open"));
        QTest::keyClick(form->Button1, Qt::Key_Space);
        QCOMPARE(ui->shown.size(), 2);
    }

    void tabFollowsTheButtonsTabOrderAndWrapsRound() {
        showActiveWindow();
        form->Button1->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        // Six steps: four to the remaining buttons, one to the page tabs, one into the grid.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited.mid(0, 4), (QStringList{"Button2", "Button3", "Button4", "Button5"}));
        // Then round to the page tabs and on into the first field of the active page.
        QCOMPARE(QApplication::focusWidget(), field(1, 1, 1, 1));
        // The fifth stop may be a widget inside PageCon, such as its tab bar, or PageCon itself;
        // both count as the page tabs.
        QVERIFY(form->PageCon->isAncestorOf(form->findChild<QWidget*>(visited[4])) ||
                visited[4] == QLatin1String("PageCon"));
    }

    void escapeDoesNothing() {
        showActiveWindow();
        focusField(field(1, 1, 1, 1));
        QTest::keyClick(field(1, 1, 1, 1), Qt::Key_Escape);
        // Sent to the window as well, so its own key handling is tested even if the field keeps
        // the first Escape to itself.
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QVERIFY(ui->shown.isEmpty());
        QCOMPARE(QApplication::focusWidget(), field(1, 1, 1, 1));
    }
};

QTEST_MAIN(FieldGridTest)
#include "tst_field_grid.moc"
