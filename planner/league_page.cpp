/*
 * Builds the season page and keeps its list, form and calendar on the same league. The list's
 * current index decides which league that is, and each change of it is handed on to the form, the
 * calendar and the remove button. Adding and removing go through commands on the undo stack, and
 * the page follows the rows the model reports, so undo and redo move the choice as well.
 * showLeague is the common way to choose a league from code.
 */
#include "planner/league_page.h"

#include "planner/calendar_box.h"
#include "planner/change_question.h"
#include "planner/display_texts.h"
#include "planner/league_form.h"
#include "planner/league_list_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "season/plan_edits.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace paarung;

LeaguePage::LeaguePage(PlanDocument& document, LeagueListModel& leagues,
                       PlannerInteraction& interaction, EditorLauncher launchEditor,
                       QWidget* parent)
    : QWidget(parent), m_document(document), m_leagues(leagues), m_interaction(interaction) {
    setObjectName(QStringLiteral("leaguePage"));
    m_planName = new QLineEdit(this);
    m_planName->setObjectName(QStringLiteral("planNameEdit"));
    m_planName->setPlaceholderText(QStringLiteral("zum Beispiel Kreis Nord 2027/28"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("leagueList"));
    // The model must be set before the selection model is connected further down, because setting
    // it gives the view a new selection model.
    m_list->setModel(&leagues);
    m_list->setModelColumn(LeagueListModel::Name);
    // A single click only chooses a league; the edit key or a double click renames it in place.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    m_add = new QPushButton(QStringLiteral("Neue Sta&ffel"), this);
    m_add->setObjectName(QStringLiteral("addLeagueButton"));
    m_add->setToolTip(QStringLiteral("Eine Staffel anlegen (Einfg in der Liste)"));
    m_remove = new QPushButton(QStringLiteral("Staffel entfe&rnen"), this);
    m_remove->setObjectName(QStringLiteral("removeLeagueButton"));
    m_remove->setToolTip(QStringLiteral("Die gewählte Staffel mit ihren Mannschaften entfernen "
                                        "(Entf in der Liste)"));
    m_form = new LeagueForm(document, leagues, interaction, std::move(launchEditor), this);
    m_calendar = new CalendarBox(document, interaction, this);

    // Insert and Delete work on the list as the buttons do.
    auto* insert = new QAction(m_list);
    insert->setShortcut(QKeySequence(Qt::Key_Insert));
    // The shortcut works only while the list itself has the focus, so Insert and Delete keep their
    // usual meaning in text fields, the list's own name editor included.
    insert->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(insert);
    auto* remove = new QAction(m_list);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(remove);

    auto* nameLabel = new QLabel(QStringLiteral("Saison&name:"), this);
    nameLabel->setBuddy(m_planName);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_planName, 1);
    auto* listLabel = new QLabel(QStringLiteral("&Staffeln:"), this);
    listLabel->setBuddy(m_list);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(m_add);
    listColumn->addWidget(m_remove);
    auto* settings = new QGroupBox(QStringLiteral("Staffel"), this);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(m_form);
    auto* details = new QVBoxLayout;
    details->addWidget(settings);
    details->addWidget(m_calendar, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 1);
    columns->addLayout(details, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(columns, 1);

    connect(m_planName, &QLineEdit::editingFinished, this, [this] {
        // This signal also comes when the field merely loses the focus. Only text that the user
        // changed and that differs from the plan's name after trimming becomes an undo step.
        const std::string name = coreText(m_planName->text().trimmed());
        if (m_planName->isModified() && name != m_document.plan().name)
            m_document.undoStack()->push(new SetPlanNameCommand(m_document, name));
        m_planName->setModified(false);
    });
    connect(&document, &PlanDocument::planNameChanged, this, &LeaguePage::showPlanName);
    // Slots run in the order they were connected. The league model connected itself before this
    // page was built, so its reset has ended when the first league is chosen here.
    connect(&document, &PlanDocument::wasReset, this, [this] {
        showPlanName();
        showLeague(0);
    });
    connect(m_add, &QPushButton::clicked, this, &LeaguePage::addLeague);
    connect(insert, &QAction::triggered, this, &LeaguePage::addLeague);
    connect(m_remove, &QPushButton::clicked, this, &LeaguePage::removeLeague);
    connect(remove, &QAction::triggered, this, &LeaguePage::removeLeague);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                m_form->setLeague(current);
                m_calendar->setLeague(current);
                m_remove->setEnabled(current.isValid());
            });
    // A league that a command brings (a new one, or one that undo brings back) is chosen.
    connect(&leagues, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { showLeague(first); });
    // The view may already have moved to a neighbour. Only when no league is current does the page
    // choose the one that took the removed place, or the last one. With no league left this gives
    // -1, which clears the choice.
    connect(&leagues, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) {
                if (!m_list->currentIndex().isValid())
                    showLeague(std::min(first, m_leagues.rowCount() - 1));
            });

    setTabOrder(m_planName, m_list);
    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_form->nameEdit());
    // The plan may be loaded already, so the page shows its present state without waiting for a
    // signal.
    showPlanName();
    showLeague(0);
}

