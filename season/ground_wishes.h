#pragma once

// A ground's capacity judged and searched like a wish, so that `verify`, the search and a
// clash name it as one ("Platz Sportplatz Am Wäldchen").

#include "season/season_context.h"

#include <span>
#include <string>

namespace paarung {

// What reports call the wish of a ground: "Platz <Name>".
std::string GroundWishLabel(const Ground& ground);

// The plan as judged and searched: its own wishes, followed by one wish of the kind
// Capacity per ground that more teams call theirs than its capacity (the others can never
// be exceeded), with the ground's weight. The plan's wishes keep their positions, so that
// the results about them read as before; a SeasonContext made of the returned plan judges
// the grounds too.
SeasonPlan PlanWithGroundWishes(const SeasonPlan& plan);

// Where a capacity wish of such a plan is broken: "zu viele Heimspiele am 22.08.2027 und
// 05.09.2027" (days of play where the teams' league has no dates); `numbers` per team index,
// each team of the wish with one.
std::string CapacityBreachText(const SeasonContext& context, const Wish& wish,
                               std::span<const int> numbers);

} // namespace paarung
