#pragma once

// The German texts of a key-number search's result that the companion and the planner both
// show: how many assignments are as good, and why must-wishes clash.

#include "season/key_number_search.h"

#include <string>
#include <vector>

namespace paarung {

// "12", "1.234" or "mehr als 10.000": the number of optimal assignments, digits grouped as
// German writes them; "unbekannt" when it is not known (countKnown).
std::string CountText(const KeyNumberResult& result);

// Why the must-wishes `clash` (plan indices) cannot be met together, in one paragraph that
// names each wish and what to do; empty for no clash. Unless `smallest`, it adds that fewer
// clashing wishes were not ruled out.
std::string ClashText(const SeasonPlan& plan, const std::vector<int>& clash, bool smallest = true);

// Which must-wishes (plan indices), made soft, let all the others be met, naming them as
// ClashText does; empty for none. Unless `fewest`, it adds that fewer were not ruled out.
std::string CorrectionText(const SeasonPlan& plan, const std::vector<int>& correction,
                           bool fewest = true);

} // namespace paarung
