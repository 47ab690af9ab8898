/*
 * Lays out the wish table with its clash box and buttons, and turns adding and removing into
 * commands on the document's undo stack. The table is not touched directly: a pushed command
 * changes the document, the model passes the change on, and only then is a row selected here.
 * Edits in cells go through WishDelegate and the model instead. The clash box is filled from
 * WishStatus whenever that signals a change, and an event filter takes Delete and Insert before
 * the table sees them.
 */
#include "planner/wish_page.h"

#include "planner/change_question.h"
#include "planner/column_fitter.h"
#include "planner/cut_text_tips.h"
#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "planner/wish_delegate.h"
#include "planner/wish_status.h"
#include "planner/wish_table_model.h"
#include "season/plan_edits.h"
#include "season/wish_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

using namespace paarung;

// The document, the status and the interaction are kept by reference and the table does not own
// its model, so all four must outlive the page.
WishPage::WishPage(PlanDocument& document, WishTableModel& wishes, WishStatus& status,
                   PlannerInteraction& interaction, QWidget* parent)
    : QWidget(parent), m_document(document), m_status(status), m_interaction(interaction) {
    setObjectName(QStringLiteral("wishPage"));
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("wishTable"));
    m_table->setModel(&wishes);
    // The view does not take ownership of its delegate; the table as parent deletes it.
    m_table->setItemDelegate(new WishDelegate(document, m_table));
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Whole rows are selected, as removing works on wishes, but the current cell still decides
    // which field F2 or typing edits.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Needs the model set above, since the section must exist, and must follow the general mode,
    // which would overwrite it.
    m_table->horizontalHeader()->setSectionResizeMode(WishTableModel::Teams, QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->installEventFilter(this);
    m_clash = new QLabel(this);
    m_clash->setObjectName(QStringLiteral("clashLabel"));
    m_clash->setWordWrap(true);
    // Characters such as < in the sentence are shown as they are and not read as markup.
    m_clash->setTextFormat(Qt::PlainText);
    m_clash->setStyleSheet(
        QStringLiteral("QLabel { background: #ffd6d6; border: 1px solid #c00000; "
                       "padding: 6px; color: #600000; }"));
    m_clash->hide();

    m_add = new QPushButton(QStringLiteral("&Neuer Wunsch"), this);
    m_add->setObjectName(QStringLiteral("addWishButton"));
    auto* kinds = new QMenu(m_add);
    kinds->setObjectName(QStringLiteral("wishKindMenu"));
    for (std::size_t k = 0; k < std::size(kWishKinds); ++k) {
        QAction* action = kinds->addAction(wishKindText(kWishKinds[k]));
        action->setToolTip(wishKindHelp(kWishKinds[k]));
        // k is captured by value, since the loop variable is gone when the action fires. It is the
        // index into kWishKinds that addWish expects.
        connect(action, &QAction::triggered, this, [this, k] { addWish(int(k)); });
    }
    // Menus do not show the tooltips of their actions unless told to.
    kinds->setToolTipsVisible(true);
    m_add->setMenu(kinds);
    m_remove = new QPushButton(QStringLiteral("&Entfernen"), this);
    m_remove->setObjectName(QStringLiteral("removeWishButton"));
    m_remove->setToolTip(
        QStringLiteral("Die gewählten Wünsche entfernen, nach einer Frage, die sie nennt"));
    auto* hint = new QLabel(QStringLiteral("F2 oder Tippen ändert das gewählte Feld; Leertaste "
                                           "hakt in Listen an, Eingabe übernimmt. Muss/Gewicht: "
                                           "0 = Muss, %1 bis %2 = weicher Wunsch.")
                                .arg(kMinWeight)
                                .arg(kMaxWeight),
                            this);
    hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addWidget(hint, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_clash);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(m_remove, &QPushButton::clicked, this, &WishPage::removeWishes);
    connect(&status, &WishStatus::changed, this, &WishPage::showClash);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_remove);
    auto* fitter =
        new ColumnFitter(m_table, [table = m_table] { table->resizeColumnsToContents(); });
    fitter->followModel(&wishes, true);
    new CutTextTips(m_table);
    fitter->request();
    // A clash may have been set before the connection above existed, so the box is filled once by
    // hand.
    showClash();
}

// An empty sentence hides the box, which gives its space back to the table.
void WishPage::showClash() {
    const QString sentence = m_status.clashSentence();
    m_clash->setText(sentence);
    m_clash->setVisible(!sentence.isEmpty());
}

// A wish's position in the plan is also its row in the table, so no mapping is needed.
void WishPage::showWish(int wish) {
    const QModelIndex index = m_table->model()->index(wish, WishTableModel::Label);
    m_table->setCurrentIndex(index);
    m_table->scrollTo(index);
}

