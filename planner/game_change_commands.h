#pragma once

// The undoable changes of games in the season in progress: a game moved to a new date,
// called off, or put back where the fixtures have it (plan_commands.h explains the
// commands). The season core decides each edit (season/game_changes.h) and adds one change
// to the end of the plan's changes; undoing it takes exactly that change away again.

#include "planner/plan_commands.h"
#include "season/game_changes.h"

#include <QString>

#include <optional>

// The change that an edit added, as one step of the undo stack.
class AddGameChangeCommand : public PlanCommand {
public:
    AddGameChangeCommand(PlanDocument& document, paarung::GameChange change, const QString& text);
    void apply() override;
    void revert() override;

private:
    paarung::GameChange m_change;
};

// Each makes its edit as one undoable step, made now, or changes nothing and returns the
// core's German refusal.
std::optional<QString> moveGame(PlanDocument& document, const paarung::GameKey& key,
                                const paarung::GameMove& move, const QString& note);
std::optional<QString> cancelGame(PlanDocument& document, const paarung::GameKey& key,
                                  const QString& note);
std::optional<QString> restoreGame(PlanDocument& document, const paarung::GameKey& key);
