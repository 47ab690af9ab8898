#include "window/qt_interaction.h"

#include "window/file_dialog_columns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// Message boxes carry the application's title, which follows from the executable's name.
QString applicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

// The check's report ends its lines with a carriage return alone; a label breaks lines
// only at line feeds.
QString withLineBreaks(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QMessageBox* createBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    auto* box = new QMessageBox(icon, title, withLineBreaks(text), QMessageBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setTextFormat(Qt::PlainText);
    return box;
}

QMessageBox* createOkBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox* box = createBox(icon, applicationTitle(), text);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

// Qt matches "*.Par" without regard to case already. "*.*" would need a dot in the name,
// while the caption promises all files, so the all-files choice matches everything.
void matchAllFilesForTheSecondChoice(QFileDialog& dialog, const QString& allFiles) {
    auto apply = [&dialog, allFiles](const QString& filter) {
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters(filter == allFiles ? QStringList{QStringLiteral("*")}
                                                     : QStringList{QStringLiteral("*.Par")});
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, apply);
    apply(dialog.selectedNameFilter());
}

// Qt's save dialog replaces the typed name's extension by the chosen filter's ("liga.par"
// becomes "liga.*"); without a default extension the name should stay as the user typed it.
void keepTheTypedNameWhenTheFilterChanges(QFileDialog& dialog) {
    auto* filterChoice = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!filterChoice || !nameEdit)
        return;
    auto typed = std::make_shared<QString>();
    // The choice's index changes before the dialog rewrites the name, filterSelected after.
    QObject::connect(filterChoice, &QComboBox::currentIndexChanged, nameEdit,
                     [nameEdit, typed] { *typed = nameEdit->text(); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, nameEdit, [nameEdit, typed] {
        if (nameEdit->text() != *typed)
            nameEdit->setText(*typed);
    });
}

} // namespace

QStringList pairingFileFilters() {
    return {QStringLiteral("ZEMB Paarungmatrix (*.Par)"), QStringLiteral("All Dateien (*.*)")};
}

QMessageBox* createMessageBox(const QString& text) {
    return createOkBox(QMessageBox::NoIcon, text);
}

QMessageBox* createErrorBox(const QString& text) {
    return createOkBox(QMessageBox::Critical, text);
}

QMessageBox* createConfirmationBox(const QString& text) {
    QMessageBox* box = createBox(QMessageBox::Question, QStringLiteral("Bestätigung"), text);
    QPushButton* yes = box->addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    return box;
}

void QtInteraction::showMessage(const QString& text) {
    std::unique_ptr<QMessageBox> box(createMessageBox(text));
    box->exec();
}

bool QtInteraction::askConfirmation(const QString& text) {
    std::unique_ptr<QMessageBox> box(createConfirmationBox(text));
    box->exec();
    return box->clickedButton() == box->defaultButton();
}

void QtInteraction::showError(const QString& text) {
    std::unique_ptr<QMessageBox> box(createErrorBox(text));
    box->exec();
}

QFileDialog* createFileDialog(FileDialogKind kind, const FileDialogState& state) {
    auto* dialog = new QFileDialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    ShowWholeGermanColumns(*dialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
    // The open dialog does not insist that the named file exists; loading reports it.
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = pairingFileFilters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(state.filterIndex, filters.first()));
    matchAllFilesForTheSecondChoice(*dialog, filters.last());
    if (kind == FileDialogKind::Save)
        keepTheTypedNameWhenTheFilterChanges(*dialog);
    if (!state.fileName.isEmpty())
        dialog->selectFile(state.fileName);
    return dialog;
}

bool QtInteraction::runFileDialog(FileDialogKind kind, FileDialogState& state) {
    std::unique_ptr<QFileDialog> dialog(createFileDialog(kind, state));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    state.fileName = dialog->selectedFiles().constFirst();
    state.filterIndex =
        std::max(0, int(pairingFileFilters().indexOf(dialog->selectedNameFilter())));
    return true;
}
