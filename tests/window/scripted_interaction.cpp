/*
 * Records each box or dialog in shown before answering it from the scripted lists, so a test
 * queues its answers first, triggers a command, then inspects shown. Nothing waits for a user.
 */
#include "scripted_interaction.h"

#include "window/paarung_form.h"

void ScriptedInteraction::record(const QString& kind, const QString& text) {
    shown.append({kind, text, PaarungForm != nullptr && PaarungForm->isVisible()});
}

void ScriptedInteraction::showMessage(const QString& text) {
    record(QStringLiteral("message"), text);
}

bool ScriptedInteraction::askConfirmation(const QString& text) {
    record(QStringLiteral("confirmation"), text);
    // With no answer left the reply is no. The left operand also keeps takeFirst() off an empty
    // list.
    return !confirmationAnswers.isEmpty() && confirmationAnswers.takeFirst();
}

void ScriptedInteraction::showError(const QString& text) {
    record(QStringLiteral("error"), text);
}

bool ScriptedInteraction::runFileDialog(FileDialogKind kind, FileDialogState& state) {
    record(kind == FileDialogKind::Open ? QStringLiteral("open") : QStringLiteral("save"),
           state.fileName);
    if (whileDialogOpen)
        whileDialogOpen();
    // An exhausted list cancels just like a scripted std::nullopt, leaving state.fileName
    // untouched.
    const std::optional<QString> answer =
        dialogAnswers.isEmpty() ? std::nullopt : dialogAnswers.takeFirst();
    if (!answer)
        return false;
    state.fileName = *answer;
    return true;
}

QStringList ScriptedInteraction::messages() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("message"))
            texts.append(s.text);
    return texts;
}
