#pragma once

// The page "Spielplan": the published schedule of every league, one league or one team, as
// the publishing core makes it; printed through the print dialog or seen first in the print
// preview, and exported as PDF, HTML, CSV or iCalendar (each file written with the core's
// safe save). What cannot be published yet (teams without numbers, a calendar without
// dates) is refused with the reason.
//
// During the season the organiser changes games here: the game chosen in the schedule is
// moved ("Verlegen …", also Enter on it), called off ("Absetzen") or put back where the
// fixtures have it ("Verlegung zurücknehmen"), each one undoable step; the buttons and the
// view's context menu offer the same. Below the schedule, "Offene Spiele" lists the games
// called off and waiting for a new date (hidden while there are none); Enter on one moves it.

#include "publish/schedule_formats.h"
#include "season/game_changes.h"

#include <QWidget>

#include <utility>
#include <vector>

class ColumnFitter;
class PlanDocument;
class PlannerInteraction;
class QComboBox;
class QLabel;
class OpenGamesModel;
class QAction;
class QPushButton;
class QTableView;
class QTreeView;
class ScheduleModel;
enum class PlannerFile;

// The formats a schedule is exported in, each with its menu text ("als &PDF …").
std::vector<std::pair<QString, PlannerFile>> scheduleExportFormats();

class SchedulePage : public QWidget {
    Q_OBJECT
public:
    SchedulePage(PlanDocument& document, PlannerInteraction& interaction,
                 QWidget* parent = nullptr);

    ScheduleModel& model() const { return *m_model; }
    QTreeView* scheduleView() const { return m_view; }
    QComboBox* choice() const { return m_choice; }
    QTableView* openGamesView() const { return m_openView; }
    OpenGamesModel& openGames() const { return *m_openGames; }

    // The game chosen in the schedule: moved (a dialog asks where to), called off (a dialog
    // asks for a note), or put back. A refusal is shown and changes nothing.
    void moveChosenGame();
    void cancelChosenGame();
    void restoreChosenGame();
    // The open game in row `row` of "Offene Spiele" gets a new date.
    void moveOpenGame(int row);

    void print();
    void preview();
    // Asks for a file and writes the chosen schedule as `kind` (Pdf, Html, Csv, Calendar).
    void exportAs(PlannerFile kind);
    // Writes the chosen schedule as `kind` to `path`; false (after saying why) when it cannot.
    bool exportTo(PlannerFile kind, const QString& path);
    // Asks for a folder and writes the season's website into it: every league, club, team
    // and ground, not only the chosen schedule.
    void publishWebsite();
    // Writes the website into `folder`; false (after saying why) when it cannot.
    bool writeWebsite(const QString& folder);

signals:
    void note(const QString& text);

private:
    bool publishable(paarung::ScheduleFormat format);
    void showState();
    void showRefusal();
    void showGameActions();
    void showOpenGames();
    std::optional<paarung::GameKey> chosenGame() const;
    void openMoveDialog(const paarung::GameKey& game, std::optional<paarung::PlanDate> date);
    // After a change: the game chosen again in the schedule (a team's days may have moved).
    void chooseGame(const paarung::GameKey& game);

    PlanDocument& m_document;
    PlannerInteraction& m_interaction;
    ScheduleModel* m_model = nullptr;
    QComboBox* m_choice = nullptr;
    QLabel* m_refusal = nullptr;
    QTreeView* m_view = nullptr;
    ColumnFitter* m_fitter = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_export = nullptr;
    QAction* m_moveAction = nullptr;
    QAction* m_cancelAction = nullptr;
    QAction* m_restoreAction = nullptr;
    QPushButton* m_move = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_restore = nullptr;
    OpenGamesModel* m_openGames = nullptr;
    QWidget* m_openPanel = nullptr;
    QLabel* m_openLabel = nullptr;
    QTableView* m_openView = nullptr;
};
