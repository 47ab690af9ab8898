#pragma once

// The ".saison" file: a season plan as JSON (season/FORMAT.md) with the pairing tables its
// leagues name. Loading refuses a plan with any problem and reports every one; saving
// replaces the file only once the new one is complete on disk.

#include "pairing/matrix.h"
#include "pairing/outcome.h"
#include "season/plan_json.h"
#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace paarung {

// The pairing table of each league, in the order of the plan's leagues.
struct PlanTables {
    std::vector<TPaarungMatrix> matrices;
    std::vector<PlanProblem> problems;
    std::vector<std::string> files; // each pairing file named, once, as it was opened
    // The problems (indices into `problems`) of leagues whose pairing file could not be
    // read, so that a window can add how to choose it again.
    std::vector<std::size_t> unreadable;
};

// Loads what each league's `table` names: "original" is the built-in tables, anything else
// a pairing file, relative to `folder` unless absolute (so "./original" is a file of that
// name). A file is loaded once however many leagues name it. A league whose table cannot be
// loaded, or whose class in it is no valid single round robin, is a problem. Leagues without
// a class (a bad team count) get the built-in tables and no problem of their own here.
PlanTables ResolvePlanTables(const SeasonPlan& plan, const std::filesystem::path& folder);
// The same with the pairing files read by `read` (LoadMatrixNamingCause or one that keeps
// what it read, for an editor that resolves the tables after every change).
using TableReader = std::function<Outcome(const std::string& path, TPaarungMatrix& matrix)>;
PlanTables ResolvePlanTables(const SeasonPlan& plan, const std::filesystem::path& folder,
                             const TableReader& read);

struct LoadedPlan {
    SeasonPlan plan;
    std::vector<TPaarungMatrix> tables;  // per league
    std::vector<PlanProblem> problems;   // every problem; the plan is refused when any
    std::vector<std::string> tableFiles; // the pairing files read for it (PlanTables::files)
    // What is doubtful but allowed: a change of a game that crowds a soft ground.
    std::vector<std::string> warnings;

    bool loaded() const { return problems.empty(); }
};

// Reads and judges the plan file `path` without the pairing files it names. When the file
// itself cannot be read the one problem names it.
PlanReading ReadPlanFile(const std::string& path);

// ReadPlanFile, and the tables it names resolved from the plan file's folder; a plan sound
// so far has its changes of games judged against them too (JudgeChanges).
LoadedPlan LoadPlan(const std::string& path);

// Writes `plan` as JSON exactly under `path`, with the core's safe save and its messages.
Outcome SavePlan(const std::string& path, const SeasonPlan& plan);

// All problems as one text, a line each, for a terminal or a message box.
std::string ProblemsText(const std::vector<PlanProblem>& problems);

} // namespace paarung
