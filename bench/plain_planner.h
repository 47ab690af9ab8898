#pragma once

// The baseline of the planner's start-up: a main window of plain item widgets (no models of
// our own, no undo stack, no search) with the planner's menus, pages and widgets, filled with
// the same plan as text items. What the planner costs beyond this is the cost of its design.

#include "season/season_plan.h"

#include <QMainWindow>

#include <memory>

std::unique_ptr<QMainWindow> BuildPlainPlanner(const paarung::SeasonPlan& plan);
