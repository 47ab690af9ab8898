/*
 * Puts an editable table of grounds beside the clubs' tree and turns buttons and keys into changes
 * of the plan. Adding and removing push commands onto the document's undo stack, while clearing a
 * cell goes through the table model as typed text does. The table's row numbers serve directly as
 * the document's ground indices. After a push, the methods go on with the model's new rows, so the
 * model has to follow the document before the push returns.
 */
#include "planner/club_ground_page.h"

#include "planner/change_question.h"
#include "planner/club_tree.h"
#include "planner/column_fitter.h"
#include "planner/cut_text_tips.h"
#include "planner/display_texts.h"
#include "planner/ground_commands.h"
#include "planner/ground_table_model.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "season/club_ground_edits.h"
#include "season/plan_edits.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <set>

using namespace paarung;

ClubGroundPage::ClubGroundPage(PlanDocument& document, PlannerInteraction& interaction,
                               QWidget* parent)
    : QWidget(parent), m_document(document), m_interaction(interaction) {
    setObjectName(QStringLiteral("clubGroundPage"));
    m_grounds = new GroundTableModel(document, this);
    // The model cannot talk to the user itself: a refused edit arrives here as a message, whether
    // it was typed or came from clearCell.
    connect(m_grounds, &GroundTableModel::editRefused, this,
            [this](const QString& message) { m_interaction.showMessage(message); });
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("groundTable"));
    m_table->setModel(m_grounds);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed a key press on a cell can open its editor, so the event filter has to
    // catch Einfg and Entf before the view handles them.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    auto* fitter =
        new ColumnFitter(m_table, [table = m_table] { FitColumnsToContents(table); });
    // The second argument also refits after changed data, since a typed name or address can be
    // wider than its column.
    fitter->followModel(m_grounds, true);
    new CutTextTips(m_table);
    m_table->installEventFilter(this);

    m_add = new QPushButton(QStringLiteral("Platz &hinzufügen"), this);
    m_add->setObjectName(QStringLiteral("addGroundButton"));
    m_add->setToolTip(QStringLiteral("Einfg in der Tabelle"));
    m_remove = new QPushButton(QStringLiteral("Platz ent&fernen"), this);
    m_remove->setObjectName(QStringLiteral("removeGroundButton"));
    m_remove->setToolTip(QStringLiteral("Den gewählten Platz entfernen; Mannschaften, die ihn "
                                        "nennen, haben danach keinen Platz (vorher fragt eine "
                                        "Frage)"));
    auto* groundHint = new QLabel(
        QStringLiteral("Kapazität: so viele Heimspiele passen an einem Termin auf den Platz, "
                       "über alle Staffeln. Gewicht leer: die Kapazität ist ein Muss; %1: ein "
                       "weicher Wunsch dieses Gewichts. Verein und Platz einer Mannschaft "
                       "wählt die Seite „Mannschaften“.")
            .arg(qtText(WeightRangeText())),
        this);
    groundHint->setWordWrap(true);

    m_clubs = new ClubTree(document, this);
    new CutTextTips(m_clubs);
    connect(m_clubs, &ClubTree::teamActivated, this, &ClubGroundPage::teamActivated);

    auto* groundsLabel = new QLabel(QStringLiteral("&Plätze:"), this);
    groundsLabel->setBuddy(m_table);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* grounds = new QVBoxLayout;
    grounds->addWidget(groundsLabel);
    grounds->addWidget(m_table, 1);
    grounds->addLayout(buttons);
    grounds->addWidget(groundHint);
    auto* clubsLabel = new QLabel(QStringLiteral("&Vereine:"), this);
    clubsLabel->setBuddy(m_clubs);
    auto* clubs = new QVBoxLayout;
    clubs->addWidget(clubsLabel);
    clubs->addWidget(m_clubs, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grounds, 3);
    layout->addLayout(clubs, 2);

    connect(m_add, &QPushButton::clicked, this, &ClubGroundPage::addGround);
    connect(m_remove, &QPushButton::clicked, this, &ClubGroundPage::removeGround);
    // Undo and redo change the grounds without passing through addGround or removeGround, so the
    // button follows the model's signals instead of being updated there.
    connect(m_grounds, &QAbstractItemModel::rowsInserted, this, &ClubGroundPage::updateButtons);
    connect(m_grounds, &QAbstractItemModel::rowsRemoved, this, &ClubGroundPage::updateButtons);
    connect(m_grounds, &QAbstractItemModel::modelReset, this, &ClubGroundPage::updateButtons);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_clubs);
    // The connections report later changes only; this call sets the state for the grounds already
    // in the plan.
    updateButtons();
}

