/*
 * Extends the plan before building the context from the stored copy, which needs m_plan declared
 * before m_context.
 */
#include "season/judged_season.h"

#include "season/ground_wishes.h"

namespace paarung {

JudgedSeason::JudgedSeason(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables)
    : m_plan(std::make_unique<const SeasonPlan>(PlanWithGroundWishes(plan))),
      m_ownWishCount(plan.wishes.size()), m_context(*m_plan, tables) {}

} // namespace paarung
