#pragma once

// Stands in for the planner's boxes and dialogs in the benchmarks: nothing is shown and
// nothing blocks. The last message is kept so that a benchmark can make sure it measured
// what it meant to.

#include "planner/planner_interaction.h"

class SilentPlannerInteraction : public PlannerInteraction {
public:
    QString lastMessage;

    void showMessage(const QString& text) override { lastMessage = text; }
    void showError(const QString& text) override { lastMessage = text; }
    bool confirm(const QString&, const QString&) override { return false; }
    SaveChoice askToSaveChanges(const QString&) override { return SaveChoice::Cancel; }
    QString chooseFileToOpen(PlannerFile, const QString&) override { return {}; }
    QString chooseFileToSave(PlannerFile, const QString&) override { return {}; }
    bool runPrintDialog(QPrinter&) override { return false; }
    void runPrintPreview(QPrinter&, const std::function<void(QPrinter*)>&) override {}
};
