#pragma once

// The season plan as JSON text (season/FORMAT.md), without files: reading turns the text
// into a plan and reports what is wrong with the text's shape; writing gives the text that
// reads back into the same plan.

#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <string>
#include <string_view>
#include <vector>

namespace paarung {

struct PlanReading {
    SeasonPlan plan;                   // what could be read; use it only when sound
    std::vector<PlanProblem> problems; // the text's own faults, then ValidatePlan's
    bool sound() const { return problems.empty(); }
};

// Reads a plan from UTF-8 JSON text (a byte order mark is allowed) and judges it with
// ValidatePlan. Every problem is reported, each with its place; nothing is guessed.
PlanReading ReadPlanJson(std::string_view text);

// The plan as UTF-8 JSON text, ending with a line feed. Fields without a value (no bye, no
// dates, no numbers, no id, no weight) are left out; fields this version does not know
// follow the known ones, written as they were read.
std::string PlanJsonText(const SeasonPlan& plan);

} // namespace paarung
