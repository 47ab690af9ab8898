#pragma once

// The real boxes and dialogs: QMessageBox, Qt's own (non-native) QFileDialog, QPrintDialog
// and QPrintPreviewDialog, all in German, over the planner's window.

#include "planner/planner_interaction.h"

#include <QStringList>

class QFileDialog;
class QMessageBox;

class QtPlannerInteraction : public PlannerInteraction {
public:
    explicit QtPlannerInteraction(QWidget* window = nullptr) : m_window(window) {}
    void setWindow(QWidget* window) { m_window = window; }

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text, const QString& action) override;
    SaveChoice askToSaveChanges(const QString& planName) override;
    StopSearchChoice askToStopSearch(const QString& text) override;
    void withdrawStopSearchQuestion() override;
    QString chooseFileToOpen(PlannerFile kind, const QString& preset) override;
    QString chooseFileToSave(PlannerFile kind, const QString& preset) override;
    QString chooseFolder(const QString& title, const QString& preset) override;
    bool runPrintDialog(QPrinter& printer) override;
    void runPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;

private:
    QWidget* m_window;
    QMessageBox* m_stopSearchBox = nullptr; // while askToStopSearch shows it
    bool m_stopSearchWithdrawn = false;
};

// The boxes and dialogs as they are shown, built but not run, so that tests can inspect them.
QMessageBox* createSaveChangesBox(QWidget* parent, const QString& planName);
QMessageBox* createStopSearchBox(QWidget* parent, const QString& text);
QFileDialog* createPlannerFileDialog(QWidget* parent, PlannerFile kind, bool save,
                                     const QString& preset);
// The filters of a kind's file dialog, its own first.
QStringList plannerFileFilters(PlannerFile kind);
// The kind's extension without the dot: "saison", "Par", "pdf", ...
QString plannerFileSuffix(PlannerFile kind);
