#pragma once

// What the planner's tests share: a small sound plan, a document holding it with every model
// watched by QAbstractItemModelTester, and a stand-in for the boxes and dialogs.

#include "season/season_plan.h"

#include <QString>

// Two leagues (4 teams with numbers, 3 teams with a bye, double round robin), both with
// dates, and wishes of several kinds: the plan of the format page.
paarung::SeasonPlan examplePlan();
// The plan's JSON text as the file holds it.
QString examplePlanText();

// The names of league `league`'s teams, in order.
QStringList teamNames(const paarung::SeasonPlan& plan, int league);
