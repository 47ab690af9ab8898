#pragma once

// Where and when a home game is played, as every publication names it.

#include "season/season_plan.h"

#include <string>

namespace paarung {

struct GameVenue {
    std::string name;    // empty when the plan names none
    std::string address; // only a ground of the plan's `grounds` has one; may be empty
};

// The venue of a game with `host` (may be null: no team holds the number) at home in
// `league`: the host's own `venue`, else the league's, else the ground of the host
// (from the plan's `grounds`) with its address.
GameVenue HomeGameVenue(const SeasonPlan& plan, const League& league, const PlanTeam* host);

// The kick-off "HH:MM" of such a game: the host's own `time`, else the league's; empty when
// neither gives one.
const std::string& HomeGameKickOff(const League& league, const PlanTeam* host);

} // namespace paarung
