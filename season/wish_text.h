#pragma once

// Wishes in plain German, for reports and windows: "SV Süd nicht zu Hause am 05.09.2027".

#include "season/season_plan.h"

#include <string>

namespace paarung {

// What the wish asks for, without its label or weight.
std::string WishText(const Wish& wish);

// The count of a together wish: "an mindestens 8 Terminen", "an mindestens 1 Termin".
std::string AtLeastDatesText(int atLeast);

// "Muss" for a must-wish, "Gewicht 5" for a soft one.
std::string WishWeightText(const Wish& wish);

// "Wunsch 2: SV Süd nicht zu Hause am 05.09.2027 (Gewicht 5)".
std::string WishLine(const SeasonPlan& plan, std::size_t index);

} // namespace paarung
