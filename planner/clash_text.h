#pragma once

// The German sentence that explains why must-wishes clash, from the wishes as the season
// core words them: "Diese 3 Muss-Wünsche widersprechen sich: ... Ohne einen beliebigen von
// ihnen ließen sich die übrigen erfüllen."

#include "season/season_plan.h"

#include <QString>

#include <vector>

// `clash` holds plan indices of wishes that cannot be met together.
QString clashSentence(const paarung::SeasonPlan& plan, const std::vector<int>& clash);
