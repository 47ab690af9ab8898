#pragma once

// What else an edit changes besides what it names, in German, so that an editor can say so
// before it happens: numbers that cannot stay, wishes that lose teams or go.

#include "season/season_plan.h"

#include <string>
#include <vector>

namespace paarung {

// The numbers of `before`'s teams that `after` (the same league once the edit follows from
// it) no longer has, one sentence each, in the order of the teams; a team that is gone is not
// named. `„SC Ost“ verliert die Schlüsselzahl 4.`
std::vector<std::string> NumberConsequences(const League& before, const League& after);

// The wishes of `before` that `after` drops or trims (as WishesWithoutTeams does), one
// sentence each, numbered as in `before`: `Wunsch 1 (…) wird gestrichen.`
std::vector<std::string> WishConsequences(const std::vector<Wish>& before,
                                          const std::vector<Wish>& after);

} // namespace paarung
