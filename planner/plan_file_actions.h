#pragma once

// The commands of the menu "Datei" on plans: Neu, Öffnen, Speichern, Speichern unter and the
// recent files. Before the current plan is replaced, unsaved changes are asked about
// (Speichern, Verwerfen, Abbrechen). A plan that cannot be opened says where and why and
// leaves the window as it was; every save is the season core's safe save.

#include "planner/recent_files.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PlanDocument;
class PlannerInteraction;
class QSettings;

class PlanFileActions : public QObject {
    Q_OBJECT
public:
    // The recent files are kept in `settings`.
    PlanFileActions(PlanDocument& document, PlannerInteraction& interaction, QSettings& settings,
                    QObject* parent = nullptr);

    // What the title and the questions call the plan: its file name, or "Unbenannt".
    QString planLabel() const;

    // Each returns whether it did what it says (false when cancelled or when it failed).
    bool newPlan();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    // Whether the current plan may be replaced: it has no unsaved changes, or the user saved
    // or dropped them.
    bool maybeSave();

    // The plans opened or saved last, newest first.
    QStringList recentFiles() const { return m_recent.files(); }

signals:
    // A short note for the status bar: "Gespeichert: kreis.saison".
    void note(const QString& text);
    // A plan was opened that still has problems to mend.
    void openedWithProblems();

private:
    bool saveTo(const QString& path);

    PlanDocument& m_document;
    PlannerInteraction& m_interaction;
    RecentFiles m_recent;
};
