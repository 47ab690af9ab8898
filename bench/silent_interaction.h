#pragma once

// Stands in for the boxes and dialogs in the benchmarks: nothing is shown and nothing blocks.
// The last message is kept so that a benchmark can make sure it measured what it meant to.

#include "window/interaction.h"

class SilentInteraction : public Interaction {
public:
    QString lastMessage;

    void showMessage(const QString& text) override { lastMessage = text; }
    bool askConfirmation(const QString&) override { return false; }
    void showError(const QString& text) override { lastMessage = text; }
    bool runFileDialog(FileDialogKind, FileDialogState&) override { return false; }
};
