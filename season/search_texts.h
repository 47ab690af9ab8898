#pragma once

// The German texts of a key-number search's result that the companion and the planner both
// show: how many assignments are as good, why must-wishes clash, which numbers a search that
// keeps them changed, and how long a search took or may take.

#include "season/key_number_search.h"
#include "season/season_context.h"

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

// Which of the plan's numbers a search that keeps them (SearchKeepingNumbers) changes, in one
// paragraph: "2 bisherige Schlüsselzahlen ändern sich: SC Ost (Kreisliga A): bisher 4, jetzt
// 2; …" or "Keine bisherige Schlüsselzahl ändert sich." `numbers` per team index, `changed`
// the team indices whose number changes.
std::string KeptChangesText(const SeasonContext& context, const std::vector<int>& numbers,
                            const std::vector<int>& changed);

// A duration as people read it: "0,4 ms", "127 ms", "2,4 s", "10 s", "2 min 7 s", "1 h 5 min";
// below a minute to a tenth, without a ",0".
std::string GermanDurationText(double seconds);

} // namespace paarung
