#pragma once

// The games waiting for a new date: called off ("abgesetzt") by the change in force, over
// every league, as the organiser's list "Offene Spiele" shows them.
//
// Qt-free.

#include "pairing/matrix.h"
#include "season/game_changes.h"
#include "season/season_plan.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

struct OpenGame {
    std::size_t league = 0; // its league's place in the plan
    GameKey key;
    int day = 0;                  // its day of play, 1-based
    std::optional<PlanDate> date; // the date the fixtures give it; none without dates
    std::string note;             // the note of the cancel
};

// Every cancelled game of the plan, league after league, each in the order of its days of
// play; `tables` as LoadedPlan::tables, one per league. Games of numbers that no team holds
// cannot have been changed and are not looked at.
std::vector<OpenGame> OpenGames(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables);

} // namespace paarung
