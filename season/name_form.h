#pragma once

// The form in which a plan keeps its names. "Müller" typed on one machine and pasted from
// another may differ in bytes (composed ü or u + combining diaeresis, Unicode NFC or NFD),
// and "FC Nord " in a trailing blank: names that look the same must be the same name, so
// they are kept in NFC without blanks at the ends and with single blanks inside.

#include "season/season_plan.h"

#include <string>
#include <string_view>

namespace paarung {

// The name in NFC, blanks at both ends dropped and runs of blanks made one. A name already
// in that form stays byte for byte as it is; text that is no UTF-8 too.
std::string NormalisedName(std::string_view name);

// The name for comparing without regard to case (Unicode case folding of its NFC):
// "FC Nord" and "fc nord", "Müller" and "MÜLLER", "Straße" and "STRASSE" fold alike.
std::string CaseFoldedName(std::string_view name);

// Every name of the plan in its normalised form: of the season, the leagues and teams (also
// where wishes, the key numbers and the changes of games name them), the grounds and the
// ids of wishes.
void NormaliseNames(SeasonPlan& plan);

} // namespace paarung
