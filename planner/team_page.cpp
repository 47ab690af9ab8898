/*
 * Shows the teams of one league in an editable table and lets the user add, remove, rename and
 * paste them. The league picked in the combo box is handed to the table model, and the edits ask
 * that model which league they concern. Adding, removing and pasting each push one command on the
 * document's undo stack; the model's row signals then bring the buttons up to date. Insert and
 * Delete are caught by an event filter on the table, while pasting has a shortcut for the whole
 * page.
 */
#include "planner/team_page.h"

#include "planner/change_question.h"
#include "planner/choice_delegate.h"
#include "planner/column_fitter.h"
#include "planner/cut_text_tips.h"
#include "planner/display_texts.h"
#include "planner/league_list_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "planner/team_table_model.h"
#include "season/plan_edits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

using namespace paarung;

TeamPage::TeamPage(PlanDocument& document, LeagueListModel& leagues,
                   PlannerInteraction& interaction, QWidget* parent)
    : QWidget(parent), m_document(document), m_leagues(leagues), m_interaction(interaction) {
    setObjectName(QStringLiteral("teamPage"));
    m_teams = new TeamTableModel(document, interaction, this);
    m_teams->setLeague({});
    m_teams->setShowsClubAndGround(true);
    connect(m_teams, &TeamTableModel::editRefused, this,
            [this](const QString& message) { m_interaction.showMessage(message); });
    m_league = new QComboBox(this);
    m_league->setObjectName(QStringLiteral("teamLeagueChoice"));
    m_league->setModel(&leagues);
    m_league->setModelColumn(LeagueListModel::Name);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("teamTable"));
    m_table->setModel(m_teams);
    m_table->setItemDelegate(new ChoiceDelegate(TeamTableModel::ChoicesRole, m_table));
    for (const int column :
         {int(TeamTableModel::League), int(TeamTableModel::Pinned), int(TeamTableModel::Pattern)})
        m_table->setColumnHidden(column, true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(TeamTableModel::Name, QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    // Club, ground, kick-off and venue take the room they need, but none more than a fifth of
    // the table, so that a long club's name never squeezes the teams' names; the team's name
    // takes the rest, and a cut text shows whole as a tooltip.
    auto* fitter = new ColumnFitter(m_table, [table = m_table] {
        // A viewport 900 pixels wide allows each of these columns 180; below 300 the floor of 60
        // holds, so that they stay readable in a narrow window.
        const int most = std::max(table->viewport()->width() / 5, 60);
        for (const int column : {int(TeamTableModel::Club), int(TeamTableModel::Ground),
                                 int(TeamTableModel::KickOff), int(TeamTableModel::Venue)}) {
            // Measured afresh each time before the cap is applied, so a column cut in a narrow
            // window can grow again in a wider one.
            table->resizeColumnToContents(column);
            table->setColumnWidth(column, std::min(table->columnWidth(column), most));
        }
    });
    fitter->followModel(m_teams, true);
    new CutTextTips(m_table);
    // The page has to see Insert and Delete before the table does, which would otherwise handle
    // them itself.
    m_table->installEventFilter(this);
    m_add = new QPushButton(QStringLiteral("Mannschaft &hinzufügen"), this);
    m_add->setObjectName(QStringLiteral("addTeamButton"));
    m_add->setToolTip(QStringLiteral("Einfg in der Tabelle"));
    m_remove = new QPushButton(QStringLiteral("Ent&fernen"), this);
    m_remove->setObjectName(QStringLiteral("removeTeamButton"));
    m_remove->setToolTip(QStringLiteral("Die gewählten Mannschaften entfernen; vorher sagt eine "
                                        "Frage, was sich damit noch ändert"));
    m_paste = new QPushButton(QStringLiteral("Namen &einfügen"), this);
    m_paste->setObjectName(QStringLiteral("pasteTeamsButton"));
    m_paste->setToolTip(QStringLiteral("Namen aus der Zwischenablage: eine Mannschaft je Zeile "
                                       "(Strg+V auf dieser Seite)"));

    auto* leagueLabel = new QLabel(QStringLiteral("&Staffel:"), this);
    leagueLabel->setBuddy(m_league);
    auto* top = new QHBoxLayout;
    top->addWidget(leagueLabel);
    top->addWidget(m_league, 1);
    top->addStretch(2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_paste);
    buttons->addStretch();
    auto* hint = new QLabel(QStringLiteral("Namen aus einer Tabellenkalkulation oder einem Text "
                                           "übernehmen: Spalte kopieren, hier Strg+V. Eine "
                                           "Mannschaft je Zeile; Namen gibt es im ganzen Plan "
                                           "nur einmal."),
                            this);
    hint->setWordWrap(true);
    buttons->addWidget(hint);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_table, 3);
    middle->addLayout(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    connect(m_league, &QComboBox::currentIndexChanged, this, [this](int league) {
        m_teams->setLeague(m_leagues.index(league, 0));
        updateButtons();
    });
    connect(m_add, &QPushButton::clicked, this, &TeamPage::addTeam);
    connect(m_remove, &QPushButton::clicked, this, &TeamPage::removeTeams);
    connect(m_paste, &QPushButton::clicked, this,
            [this] { pasteTeams(QApplication::clipboard()->text()); });
    // Wherever the focus is on the page; an open cell editor takes the key for itself.
    new QShortcut(
        QKeySequence::Paste, this, [this] { pasteTeams(QApplication::clipboard()->text()); },
        Qt::WidgetWithChildrenShortcut);
    // The buttons depend on the number of teams, which undo and redo change too, without passing
    // through this page's methods.
    connect(m_teams, &QAbstractItemModel::rowsInserted, this, &TeamPage::updateButtons);
    connect(m_teams, &QAbstractItemModel::rowsRemoved, this, &TeamPage::updateButtons);
    connect(m_teams, &QAbstractItemModel::modelReset, this, &TeamPage::updateButtons);
    connect(&document, &PlanDocument::wasReset, this, [this] { showLeague(0); });
    setTabOrder(m_league, m_table);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_paste);
    showLeague(0);
}

