#pragma once

// The key-number problem as a mixed-integer linear program, solved by CBC (coinor-cbc) as an
// independent solver: for the oracle test and the district benchmark, never the product.
//
// One binary x[t][n] per team t and usable number n; every team exactly one number, every
// number at most once per league (exactly once where the league has as many numbers as
// teams). The wishes come from the search's own model (season/wish_model.h): a soft wish w
// gets a binary b[w], 1 when it is broken, and for each of its parts
//   about one team:   sum of x[t][n] over the allowed n  + b[w] >= 1
//   about two teams:  x[a][na] - sum of x[b][nb] over forA[na] - b[w] <= 0   for every na
// and the objective is the sum of weight[w] * b[w]. A must-wish has the same rows without
// b[w]. Only the compilation of the wishes is shared with the search; the solving is CBC's.

#include "season/season_context.h"

#include <string>
#include <vector>

namespace testsupport {

// Whether the program can express the plan's wishes: not those over several teams at once
// (together, a ground's capacity), for which keyNumberLp gives no program and solveWithCbc
// fails rather than answer another problem.
bool expressibleAsLp(const paarung::SeasonContext& context);

// The program in CPLEX LP format, as CBC reads it; empty when it cannot express the plan.
std::string keyNumberLp(const paarung::SeasonContext& context);

struct CbcAnswer {
    enum class Status { Optimal, Infeasible, Stopped, Failed };
    Status status = Status::Failed;
    // Optimal: the least total weight of broken soft wishes, and CBC's numbers per team index.
    int objective = 0;
    std::vector<int> numbers;
    // Processor time of the whole cbc process (start, reading the model, solving), and the
    // time CBC reports for itself.
    double processSeconds = 0;
    double solverSeconds = 0;
    // Failed: what went wrong, with CBC's output.
    std::string failure;
};

// Whether a program called cbc is on the PATH.
bool cbcAvailable();

// Writes the program of `context` into a temporary folder, runs cbc on it with a limit of
// `secondsLimit` seconds and reads its answer.
CbcAnswer solveWithCbc(const paarung::SeasonContext& context, double secondsLimit);

} // namespace testsupport
