#pragma once

// The settings of one league: its name, its team count with the class it plays, its pairing
// table (the built-in tables or a pairing file, which the pairing editor can open), its
// order of play and its bye number. A view of a LeagueListModel row: it shows what the
// model says and hands every edit to the model.

#include "planner/editor_launcher.h"

#include <QPersistentModelIndex>
#include <QWidget>

class LeagueListModel;
class PlanDocument;
class PlannerInteraction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class LeagueForm : public QWidget {
    Q_OBJECT
public:
    LeagueForm(PlanDocument& document, LeagueListModel& leagues, PlannerInteraction& interaction,
               EditorLauncher launchEditor, QWidget* parent = nullptr);

    void setLeague(const QModelIndex& leagueRow);

    QLineEdit* nameEdit() const { return m_name; }
    QWidget* lastInTabOrder() const;

private:
    void showLeague();
    void chooseTableFile();
    void openTableInEditor();
    void setField(int column, const QVariant& value);
    // The league's kick-off time or venue as typed; a time that is none is refused.
    void setKickOffOrVenue(QLineEdit* edit);

    PlanDocument& m_document;
    LeagueListModel& m_leagues;
    PlannerInteraction& m_interaction;
    EditorLauncher m_launchEditor;
    QPersistentModelIndex m_league;

    QLineEdit* m_name = nullptr;
    QLabel* m_teams = nullptr;
    QLabel* m_table = nullptr;
    QPushButton* m_chooseTable = nullptr;
    QPushButton* m_originalTables = nullptr;
    QPushButton* m_openEditor = nullptr;
    QComboBox* m_scheme = nullptr;
    QLabel* m_schemeHelp = nullptr; // what the chosen round means
    QSpinBox* m_bye = nullptr;
    QLineEdit* m_kickOff = nullptr;
    QLineEdit* m_venue = nullptr;
};
