#pragma once

// Stands in for the planner's boxes and dialogs: it records what the planner shows and
// answers with what the test scripted, so that nothing blocks. A print dialog or preview
// prints into the PDF file that the test names.

#include "planner/planner_interaction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ScriptedPlannerInteraction : public PlannerInteraction {
public:
    struct Shown {
        QString kind; // "message", "error", "question", "save changes", "stop search",
                      // "withdrawn", "open", "save", "folder", "print", "preview"
        QString text; // the message, the plan's label, or the name a dialog was preset with
    };

    // Answers for the next file dialogs, in order: a name confirms, std::nullopt cancels.
    QList<std::optional<QString>> fileAnswers;
    // Answers for the next questions before a far-reaching change, in order.
    QList<bool> confirmAnswers;
    // Answers for the next questions about unsaved changes, in order.
    QList<SaveChoice> saveAnswers;
    // Answers for the next questions about a search that the user stops, in order.
    QList<StopSearchChoice> stopSearchAnswers;
    // Run while that question is open, as if the user waited; the question then stays open
    // until it is withdrawn (shown as "withdrawn") or for at most five seconds.
    std::function<void()> whileStopSearchIsOpen;
    // Where the print dialog and the preview print to (a PDF file); empty: the dialog is
    // cancelled and the preview paints nothing.
    QString printFile;
    QList<Shown> shown;

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text, const QString& action) override;
    SaveChoice askToSaveChanges(const QString& planName) override;
    StopSearchChoice askToStopSearch(const QString& text) override;
    void withdrawStopSearchQuestion() override;
    QString chooseFileToOpen(PlannerFile kind, const QString& preset) override;
    QString chooseFileToSave(PlannerFile kind, const QString& preset) override;
    // Answered from `fileAnswers` too.
    QString chooseFolder(const QString& title, const QString& preset) override;
    bool runPrintDialog(QPrinter& printer) override;
    void runPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;

    // The texts of the messages and errors shown so far, oldest first.
    QStringList texts() const;
    QStringList kinds() const;

private:
    QString answerFileDialog(const QString& kind, const QString& preset);
    bool m_stopSearchOpen = false;
};
