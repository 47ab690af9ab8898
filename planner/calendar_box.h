#pragma once

// The dates of one league: with or without dates, the calendar rule (first date, the days
// between two days of play, dates without a game such as holidays), and the list of all
// dates, each of which can be changed on its own, with the pauses they leave ("Winterpause
// vom … bis …"). A change of the rule makes the dates anew. "Kalender übernehmen von …"
// gives the league another league's calendar in one undoable step.

#include "season/league_calendar.h"

#include <QGroupBox>
#include <QPersistentModelIndex>

#include <optional>

class DateListModel;
class PlanDocument;
class PlannerInteraction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class SkippedDateModel;

class CalendarBox : public QGroupBox {
    Q_OBJECT
public:
    CalendarBox(PlanDocument& document, PlannerInteraction& interaction, QWidget* parent = nullptr);

    void setLeague(const QModelIndex& leagueRow);
    DateListModel* dateModel() const { return m_dateModel; }
    // Gives the shown league the calendar of league `from` (CopyCalendar), or says why not.
    void copyCalendarFrom(int from);

private:
    void showLeague();
    // The league's rule, or the one its dates suggest when it has none.
    paarung::LeagueCalendar currentRule() const;
    void applyRule(const std::optional<paarung::LeagueCalendar>& rule, const QString& text);
    void withDatesToggled(bool on);
    void addSkippedDate();
    void removeSkippedDate();
    // "Kalender übernehmen von …": a menu of the other leagues.
    void chooseLeagueToCopy();

    PlanDocument& m_document;
    PlannerInteraction& m_interaction;
    QPersistentModelIndex m_league;
    DateListModel* m_dateModel = nullptr;
    SkippedDateModel* m_skippedModel = nullptr;

    QCheckBox* m_withDates = nullptr;
    QDateEdit* m_first = nullptr;
    QSpinBox* m_interval = nullptr;
    QDateEdit* m_skipDate = nullptr;
    QPushButton* m_addSkip = nullptr;
    QPushButton* m_removeSkip = nullptr;
    QListView* m_skipped = nullptr;
    QTableView* m_dates = nullptr;
    QLabel* m_pauses = nullptr;
    QPushButton* m_copy = nullptr;
    QMenu* m_copyMenu = nullptr;
};