// The button asks for a row, not for a chosen one, so removeGround has to check the current index
// itself.
void ClubGroundPage::updateButtons() {
    m_remove->setEnabled(m_grounds->rowCount() > 0);
}

void ClubGroundPage::addGround() {
    const QModelIndex current = m_table->currentIndex();
    // With row 0 of three current, the new ground gets row 1; with nothing current, it gets row 3,
    // behind the last.
    const int row = current.isValid() ? current.row() + 1 : m_document.groundCount();
    // Names have to stay distinct because removeGround looks up what a removal entails by the
    // ground's name, not by its row.
    std::set<std::string> taken;
    for (const Ground& ground : m_document.plan().grounds)
        taken.insert(ground.name);
    Ground ground;
    ground.name = UnusedName("Platz", taken);
    m_document.undoStack()->push(new InsertGroundCommand(m_document, row, ground));
    // Pushing has already executed the command, so this index is that of the new ground; asked for
    // before the push, it would mean the ground that stood there, or none.
    const QModelIndex name = m_grounds->index(row, GroundTableModel::Name);
    m_table->setCurrentIndex(name);
    m_table->setFocus();
    m_table->edit(name);
}

void ClubGroundPage::removeGround() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // This may refer to the name inside the plan, so it must not be used after the push below,
    // which takes the ground away.
    const std::string& name = m_document.ground(row).name;
    const std::vector<std::string> consequences =
        GroundRemovalConsequences(m_document.plan(), name);
    if (!consequences.empty() &&
        !m_interaction.confirm(
            changeQuestion(QStringLiteral("Den Platz „%1“ entfernen?").arg(qtText(name)),
                           consequences),
            QStringLiteral("Entfernen")))
        return;
    m_document.undoStack()->push(new RemoveGroundCommand(m_document, row));
    // The choice stays at the same row or moves up to the new last one: removing row 2 of three
    // gives min(2, 1) = 1, removing the only row gives min(0, -1) = -1 and leaves nothing to
    // choose.
    const int next = std::min(row, m_grounds->rowCount() - 1);
    if (next >= 0)
        m_table->setCurrentIndex(m_grounds->index(next, current.column()));
}

void ClubGroundPage::clearCell() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // The name is turned away before it reaches the model, so that the message can point to the
    // button that removes the whole ground.
    if (current.column() == GroundTableModel::Name) {
        m_interaction.showMessage(QStringLiteral(
            "Ein Platz braucht einen Namen. Entfernen lässt er sich mit „Platz entfernen“ "
            "(Alt+F)."));
        return;
    }
    // An empty text goes the same way as a typed one, so the model decides what it means for the
    // column; a cell that is not editable stays as it is without a message.
    if (current.flags() & Qt::ItemIsEditable)
        m_grounds->setData(current, QString());
}

bool ClubGroundPage::eventFilter(QObject* watched, QEvent* event) {
    // Keys that an open editor takes never reach the table itself.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Einfg counts only without modifiers, which leaves combinations such as Shift+Einfg to
        // the view. Returning true keeps the view from handling the key a second time.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addGround();
            return true;
        }
        if (key->matches(QKeySequence::Delete)) {
            clearCell();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
