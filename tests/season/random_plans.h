#pragma once

// Season plans made at random from a seed, for the tests against exhaustive enumeration
// and an independent solver, and for the benchmarks. All use the built-in tables.

#include "pairing/matrix.h"
#include "season/season_plan.h"

#include <random>
#include <vector>

namespace testsupport {

// One or two small leagues (the product of their assignments stays small enough to try
// every one) with wishes of every kind, must and soft.
paarung::SeasonPlan randomSmallPlan(std::mt19937& random);

// One league of `teams` teams: `venuePairs` shared grounds, `homeWishes` home or away dates,
// `derbies` matches on a day; each wish soft with probability `softShare` (weights 1..10).
paarung::SeasonPlan randomLeaguePlan(std::mt19937& random, int teams, int venuePairs,
                                     int homeWishes, int derbies, double softShare);

// `leagues` leagues of 8 to 16 teams on shared weekends, with `venuePairs` shared grounds
// between teams of different leagues, all must-wishes.
paarung::SeasonPlan randomRegionPlan(std::mt19937& random, int leagues, int venuePairs);

// A district as an organiser has it: `leagues` leagues of 16 teams, double round robin on
// the same weekends, and `wishes` wishes of the usual kinds (shared grounds across leagues,
// home dates, derbies, first games), about a tenth of them musts, the rest soft.
paarung::SeasonPlan randomDistrictPlan(std::mt19937& random, int leagues, int wishes);

// The built-in tables for every league of `plan`.
std::vector<paarung::TPaarungMatrix> originalTablesFor(const paarung::SeasonPlan& plan);

} // namespace testsupport