// Taken from the table model and not from the combo box, so that an edit goes to the league whose
// teams are shown.
int TeamPage::chosenLeague() const {
    return m_teams->league();
}

// The combo box signals only when its index really changes. After a reset that stays at league 0
// it would say nothing, so the model and the buttons are set here in any case. Without leagues the
// index is -1, which selects none.
void TeamPage::showLeague(int league) {
    m_league->setCurrentIndex(league < m_leagues.rowCount() ? league : -1);
    m_teams->setLeague(m_leagues.index(m_league->currentIndex(), 0));
    updateButtons();
}

void TeamPage::updateButtons() {
    const int league = chosenLeague();
    // The comparison with -1 comes first, because the document must not be asked for a league that
    // is not there.
    const bool room =
        league >= 0 && m_document.league(league).teams.size() < std::size_t(kMaxTeams);
    m_add->setEnabled(room);
    m_paste->setEnabled(room);
    m_remove->setEnabled(league >= 0 && m_teams->rowCount() > 0);
}

// New teams go below the current row, or to the end when there is none: with row 2 current the
// answer is 3, and without a current cell in a league of 5 teams it is 5. The caller must have
// checked that a league is chosen.
int TeamPage::insertionRow() const {
    const QModelIndex current = m_table->currentIndex();
    const int league = chosenLeague();
    return current.isValid() ? current.row() + 1 : int(m_document.league(league).teams.size());
}

void TeamPage::addTeam() {
    const int league = chosenLeague();
    if (league < 0)
        return;
    // Checked here although the button is disabled in a full league, because the Insert key calls
    // this method directly.
    if (m_document.league(league).teams.size() >= std::size_t(kMaxTeams)) {
        m_interaction.showMessage(QStringLiteral("Eine Staffel hat höchstens 16 Mannschaften."));
        return;
    }
    const int row = insertionRow();
    PlanTeam team;
    // The placeholder must differ from the names in every league, not just this one, since a team
    // name occurs only once in the plan.
    team.name = UnusedName("Mannschaft", TeamNames(m_document.plan()));
    // Pushing runs the command at once, so the new row exists when its index is asked for below;
    // the editor then opens on the placeholder name for the user to type over.
    m_document.undoStack()->push(new InsertTeamsCommand(m_document, league, row, {team}));
    const QModelIndex name = m_teams->index(row, TeamTableModel::Name);
    m_table->setCurrentIndex(name);
    m_table->setFocus();
    m_table->edit(name);
}

