#pragma once

// The companion's commands on season plans: `assign` searches the key numbers, `verify`
// checks the plan's own. The command table in commands.cpp reads the command line and
// loads the plan for them.

#include "cli/command_line.h"
#include "season/plan_file.h"

#include <iosfwd>

namespace paarung {

// `paarung assign PLAN.saison [--los SEED] [--limit SEKUNDEN] [-o OUT.saison] [--json]`.
int RunAssign(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err);

// `paarung verify PLAN.saison`.
int RunVerify(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err);

} // namespace paarung
