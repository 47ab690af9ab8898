#pragma once

// Stands in for the modal boxes and dialogs: it records what the editor shows and answers
// with what the test scripted, so that nothing blocks.

#include "window/interaction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        QString kind;       // "message", "confirmation", "error", "open", "save"
        QString text;       // the message, or the name a dialog was preset with
        bool windowVisible; // whether the editor's window was visible at that moment
    };

    // Answers for the next dialogs, in order: a name confirms, std::nullopt cancels.
    QList<std::optional<QString>> dialogAnswers;
    // Answers for the next confirmation boxes, in order.
    QList<bool> confirmationAnswers;
    // Runs in every file dialog before it answers: what happens to the files while the
    // user is still choosing.
    std::function<void()> whileDialogOpen;
    QList<Shown> shown;

    void showMessage(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    void showError(const QString& text) override;
    bool runFileDialog(FileDialogKind kind, FileDialogState& state) override;

    // The texts of the plain message boxes shown so far, oldest first.
    QStringList messages() const;

private:
    void record(const QString& kind, const QString& text);
};
