#pragma once

// The Saisonplaner's one window: the menus, six pages in tabs (Staffeln, Mannschaften,
// Wünsche, Zuteilen, Heim/Auswärts, Spielplan), the list of problems still to be mended,
// and the title with the plan's file name and a mark while there are unsaved changes.
//
// The window owns the document, the models over it and the pages; the pages only show the
// models and turn the user's edits into commands. Boxes and dialogs, the pairing editor and
// the search come from outside, so that tests can stand in for them.

#include "planner/editor_launcher.h"
#include "planner/search_runner.h"

#include <QMainWindow>

class AssignPage;
class ClubGroundPage;
class LeagueListModel;
class LeaguePage;
class PatternGridModel;
class PatternPage;
class PlanDocument;
class PlanFileActions;
class PlannerInteraction;
class ProblemListModel;
class QAction;
class QDockWidget;
class QLabel;
class QListView;
class QMenu;
class QSettings;
class QTabWidget;
class SchedulePage;
class TableWatcher;
class TeamPage;
class TeamTableModel;
class WishPage;
class WishStatus;
class WishTableModel;
class WishWatch;

struct PlannerServices {
    PlannerInteraction& interaction;
    QSettings& settings; // recent files
    EditorLauncher launchEditor = editorBesideThisProgram();
    SearchRunner::SearchFunction search = &SearchRunner::searchKeyNumbers;
};

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Page { Leagues, Teams, Clubs, Wishes, Assign, Patterns, Schedule };

    explicit PlannerWindow(PlannerServices services, QWidget* parent = nullptr);

    PlanDocument& document() { return *m_document; }
    PlanFileActions& files() { return *m_files; }
    WishWatch& wishWatch() { return *m_watch; }
    QTabWidget* pages() const { return m_pages; }
    void showPage(Page page);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void showTitle();
    void fillRecentMenu();
    void goToProblem(const QModelIndex& problem);
    void showTeam(int league, int team);
    void showProblemCount();

    PlannerServices m_services;
    PlanDocument* m_document = nullptr;
    WishStatus* m_status = nullptr;
    PlanFileActions* m_files = nullptr;
    LeagueListModel* m_leagues = nullptr;
    TeamTableModel* m_teams = nullptr;
    WishTableModel* m_wishes = nullptr;
    PatternGridModel* m_grid = nullptr;
    ProblemListModel* m_problems = nullptr;
    WishWatch* m_watch = nullptr;
    TableWatcher* m_tableWatcher = nullptr;

    QTabWidget* m_pages = nullptr;
    LeaguePage* m_leaguePage = nullptr;
    TeamPage* m_teamPage = nullptr;
    ClubGroundPage* m_clubPage = nullptr;
    WishPage* m_wishPage = nullptr;
    AssignPage* m_assignPage = nullptr;
    PatternPage* m_patternPage = nullptr;
    SchedulePage* m_schedulePage = nullptr;
    QDockWidget* m_problemDock = nullptr;
    QListView* m_problemList = nullptr;
    QLabel* m_problemCount = nullptr;
    QMenu* m_recentMenu = nullptr;
};