void TeamPage::removeTeams() {
    const int league = chosenLeague();
    if (league < 0)
        return;
    // The selection holds one index per cell, so a selected row turns up several times; the set
    // keeps it once and in ascending order, which makes its first entry the topmost row.
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && m_table->currentIndex().isValid())
        rows.insert(m_table->currentIndex().row());
    if (rows.empty())
        return;
    // Built before the question, because the question lists the command's own consequences. If the
    // user declines, the unique_ptr frees it unused; otherwise release() hands it to the undo
    // stack, which owns it from then on.
    auto command = std::make_unique<RemoveTeamsCommand>(m_document, league,
                                                        std::vector<int>(rows.begin(), rows.end()));
    const QString staffel = qtText(m_document.league(league).name);
    // Both names go into a single arg() call, so a team name that itself contains "%2" is left as
    // it is.
    const QString question =
        rows.size() == 1
            ? QStringLiteral("Die Mannschaft „%1“ aus der Staffel „%2“ entfernen?")
                  .arg(qtText(m_document.league(league).teams[std::size_t(*rows.begin())].name),
                       staffel)
            : QStringLiteral("%1 Mannschaften aus der Staffel „%2“ entfernen?")
                  .arg(rows.size())
                  .arg(staffel);
    if (!m_interaction.confirm(changeQuestion(question, command->consequences()),
                               QStringLiteral("Entfernen")))
        return;
    m_document.undoStack()->push(command.release());
    // The cursor stays at the place of the topmost removed row or moves up to the last one left:
    // of 5 teams, removing rows 3 and 4 leaves 3, so row 2 becomes current. When no team is left
    // the result is -1 and nothing is selected.
    const int next = std::min(*rows.begin(), m_teams->rowCount() - 1);
    if (next >= 0)
        m_table->setCurrentIndex(m_teams->index(next, TeamTableModel::Name));
}

void TeamPage::clearCell() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    if (current.column() == TeamTableModel::Name) {
        m_interaction.showMessage(QStringLiteral(
            "Eine Mannschaft braucht einen Namen. Entfernen lässt sie sich mit „Entfernen“ "
            "(Alt+F)."));
        return;
    }
    // The flags are asked here because setData is called directly, without the view's editing,
    // which would have checked them.
    if (current.flags() & Qt::ItemIsEditable)
        m_teams->setData(current, QString());
}

// Reached from the button and from the shortcut; the shortcut still works while the button is
// disabled, so the league is checked again.
void TeamPage::pasteTeams(const QString& text) {
    const int league = chosenLeague();
    if (league < 0)
        return;
    const std::vector<std::string> names = NamesFromPastedText(coreText(text));
    if (names.empty()) {
        m_interaction.showMessage(
            QStringLiteral("In der Zwischenablage stehen keine Namen (eine Mannschaft je Zeile)."));
        return;
    }
    // Part of the names may be accepted and the rest refused. Those accepted go in as one command,
    // undone in one step, and the reason for the refusal is shown after that.
    const TeamPaste paste = PasteTeams(m_document.plan(), league, names);
    if (!paste.accepted.empty()) {
        std::vector<PlanTeam> teams;
        for (const std::string& name : paste.accepted)
            teams.emplace_back().name = name;
        const int row = insertionRow();
        m_document.undoStack()->push(new InsertTeamsCommand(m_document, league, row, teams));
        // The last pasted team becomes current, so a further paste continues below it: 4 names
        // inserted at row 3 fill rows 3 to 6, and row 6 is chosen.
        m_table->setCurrentIndex(m_teams->index(row + int(teams.size()) - 1, TeamTableModel::Name));
    }
    if (paste.refusal)
        m_interaction.showMessage(qtText(*paste.refusal));
}

bool TeamPage::eventFilter(QObject* watched, QEvent* event) {
    // Keys that an open editor takes never reach the table itself.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the plain key adds a team; Shift+Insert is a paste key on some platforms and has to
        // get through to the shortcut. Returning true keeps the table from handling the key as
        // well.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addTeam();
            return true;
        }
        // Delete clears the cell; removing a team is the button's, with its question.
        if (key->matches(QKeySequence::Delete)) {
            clearCell();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
