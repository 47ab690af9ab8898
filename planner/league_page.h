#pragma once

// The page "Staffeln": the season's name, the list of leagues (add, rename, remove) and the
// settings and dates of the league chosen in the list.

#include "planner/editor_launcher.h"

#include <QWidget>

class CalendarBox;
class LeagueForm;
class LeagueListModel;
class PlanDocument;
class PlannerInteraction;
class QLineEdit;
class QListView;
class QPushButton;

class LeaguePage : public QWidget {
    Q_OBJECT
public:
    LeaguePage(PlanDocument& document, LeagueListModel& leagues, PlannerInteraction& interaction,
               EditorLauncher launchEditor, QWidget* parent = nullptr);

    QListView* leagueList() const { return m_list; }
    // Chooses league `league` in the list.
    void showLeague(int league);
    // Adds a league after the chosen one and lets the user name it.
    void addLeague();
    void removeLeague();

private:
    void showPlanName();

    PlanDocument& m_document;
    LeagueListModel& m_leagues;
    PlannerInteraction& m_interaction;
    QLineEdit* m_planName = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    LeagueForm* m_form = nullptr;
    CalendarBox* m_calendar = nullptr;
};
