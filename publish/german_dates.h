#pragma once

// Dates as German schedules print them.

#include "season/season_plan.h"

#include <string>

namespace paarung {

// "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa." or "So.".
std::string GermanWeekdayText(PlanDate date);

// "So., 22.08.2027".
std::string GermanWeekdayDateText(PlanDate date);

} // namespace paarung
