/*
 * Carries out new, open and save for the plan document, asking the user through the interaction
 * object. newPlan() and open() first pass maybeSave(), which can stop them before anything is
 * replaced. Opening ends in openFile() and saving in saveTo(); these two touch the disk, report
 * errors and keep the list of recent files.
 */
#include "planner/plan_file_actions.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "season/plan_editing.h"
#include "season/plan_file.h"

#include <QDir>
#include <QFileInfo>

using namespace paarung;

PlanFileActions::PlanFileActions(PlanDocument& document, PlannerInteraction& interaction,
                                 QSettings& settings, QObject* parent)
    : QObject(parent), m_document(document), m_interaction(interaction), m_recent(settings) {}

QString PlanFileActions::planLabel() const {
    return m_document.filePath().isEmpty() ? QStringLiteral("Unbenannt")
                                           : QFileInfo(m_document.filePath()).fileName();
}

// True means the current plan may be given up. Choosing to save gives true only if the save
// succeeds, so a failed write or a closed file dialog also stops the caller.
bool PlanFileActions::maybeSave() {
    if (m_document.undoStack()->isClean())
        return true;
    switch (m_interaction.askToSaveChanges(planLabel())) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    return false;
}

bool PlanFileActions::newPlan() {
    if (!maybeSave())
        return false;
    m_document.reset(SeasonPlan{}, {});
    return true;
}

bool PlanFileActions::open() {
    if (!maybeSave())
        return false;
    // The dialog starts at the plan's own file, else at the first recent file, else in the home
    // folder.
    const QString preset =
        m_document.filePath().isEmpty()
            ? (m_recent.files().isEmpty() ? QDir::homePath() : m_recent.files().first())
            : m_document.filePath();
    const QString path = m_interaction.chooseFileToOpen(PlannerFile::Plan, preset);
    return !path.isEmpty() && openFile(path);
}

// Does not ask about unsaved changes; open() does so beforehand. The file is loaded completely
// before reset(), so a failure leaves the current plan as it was.
bool PlanFileActions::openFile(const QString& path) {
    const EditablePlan opened = LoadPlanForEditing(coreText(path));
    if (!opened.opened()) {
        QStringList lines;
        for (const PlanProblem& problem : opened.fileProblems)
            lines.append(qtText(problem.message));
        m_interaction.showError(
            QStringLiteral("Der Saisonplan %1 wurde nicht geöffnet:\n\n%2")
                .arg(QDir::toNativeSeparators(path), lines.join(QLatin1Char('\n'))));
        // A file that exists but cannot be opened stays in the list.
        if (!QFileInfo::exists(path))
            m_recent.remove(path);
        return false;
    }
    m_document.reset(opened.plan, path);
    m_recent.add(path);
    emit note(QStringLiteral("Geöffnet: %1").arg(planLabel()));
    if (!m_document.isSound()) // the plan's own problems and its tables'
        emit openedWithProblems();
    return true;
}

bool PlanFileActions::save() {
    if (m_document.filePath().isEmpty())
        return saveAs();
    return saveTo(m_document.filePath());
}

bool PlanFileActions::saveAs() {
    QString preset = m_document.filePath();
    if (preset.isEmpty()) {
        // A slash would be taken as a folder: "2024/25" is offered as "2024-25.saison".
        const QString name =
            qtText(m_document.plan().name).replace(QLatin1Char('/'), QLatin1Char('-'));
        preset = QDir::home().filePath((name.isEmpty() ? QStringLiteral("Saison") : name) +
                                       QStringLiteral(".saison"));
    }
    const QString path = m_interaction.chooseFileToSave(PlannerFile::Plan, preset);
    return !path.isEmpty() && saveTo(path);
}

bool PlanFileActions::saveTo(const QString& path) {
    const Outcome saved = SavePlan(coreText(path), m_document.planForFile(path));
    if (!saved.ok) {
        m_interaction.showError(qtText(saved.message));
        return false;
    }
    // Only after a successful write, so a failed one leaves the plan unsaved and under its former
    // path. It also precedes the note, whose label comes from the new path.
    m_document.markSaved(path);
    m_recent.add(path);
    emit note(m_document.isSound()
                  ? QStringLiteral("Gespeichert: %1").arg(planLabel())
                  : QStringLiteral("Gespeichert: %1 – der Plan hat noch Probleme (siehe "
                                   "„Probleme“).")
                        .arg(planLabel()));
    return true;
}