void LeaguePage::showPlanName() {
    m_planName->setText(qtText(m_document.plan().name));
    // Text set by the program counts as unmodified, so leaving the field afterwards pushes no
    // command.
    m_planName->setModified(false);
}

void LeaguePage::showLeague(int league) {
    // A row out of range, such as -1 or 0 in an empty plan, gives an invalid index. That clears
    // the choice and disables the remove button.
    const QModelIndex index = m_leagues.index(league, LeagueListModel::Name);
    m_list->setCurrentIndex(index);
    // The form and calendar are set directly as well, because the list sends no signal when its
    // current index stays the same.
    m_form->setLeague(index);
    m_calendar->setLeague(index);
    m_remove->setEnabled(index.isValid());
}

void LeaguePage::addLeague() {
    League league;
    league.name =
        UnusedName("Staffel", LeagueNames(m_document.plan()), m_document.leagueCount() + 1);
    // With the second of three leagues chosen, its row is 1 and the new league goes to row 2.
    // Without a choice it goes to the end.
    const int at = m_list->currentIndex().isValid() ? m_list->currentIndex().row() + 1
                                                    : m_document.leagueCount();
    m_document.undoStack()->push(new InsertLeagueCommand(m_document, at, league));
    // Pushing has already run the command, so the row exists and can be chosen, focused and opened
    // for renaming.
    showLeague(at);
    m_list->setFocus();
    m_list->edit(m_list->currentIndex());
}

void LeaguePage::removeLeague() {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The command is built before the question because the question lists its consequences. The
    // plan changes only on the push, and a "no" simply destroys the command.
    auto command = std::make_unique<RemoveLeagueCommand>(m_document, row);
    // This refers to the league inside the document, so it must not be used after the push that
    // removes it.
    const League& league = m_document.league(row);
    const QString name = qtText(league.name);
    const QString question =
        league.teams.empty() ? QStringLiteral("Die Staffel „%1“ entfernen?").arg(name)
        : league.teams.size() == 1
            ? QStringLiteral("Die Staffel „%1“ mit ihrer Mannschaft entfernen?").arg(name)
            : QStringLiteral("Die Staffel „%1“ mit ihren %2 Mannschaften entfernen?")
                  .arg(name)
                  .arg(league.teams.size());
    if (!m_interaction.confirm(changeQuestion(question, command->consequences()),
                               QStringLiteral("Entfernen")))
        return;
    // Ownership passes to the undo stack, which runs the removal at once.
    m_document.undoStack()->push(command.release());
    // After the last of three leagues, row 2, is removed, two remain and row 1 is chosen. After
    // the only league it is -1, so none is.
    showLeague(std::min(row, m_document.leagueCount() - 1));
}
