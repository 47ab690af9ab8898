#pragma once

// The page "Spielplan": the published schedule of every league, one league or one team, as
// the publishing core makes it; printed through the print dialog or seen first in the print
// preview, and exported as PDF, HTML, CSV or iCalendar (each file written with the core's
// safe save). What cannot be published yet (teams without numbers, a calendar without
// dates) is refused with the reason.

#include "publish/schedule_formats.h"

#include <QWidget>

#include <utility>
#include <vector>

class ColumnFitter;
class PlanDocument;
class PlannerInteraction;
class QComboBox;
class QLabel;
class QPushButton;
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

    void print();
    void preview();
    // Asks for a file and writes the chosen schedule as `kind` (Pdf, Html, Csv, Calendar).
    void exportAs(PlannerFile kind);
    // Writes the chosen schedule as `kind` to `path`; false (after saying why) when it cannot.
    bool exportTo(PlannerFile kind, const QString& path);

signals:
    void note(const QString& text);

private:
    bool publishable(paarung::ScheduleFormat format);
    void showState();
    void showRefusal();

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
};
