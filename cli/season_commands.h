#pragma once

// The companion's commands on season plans: `assign` searches the key numbers, `verify`
// checks the plan's own. Each reads its own options; the command table in commands.cpp
// hands the whole argument list over.

#include <iosfwd>
#include <string>
#include <vector>

namespace paarung {

// `paarung assign PLAN.saison [--los SEED] [-o OUT.saison] [--json]`; `args[0]` is "assign".
int RunAssign(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `paarung verify PLAN.saison`; `args[0]` is "verify".
int RunVerify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace paarung
