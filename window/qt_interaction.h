#pragma once

// The real boxes and dialogs: QMessageBox and Qt's own (non-native) QFileDialog.

#include "window/interaction.h"

#include <QStringList>

class QFileDialog;
class QMessageBox;

class QtInteraction : public Interaction {
public:
    void showMessage(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    void showError(const QString& text) override;
    bool runFileDialog(FileDialogKind kind, FileDialogState& state) override;
};

// The boxes and dialogs as QtInteraction shows them, built but not run, so that tests can inspect
// them.
QMessageBox* createMessageBox(const QString& text);
QMessageBox* createConfirmationBox(const QString& text);
QMessageBox* createErrorBox(const QString& text);
QFileDialog* createFileDialog(FileDialogKind kind, const FileDialogState& state);

// The two filter captions of the file dialogs, pairing files first.
QStringList pairingFileFilters();
