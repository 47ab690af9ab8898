#pragma once

// Whether a season plan in memory is sound: every problem, each with its place, in German.
// Reading a plan file runs the same judgement after the file's own checks (plan_file.h);
// a window calls it on the plan it edits. A plan with any problem is not searched.

#include "season/season_plan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

// What a problem is about, which decides whether a plan with it can be opened to be mended:
// a file that cannot be read or is no JSON (File), a field of the wrong shape, such as a
// text where a number belongs or an unknown kind of wish (Shape), and a readable plan that
// is not yet sound, such as a wish naming a team still to be typed or a table that does not
// load (Meaning).
enum class ProblemKind : std::uint8_t { File, Shape, Meaning };

struct PlanProblem {
    // The place, each 1-based and 0 when the problem is not about one: a league, a team
    // within that league, a wish.
    int league = 0;
    int team = 0;
    int wish = 0;
    // The whole text with its place in front: "Staffel 2, Mannschaft 5: ...",
    // "Wunsch 7: Mannschaft \"X\" gibt es nicht".
    std::string message;
    ProblemKind kind = ProblemKind::Meaning;
};

// "Staffel 2", "Staffel 2, Mannschaft 5", "Wunsch 7", or "" for the plan as a whole.
std::string ProblemPlace(int league, int team, int wish);
PlanProblem MakeProblem(int league, int team, int wish, const std::string& text);

// Every problem of `plan`, in the order leagues, teams, wishes. Empty when the plan is sound.
// Judges only what the plan holds: the tables themselves are judged by ResolvePlanTables.
std::vector<PlanProblem> ValidatePlan(const SeasonPlan& plan);

// Two rules of a wish that an editor refuses at once (plan_edits.h), worded as the problems
// are: why `count` teams do not fit a wish of `kind` (nothing when they do), and that wish
// `holder` (1-based) carries `label` already.
std::optional<std::string> WishTeamCountProblem(WishKind kind, std::size_t count);
std::string WishLabelTakenText(const std::string& label, int holder);

// Names each wish that has an id by it too, behind its number: "Wunsch 3 (Platz Nord): ...".
// ValidatePlan does it for its own problems; a reader calls it for those it found itself.
void NameWishesByTheirIds(const SeasonPlan& plan, std::vector<PlanProblem>& problems);

} // namespace paarung