void WishPage::addWish(int kind) {
    // At the end, naming no team: the teams are the organiser's to choose, and the plan lists
    // the wish as a problem until they are.
    const int at = m_document.wishCount();
    Wish wish = BlankWish(m_document.plan(), kWishKinds[std::size_t(kind)]);
    // Pushing runs the command at once, so the row exists when its teams cell is looked up below.
    // The position was taken before that: with 4 wishes it is 4, the index of the new fifth row.
    m_document.undoStack()->push(
        new InsertWishesCommand(m_document, at, {wish},
                                QStringLiteral("Wunsch \"%1\" hinzufügen")
                                    .arg(wishKindText(kWishKinds[std::size_t(kind)]))));
    // The teams are what every new wish needs first: F2 or typing chooses them.
    const QModelIndex teams = m_table->model()->index(at, WishTableModel::Teams);
    m_table->setCurrentIndex(teams);
    m_table->scrollTo(teams);
    // The focus would otherwise stay away from the table after the button's menu, and typing would
    // not open the editor.
    m_table->setFocus();
}

void WishPage::removeWishes() {
    // The selection lists every selected cell, so a row turns up once for each of its columns. The
    // set keeps each row once and in ascending order, which the first-row logic below relies on.
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // Without a selection the current cell's row is taken, so the button also works after moving
    // by keyboard alone.
    if (rows.empty() && m_table->currentIndex().isValid())
        rows.insert(m_table->currentIndex().row());
    if (rows.empty())
        return;
    // A wish is named by its Kennung where it has one, and always by what it asks.
    auto named = [this](int row) {
        const Wish& wish = m_document.wish(row);
        const QString label = qtText(WishLabel(m_document.plan(), std::size_t(row)));
        return QStringLiteral("%1 (%2)").arg(
            wish.id.empty() ? label : QStringLiteral("„%1“").arg(label), qtText(WishText(wish)));
    };
    QString question;
    if (rows.size() == 1) {
        // With an id the question reads "Den Wunsch „A“ (...) entfernen?". Without one the label
        // stands by itself, so "Den Wunsch" is left out.
        const bool labelled = !m_document.wish(*rows.begin()).id.empty();
        question = (labelled ? QStringLiteral("Den Wunsch %1 entfernen?")
                             : QStringLiteral("%1 entfernen?"))
                       .arg(named(*rows.begin()));
    } else {
        question = QStringLiteral("%1 Wünsche entfernen?").arg(rows.size());
        for (const int row : rows)
            question += QStringLiteral("\n– ") + named(row);
    }
    // Nothing has been changed up to here, so a "no" leaves the plan and the undo stack as they
    // were.
    if (!m_interaction.confirm(changeQuestion(question, {}), QStringLiteral("Entfernen")))
        return;
    // One command takes all the rows, so a single undo brings them all back.
    m_document.undoStack()->push(new RemoveWishesCommand(
        m_document, std::vector<int>(rows.begin(), rows.end()),
        rows.size() == 1 ? QStringLiteral("Wunsch entfernen")
                         : QStringLiteral("%1 Wünsche entfernen").arg(rows.size())));
    // The wishes are already gone, so wishCount is the new count. Removing rows 2 and 5 of 8
    // selects row 2, the wish that moved up. Removing the last of 3 gives min(2, 1) = 1, and
    // removing the only wish gives -1, so nothing is selected.
    const int next = std::min(*rows.begin(), m_document.wishCount() - 1);
    if (next >= 0)
        showWish(next);
}

void WishPage::clearCell() {
    // Acts on the current cell only, even when several rows are selected. Going through setData
    // gives clearing the same checks and undo step as typing.
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // The Kennung and the weight have an empty state (none, a must); the rest makes the wish.
    if (current.column() == WishTableModel::Label)
        m_table->model()->setData(current, QString());
    else if (current.column() == WishTableModel::Weight)
        m_table->model()->setData(current, 0);
    else
        m_interaction.showMessage(QStringLiteral(
            "Hier gibt es nichts zu leeren: Entf leert die Kennung oder macht aus dem Gewicht ein "
            "Muss. Entfernen lässt sich der Wunsch mit „Entfernen“ (Alt+E)."));
}

bool WishPage::eventFilter(QObject* watched, QEvent* event) {
    // Keys that an open editor takes never reach the table itself.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete clears the cell; removing a wish is the button's, with its question.
        if (key->matches(QKeySequence::Delete)) {
            clearCell();
            // Returning true ends the event here, so the table does not handle the same key as
            // well.
            return true;
        }
        // Only the bare key opens the menu; combinations such as Shift+Insert pass on to the
        // table.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            m_add->showMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
