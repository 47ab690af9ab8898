#pragma once

// Which dates a season plan takes: real days of the calendar in the years an organiser can
// mean. A year like 0 or 9999 is a typing slip, and calendar programs read neither.

#include "season/season_plan.h"

#include <optional>
#include <string>
#include <string_view>

namespace paarung {

inline constexpr int kFirstPlanYear = 1900;
inline constexpr int kLastPlanYear = 2199;

// What is wrong with the text of a date, nothing when it is "JJJJ-MM-TT" naming a real day:
// "ist kein Datum der Form JJJJ-MM-TT.", "gibt es nicht: der Februar 2027 hat 28 Tage."
std::optional<std::string> IsoDateTextProblem(std::string_view text);

// Whether the date lies in kFirstPlanYear..kLastPlanYear.
bool IsPlanYear(PlanDate date);

// "liegt nicht in den Jahren 1900 bis 2199."
std::string PlanYearProblemText();

} // namespace paarung
