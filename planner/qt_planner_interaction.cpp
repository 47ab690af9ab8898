/*
 * Shows the planner's questions and file, folder and print dialogs modally and turns what the user
 * did into plain return values. Each request builds its box or dialog, runs it with a nested event
 * loop and reads the result once that loop ends. The save and stop questions and the file dialogs
 * come from free functions that only build, so the caller must run and delete what it gets. Only
 * the stop question keeps state between calls: a pointer to the open box and a flag, through which
 * the search can close it from inside that nested loop.
 */
#include "planner/qt_planner_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>

namespace {

QString title() {
    return QStringLiteral("Saisonplaner");
}

// The single button is also the escape button, so Enter, Escape and closing the window all end the
// box alike.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, title(), text, QMessageBox::NoButton, parent);
    // Without this Qt guesses the format, and a name or path containing something like "<b>" could
    // be shown as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

// The dialog starts with the first filter, so the kind's own must stay in front of "Alle Dateien".
// A new kind needs a case here and in plannerFileSuffix.
QStringList plannerFileFilters(PlannerFile kind) {
    QString own;
    switch (kind) {
    case PlannerFile::Plan:
        own = QStringLiteral("Saisonpläne (*.saison)");
        break;
    case PlannerFile::PairingTable:
        own = QStringLiteral("Paarungsdateien (*.Par *.par)");
        break;
    case PlannerFile::Pdf:
        own = QStringLiteral("PDF-Dokumente (*.pdf)");
        break;
    case PlannerFile::Html:
        own = QStringLiteral("Webseiten (*.html *.htm)");
        break;
    case PlannerFile::Csv:
        own = QStringLiteral("CSV-Tabellen (*.csv)");
        break;
    case PlannerFile::Calendar:
        own = QStringLiteral("Kalenderdateien (*.ics)");
        break;
    }
    return {own, QStringLiteral("Alle Dateien (*)")};
}

// Each extension must match a pattern in plannerFileFilters, or a file just saved would be hidden
// by its own filter. Web pages are read as .html or .htm but get "html" when saved.
QString plannerFileSuffix(PlannerFile kind) {
    switch (kind) {
    case PlannerFile::Plan:
        return QStringLiteral("saison");
    case PlannerFile::PairingTable:
        return QStringLiteral("Par");
    case PlannerFile::Pdf:
        return QStringLiteral("pdf");
    case PlannerFile::Html:
        return QStringLiteral("html");
    case PlannerFile::Csv:
        return QStringLiteral("csv");
    case PlannerFile::Calendar:
        return QStringLiteral("ics");
    }
    return {};
}

QMessageBox* createSaveChangesBox(QWidget* parent, const QString& planName) {
    auto* box = new QMessageBox(QMessageBox::Warning, title(),
                                QStringLiteral("Der Saisonplan „%1“ wurde geändert.").arg(planName),
                                QMessageBox::NoButton, parent);
    box->setInformativeText(QStringLiteral("Sollen die Änderungen gespeichert werden?"));
    // askToSaveChanges recognises the answer by the button's role, not its caption, so each button
    // needs a role of its own.
    QPushButton* save = box->addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    box->setDefaultButton(save);
    box->setEscapeButton(cancel);
    return box;
}

QMessageBox* createStopSearchBox(QWidget* parent, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Question, title(), text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    QPushButton* take = box->addButton(QStringLiteral("&Übernehmen"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* goOn = box->addButton(QStringLiteral("&Weitersuchen"), QMessageBox::RejectRole);
    // Taking the numbers is one step that Ctrl+Z takes back; Escape changes nothing.
    box->setDefaultButton(take);
    box->setEscapeButton(goOn);
    return box;
}

QFileDialog* createPlannerFileDialog(QWidget* parent, PlannerFile kind, bool save,
                                     const QString& preset) {
    auto* dialog = new QFileDialog(parent);
    // Set before everything else, since Qt wants this option chosen before the dialog's other
    // properties.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(plannerFileFilters(kind));
    dialog->setWindowTitle(save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen"));
    // Qt appends this only to a name without a dot: "kreis" becomes "kreis.saison", while
    // "kreis.txt" stays.
    if (save)
        dialog->setDefaultSuffix(plannerFileSuffix(kind));
    // A folder is just opened. Anything else is split: "/plans/kreis.saison" opens "/plans" with
    // "kreis.saison" filled in, and the file need not exist. A bare name is looked up from the
    // working directory.
    if (!preset.isEmpty()) {
        const QFileInfo info(preset);
        if (info.isDir())
            dialog->setDirectory(preset);
        else {
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
    }
    return dialog;
}

void QtPlannerInteraction::showMessage(const QString& text) {
    showBox(m_window, QMessageBox::Information, text);
}

void QtPlannerInteraction::showError(const QString& text) {
    showBox(m_window, QMessageBox::Warning, text);
}

bool QtPlannerInteraction::confirm(const QString& text, const QString& action) {
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::NoButton, m_window);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(action, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter alone must not throw data away.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Compares the button itself, as its caption is the caller's; Escape counts as "Abbrechen" and
    // gives false.
    return box.clickedButton() == yes;
}

SaveChoice QtPlannerInteraction::askToSaveChanges(const QString& planName) {
    std::unique_ptr<QMessageBox> box(createSaveChangesBox(m_window, planName));
    box->exec();
    // Whatever is neither save nor discard, Escape included, counts as Cancel, so the plan is
    // kept.
    switch (box->buttonRole(box->clickedButton())) {
    case QMessageBox::AcceptRole:
        return SaveChoice::Save;
    case QMessageBox::DestructiveRole:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

StopSearchChoice QtPlannerInteraction::askToStopSearch(const QString& text) {
    std::unique_ptr<QMessageBox> box(createStopSearchBox(m_window, text));
    m_stopSearchBox = box.get();
    // Cleared for each question; a withdrawal left over from an earlier one would turn every later
    // answer into KeepSearching.
    m_stopSearchWithdrawn = false;
    box->exec();
    // The box dies when this function returns, so a later withdrawal must not find it.
    m_stopSearchBox = nullptr;
    if (m_stopSearchWithdrawn)
        return StopSearchChoice::KeepSearching;
    switch (box->buttonRole(box->clickedButton())) {
    case QMessageBox::AcceptRole:
        return StopSearchChoice::TakeBest;
    case QMessageBox::DestructiveRole:
        return StopSearchChoice::Discard;
    default:
        return StopSearchChoice::KeepSearching;
    }
}

// Does nothing while no question is open. Otherwise it runs inside askToStopSearch's exec():
// done() ends that loop, and askToStopSearch then returns KeepSearching.
void QtPlannerInteraction::withdrawStopSearchQuestion() {
    if (m_stopSearchBox == nullptr)
        return;
    m_stopSearchWithdrawn = true;
    m_stopSearchBox->done(QDialog::Rejected);
}

QString QtPlannerInteraction::chooseFileToOpen(PlannerFile kind, const QString& preset) {
    std::unique_ptr<QFileDialog> dialog(createPlannerFileDialog(m_window, kind, false, preset));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

QString QtPlannerInteraction::chooseFileToSave(PlannerFile kind, const QString& preset) {
    std::unique_ptr<QFileDialog> dialog(createPlannerFileDialog(m_window, kind, true, preset));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

QString QtPlannerInteraction::chooseFolder(const QString& title, const QString& preset) {
    return QFileDialog::getExistingDirectory(m_window, title, preset);
}

// Accepting leaves the user's choices in `printer`; drawing the pages is up to the caller.
bool QtPlannerInteraction::runPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, m_window);
    dialog.setWindowTitle(QStringLiteral("Spielplan drucken"));
    return dialog.exec() == QDialog::Accepted;
}

void QtPlannerInteraction::runPrintPreview(QPrinter& printer,
                                           const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setWindowTitle(QStringLiteral("Druckvorschau"));
    // Qt asks for the pages again whenever the preview needs them anew, such as after a change of
    // page layout, so `paint` must be able to run more than once.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}
