#pragma once

// The companion's commands on season plans: `assign` searches the key numbers, `verify`
// checks the plan's own, `move` records a game moved, called off or put back. The command
// table in commands.cpp reads the command line and loads the plan for them.

#include "cli/command_line.h"
#include "season/plan_file.h"

#include <iosfwd>
#include <optional>

namespace paarung {

// `paarung assign PLAN.saison [--los SEED] [--limit SEKUNDEN] [-o OUT.saison] [--json]`.
int RunAssign(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err);

// `paarung verify PLAN.saison`.
int RunVerify(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err);

// `paarung move PLAN.saison --league NAME --home TEAM --away TEAM (--date JJJJ-MM-TT
// [--time HH:MM] [--venue TEXT | --ground NAME] | --cancel | --undo) [--note TEXT]
// [-o AUSGABE.saison]`. Writes the plan back into itself unless -o names another file.
// Exit codes: 0 written, 1 the change refused (its game, date or ground) or not written.
int RunMove(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
            std::ostream& err);
// What move's command line lacks or contradicts, before any plan is read.
std::optional<UsageError> MoveLineProblem(const CommandLine& options);

} // namespace paarung
