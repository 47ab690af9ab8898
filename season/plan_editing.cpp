/*
 * Gathers the problems of a plan for the planner, either of one in memory or of one just read,
 * where the kind of each problem decides whether the file opens.
 */
#include "season/plan_editing.h"

#include "pairing/utf8_path.h"
#include "season/plan_file.h"

#include <algorithm>

namespace paarung {

std::vector<PlanProblem> PlanProblems(const SeasonPlan& plan, const std::filesystem::path& folder) {
    std::vector<PlanProblem> problems = ValidatePlan(plan);
    PlanTables tables = ResolvePlanTables(plan, folder);
    problems.insert(problems.end(), tables.problems.begin(), tables.problems.end());
    return problems;
}

EditablePlan LoadPlanForEditing(const std::string& path) {
    PlanReading reading = ReadPlanFile(path);
    EditablePlan editable;
    editable.plan = std::move(reading.plan);
    for (PlanProblem& problem : reading.problems)
        (problem.kind == ProblemKind::Meaning ? editable.planProblems : editable.fileProblems)
            .push_back(std::move(problem));
    // One file problem is enough to refuse: the half-read plan and its own problems are dropped,
    // so a caller sees only why the file failed.
    if (!editable.opened()) {
        editable.plan = {};
        editable.planProblems.clear();
    }
    return editable;
}

} // namespace paarung
