#pragma once

// The German texts that `assign` and `verify` share: the plan's leagues with each team's
// number and pattern, and the wishes.

#include "season/season_context.h"

#include <string>
#include <vector>

namespace paarung {

// "Kreisliga A (4 Mannschaften, einfach)" and a line per team: name, number and the
// number's pattern over the season ("H", "A", "-" for a bye); "–" where a team has none.
std::string LeagueTablesText(const SeasonContext& context, const std::vector<int>& numbers);

// "  erfüllt   Wunsch 2: …" for a verdict and a wish of the plan.
std::string WishVerdictLine(const SeasonPlan& plan, std::size_t index, const char* verdict);

} // namespace paarung
