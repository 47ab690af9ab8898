#pragma once

// A sound plan as it is judged and searched, made in one place: the plan's own wishes
// followed by its grounds' capacities (PlanWithGroundWishes), and the SeasonContext made of
// that plan. The context keeps a reference to the plan it was made of; holding both together
// means no caller can forget the grounds or let the plan go before the context.

#include "pairing/matrix.h"
#include "season/season_context.h"
#include "season/season_plan.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace paarung {

class JudgedSeason {
public:
    // `plan` must be sound (ValidatePlan found nothing); `tables` holds one matrix per league.
    // Both are copied; nothing refers to them afterwards.
    JudgedSeason(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables);

    // A copy would keep a context that refers to the original's plan. A move keeps the plan
    // where it is, so the moved context stays valid; the moved-from object is only destroyed.
    JudgedSeason(const JudgedSeason&) = delete;
    JudgedSeason& operator=(const JudgedSeason&) = delete;
    JudgedSeason(JudgedSeason&&) = default;
    JudgedSeason& operator=(JudgedSeason&&) = delete;

    // The plan as judged: its own wishes first, at their positions, then one Capacity wish per
    // ground that could be over-used.
    const SeasonPlan& plan() const { return *m_plan; }
    const SeasonContext& context() const { return m_context; }
    // How many of plan().wishes are the plan's own; those past them are grounds' capacities.
    std::size_t ownWishCount() const { return m_ownWishCount; }

private:
    std::unique_ptr<const SeasonPlan> m_plan; // on the heap, so that a move leaves it in place
    std::size_t m_ownWishCount;
    SeasonContext m_context;
};

} // namespace paarung
