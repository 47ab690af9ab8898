/*
 * Turns ground capacities into ordinary Capacity wishes appended to a copy of the plan, and words
 * a breach of such a wish from the overloads found for its teams' numbers.
 */
#include "season/ground_wishes.h"

#include "season/nary_parts.h"
#include "season/wish_evaluation.h"

namespace paarung {

std::string GroundWishLabel(const Ground& ground) {
    return "Platz " + ground.name;
}

SeasonPlan PlanWithGroundWishes(const SeasonPlan& plan) {
    SeasonPlan judged = plan;
    for (const Ground& ground : plan.grounds) {
        if (ground.name.empty())
            continue; // refused by ValidatePlan; no team is on it
        Wish wish;
        wish.id = GroundWishLabel(ground);
        wish.kind = WishKind::Capacity;
        wish.capacity = ground.capacity;
        wish.weight = ground.weight;
        // Teams are matched by ground name across all leagues, so teams of different leagues
        // sharing a ground count together.
        for (const League& league : plan.leagues)
            for (const PlanTeam& team : league.teams)
                if (team.ground == ground.name)
                    wish.teams.push_back(team.name);
        // With capacity 2, three teams add a wish and two add none.
        if (int(wish.teams.size()) > ground.capacity)
            judged.wishes.push_back(std::move(wish));
    }
    return judged;
}

std::string CapacityBreachText(const SeasonContext& context, const Wish& wish,
                               std::span<const int> numbers) {
    const NaryPart part = BuildNaryPart(context, wish);
    const std::vector<int> over = NaryOverloads(part, WishNumbers(context, wish, numbers));
    std::string text = "zu viele Heimspiele ";
    text += part.dates.empty() ? "an " : "am ";
    // One overload stands alone, two read "A und B", three "A, B und C".
    for (std::size_t i = 0; i < over.size(); ++i)
        text += (i == 0 ? "" : i + 1 == over.size() ? " und " : ", ") + NaryDateText(part, over[i]);
    return text;
}

} // namespace paarung
