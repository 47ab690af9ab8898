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

// One or two small leagues (few enough assignments to try every one) with soft shared
// grounds of two or three teams and must-wishes that fix some of those teams' numbers: the
// search then judges wishes of two open teams beside a settled one.
paarung::SeasonPlan randomPlanWithSettledTeams(std::mt19937& random);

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

// A district as the key-number benchmark draws it: 1 to 6 leagues of 8 to 16 teams, each in
// one of the four schemes, on weekly dates from the same weekend, and 10 to 100 wishes of
// every kind, most of them soft (weights 1..40), about a third shared grounds between teams
// of different leagues. The must-wishes are drawn so that numbers chosen beforehand meet
// them: every such plan can be assigned, and its optimum is a cost.
paarung::SeasonPlan randomWeightedDistrictPlan(std::mt19937& random);
// The same with the size given: `leagues` leagues, `wishes` wishes, each soft with
// probability `softShare`.
paarung::SeasonPlan randomWeightedDistrictPlan(std::mt19937& random, int leagues, int wishes,
                                               double softShare);

// The hard district: two 16-team leagues (mirrored double round robin, the same weekends)
// and `sharedGrounds` (up to 32) soft shared grounds (weights 1..40), each between a team
// of one league and a team of the other, a team in at most two of them. The search's bound
// is weak on exactly these.
paarung::SeasonPlan twoLeagueSharedGroundsPlan(std::mt19937& random, int sharedGrounds);

// Clubs: `leagues` leagues (3..maxTeams teams, the first the largest; single or mirrored)
// on weekly dates that overlap in part, teams on grounds shared within and across leagues
// (capacity 1 or 2, must or weighted), up to two `together` wishes and perhaps a soft home
// wish. PlanWithGroundWishes gives the grounds as wishes.
paarung::SeasonPlan randomClubPlan(std::mt19937& random, int leagues, int maxTeams);

// The built-in tables for every league of `plan`.
std::vector<paarung::TPaarungMatrix> originalTablesFor(const paarung::SeasonPlan& plan);

} // namespace testsupport
