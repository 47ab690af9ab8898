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
    LoadedPlan loaded = LoadPlan(path);
    EditablePlan editable;
    editable.plan = std::move(loaded.plan);
    editable.tables = std::move(loaded.tables);
    editable.planProblems = PlanProblems(editable.plan, Utf8Path(path).parent_path());
    // Loading reports the file's faults together with the plan's judgement: whatever the
    // judgement alone does not explain lies in the file.
    std::vector<std::string> judged;
    for (const PlanProblem& problem : editable.planProblems)
        judged.push_back(problem.message);
    for (PlanProblem& problem : loaded.problems) {
        const auto same = std::find(judged.begin(), judged.end(), problem.message);
        if (same != judged.end())
            judged.erase(same);
        else
            editable.fileProblems.push_back(std::move(problem));
    }
    if (!editable.opened()) {
        editable.plan = {};
        editable.tables.clear();
        editable.planProblems.clear();
    }
    return editable;
}

} // namespace paarung
