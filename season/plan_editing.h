#pragma once

// A plan file as the planner opens it. Faults of the file itself (no JSON, another format,
// a field of the wrong type, an unknown kind of wish) refuse it, as they do everywhere. What
// is only unsound in the plan (a league that has no teams yet, a wish naming a team that is
// still to be typed, a date list that no longer fits) does not: an organiser saves work in
// progress and must be able to open it again to finish it. Such a plan is not searched or
// published until it is sound.

#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <filesystem>
#include <string>
#include <vector>

namespace paarung {

struct EditablePlan {
    SeasonPlan plan;
    std::vector<PlanProblem> fileProblems; // the file's own faults: it is not opened
    std::vector<PlanProblem> planProblems; // opened, with what is still to be mended

    bool opened() const { return fileProblems.empty(); }
};

// Reads and judges the plan file `path`, but not the pairing files it names: the editor
// reads those itself and keeps them (PlanProblems lists their problems too).
EditablePlan LoadPlanForEditing(const std::string& path);

// Every problem of a plan in memory: ValidatePlan's, then those of the tables it names
// (relative to `folder`), as the planner shows them while the plan is edited.
std::vector<PlanProblem> PlanProblems(const SeasonPlan& plan, const std::filesystem::path& folder);

} // namespace paarung
