/*
 * Moves, cancels and restores games as undoable steps. The three functions differ only in the core
 * call that they hand to pushEdit, which tries it on a copy of the plan and returns the refusal,
 * if there is one. Otherwise it takes the change that the core appended and pushes it as a
 * command, and it is this command that alters the document.
 */
#include "planner/game_change_commands.h"

#include "planner/plan_document.h"

#include <QUndoStack>

#include <chrono>
#include <functional>

using namespace paarung;

namespace {

using Edit = std::function<std::optional<std::string>(SeasonPlan&, const std::string& made)>;

// The core edits a copy, so that a refusal leaves the document as it was; what it added to
// the changes becomes the command.
std::optional<QString> pushEdit(PlanDocument& document, const GameKey& key, const QString& verb,
                                const Edit& edit) {
    SeasonPlan plan = document.plan();
    // The time of the edit in whole seconds, taken once here and handed to the core as text.
    const std::string made =
        MadeText(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (const std::optional<std::string> refusal = edit(plan, made))
        return QString::fromStdString(*refusal);
    const QString text = QStringLiteral("%1: %2 – %3")
                             .arg(verb, QString::fromStdString(key.home),
                                  QString::fromStdString(key.away));
    // Takes the last change as the edit's result, so an edit must append exactly one change when
    // it succeeds. Pushing runs the command at once, which puts the change into the document.
    document.undoStack()->push(new AddGameChangeCommand(document, plan.changes.back(), text));
    return std::nullopt;
}

} // namespace

AddGameChangeCommand::AddGameChangeCommand(PlanDocument& document, GameChange change,
                                           const QString& text)
    : PlanCommand(document, text), m_change(std::move(change)) {}

void AddGameChangeCommand::apply() {
    m_document.insertChange(m_document.changeCount(), m_change);
}

void AddGameChangeCommand::revert() {
    // The undo stack reverts in reverse order, so the last change is the one this command
    // appended, provided that changes are added and removed only through commands.
    m_document.takeChange(m_document.changeCount() - 1);
}

std::optional<QString> moveGame(PlanDocument& document, const GameKey& key, const GameMove& move,
                                const QString& note) {
    return pushEdit(document, key, QStringLiteral("Spiel verlegen"),
                    [&](SeasonPlan& plan, const std::string& made) {
                        // Trimmed, so that a note of nothing but spaces counts as empty.
                        return MoveGame(plan, document.tables(), key, move,
                                        note.trimmed().toStdString(), made);
                    });
}

std::optional<QString> cancelGame(PlanDocument& document, const GameKey& key,
                                  const QString& note) {
    return pushEdit(document, key, QStringLiteral("Spiel absetzen"),
                    [&](SeasonPlan& plan, const std::string& made) {
                        return CancelGame(plan, document.tables(), key,
                                          note.trimmed().toStdString(), made);
                    });
}

std::optional<QString> restoreGame(PlanDocument& document, const GameKey& key) {
    return pushEdit(document, key, QStringLiteral("Verlegung zurücknehmen"),
                    [&](SeasonPlan& plan, const std::string& made) {
                        // Putting a game back asks for no note, so an empty one is passed.
                        return RestoreGame(plan, document.tables(), key, {}, made);
                    });
}
