// What the planner's pages show on a small screen: the schedule's columns fit their texts
// whatever plan was shown before, every cell that is cut off tells its whole text in its
// tooltip, and the window fits a screen of 800 × 600.

#include "planner_fixture.h"

#include "gui_common/german_translations.h"
#include "planner/assign_page.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/wish_table_model.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

using namespace paarung;

namespace {

// Opens a planner window of its own for each test, works it by keys and then measures what is on
// display. isCut() weighs the width a cell wants against the width it has; cutTexts() gathers such
// cells from a whole model, and tooltipAt() asks a view for its tip as a resting mouse would. The
// other tests read the league form's texts, the tooltips of visible widgets and the window's size.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window, key, modifiers);
}

// Whether the cell is too narrow for its text.
bool isCut(const QAbstractItemView& view, const QModelIndex& index) {
    // An empty cell has nothing to lose, though its size hint may still exceed a narrow column. A
    // row inside a collapsed branch has an empty rectangle, so its text counts as cut.
    return !index.data().toString().isEmpty() &&
           view.sizeHintForIndex(index).width() > view.visualRect(index).width();
}

// Walks the model depth first: the cells of a row, then that row's children, which hang under
// column 0 by Qt's convention. A flat table ends the descent at once, as its cells have no rows
// below them.
void collectCut(const QAbstractItemView& view, const QModelIndex& parent, QStringList& cut) {
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            if (isCut(view, index))
                cut.append(index.data().toString());
        }
        collectCut(view, model.index(row, 0, parent), cut);
    }
}

// The texts that `view`'s columns cut off, in every row.
QStringList cutTexts(const QAbstractItemView& view) {
    QStringList cut;
    collectCut(view, {}, cut);
    return cut;
}

// The tooltip that the view shows when the mouse rests on `index`.
QString tooltipAt(QAbstractItemView& view, const QModelIndex& index) {
    // An older tip has to go first, or its text could be read as the answer for this cell.
    QToolTip::hideText();
    view.scrollTo(index);
    const QPoint point = view.visualRect(index).center();
    // Item views answer help events on their viewport, so the point is in its coordinates;
    // sendEvent() returns after the handling, and the tip can be read straight away.
    QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class PlannerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void scheduleColumnsFitAfterAPlanWithProblems() {
        RunningPlanner planner;
        // The new, empty plan on the schedule page; then a sound plan is opened over it.
        press(planner.window.get(), Qt::Key_7, Qt::ControlModifier);
        planner.openExample();
        auto* view = planner.find<QTreeView>(QStringLiteral("scheduleView"));
        // With no rows the list of cut texts would be empty whatever the widths of the columns.
        QVERIFY(view->model()->rowCount() > 0);
        QCOMPARE(cutTexts(*view), QStringList());
        press(planner.window.get(), Qt::Key_1, Qt::ControlModifier);
        press(planner.window.get(), Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(cutTexts(*view), QStringList());
    }

    // Fitted to their texts after the numbers came, the Zuteilen table's columns still fill
    // its width: the last one stretches over the rest, as when the page was first shown.
    void theNumberTableFillsItsWidthAfterAnAssignment() {
        RunningPlanner planner;
        planner.openExample();
        press(planner.window.get(), Qt::Key_5, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("numberTable"));
        auto* page = planner.window->findChild<AssignPage*>();
        press(planner.window.get(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!page->runner().isRunning(), 20000);
        planner.settle();
        QVERIFY(table->model()->index(0, 2).data().toInt() > 0); // the numbers are there
        int widths = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            widths += table->columnWidth(column);
        QCOMPARE(widths, table->viewport()->width());
    }

    void aCutCellTellsItsWholeTextInItsTooltip() {
        RunningPlanner planner;
        planner.openExample();
        PlanDocument& document = planner.window->document();
        Wish wish = document.wish(0);
        wish.id = "Platz Nord – Sportplatz an der Kreisstraße, Sonntagvormittag";
        document.undoStack()->push(new ChangeWishCommand(document, 0, wish, QString()));
        press(planner.window.get(), Qt::Key_4, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("wishTable"));
        // Forces the cut; isCut() confirms it before the tooltip is asked for.
        table->setColumnWidth(WishTableModel::Label, 80);
        const QModelIndex label = table->model()->index(0, WishTableModel::Label);
        QVERIFY(isCut(*table, label));
        QCOMPARE(tooltipAt(*table, label), QString::fromStdString(wish.id));
    }

    void theLeagueFormSpeaksPlainGerman() {
        RunningPlanner planner;
        planner.openExample();
        press(planner.window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(planner.find<QLabel>(QStringLiteral("leagueTeamsLabel"))->text(),
                 QStringLiteral("4 – Tabelle für 4 Mannschaften"));
        // What the round's choice means stands beside it.
        QCOMPARE(planner.find<QLabel>(QStringLiteral("schemeHelpLabel"))->text(),
                 QStringLiteral("Jede Mannschaft trifft jede andere einmal."));
        auto* interval = planner.find<QSpinBox>(QStringLiteral("intervalSpin"));
        interval->setFocus();
        // Selects the old number so that the 1 replaces it. Return commits the value, and Up then
        // steps it to 2, where the unit has to change to the plural.
        press(interval, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(interval, QStringLiteral("1"));
        press(interval, Qt::Key_Return);
        QCOMPARE(interval->text(), QStringLiteral("1 Tag"));
        press(interval, Qt::Key_Up);
        QCOMPARE(interval->text(), QStringLiteral("2 Tage"));
    }

    void noTooltipSpeaksOfADockWidget() {
        // Comes before the window is built, since widgets fetch many of their texts in the
        // constructor and keep the language of that moment.
        InstallGermanTranslations(*QCoreApplication::instance());
        RunningPlanner planner;
        press(planner.window.get(), Qt::Key_0, Qt::ControlModifier);
        QTRY_VERIFY(planner.find<QWidget>(QStringLiteral("problemDock"))->isVisible());
        // Tooltips and what screen readers say of the dock's buttons.
        for (const QWidget* widget : planner.window->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            for (const QString& text :
                 {widget->toolTip(), widget->accessibleName(), widget->accessibleDescription()})
                QVERIFY2(!text.contains(QStringLiteral("Dock")), qPrintable(text));
        }
    }

    void theWindowFitsASmallScreen() {
        RunningPlanner planner;
        planner.openExample();
        for (int page = 0; page < planner.window->pages()->count(); ++page) {
            // The key codes of the digits follow one another, so page 0 is Ctrl+1, page 1 is
            // Ctrl+2 and so on.
            press(planner.window.get(), Qt::Key(Qt::Key_1 + page), Qt::ControlModifier);
            // A window with a layout does not shrink below its minimum size, so a page that needs
            // more room leaves it larger than asked.
            planner.window->resize(800, 600);
            QCoreApplication::processEvents();
            QVERIFY2(planner.window->width() <= 800 && planner.window->height() <= 600,
                     qPrintable(QStringLiteral("page %1: %2 × %3")
                                    .arg(planner.window->pages()->tabText(page))
                                    .arg(planner.window->width())
                                    .arg(planner.window->height())));
        }
    }
};

QTEST_MAIN(PlannerLayoutTest)
#include "tst_planner_layout.moc"
