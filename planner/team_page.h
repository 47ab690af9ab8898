#pragma once

// The page "Mannschaften": the teams of one league in a table. Names are typed into the
// table (F2 or simply typing), added one by one, removed after a question, or pasted as a column
// from a spreadsheet or a text with Ctrl+V anywhere on the page; names that are taken are refused
// with a message. A team's club and ground are chosen from lists (a new club may be typed, a
// ground must be one of the plan's).

#include <QWidget>

class LeagueListModel;
class PlanDocument;
class PlannerInteraction;
class QComboBox;
class QPushButton;
class QTableView;
class TeamTableModel;

class TeamPage : public QWidget {
    Q_OBJECT
public:
    TeamPage(PlanDocument& document, LeagueListModel& leagues, PlannerInteraction& interaction,
             QWidget* parent = nullptr);

    QTableView* teamTable() const { return m_table; }
    QComboBox* leagueChoice() const { return m_league; }
    void showLeague(int league);

    void addTeam();
    // Asks first, naming what else changes (numbers, wishes).
    void removeTeams();
    // Empties the chosen cell: a number goes; a name cannot, which a message says.
    void clearCell();
    // Adds the names in `text`, one a line, after the chosen team (or at the end).
    void pasteTeams(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chosenLeague() const;
    int insertionRow() const;
    void updateButtons();

    PlanDocument& m_document;
    LeagueListModel& m_leagues;
    PlannerInteraction& m_interaction;
    TeamTableModel* m_teams = nullptr;
    QComboBox* m_league = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_paste = nullptr;
};
