#pragma once

// The seven built-in pairing tables ("Originalwerte"), in the layout of a pairing matrix.
// They are constants, not computed. In each table every day has every team once, every two
// teams meet once, the pairings of a day ascend by their first team, and teams change
// between first and second slot from day to day as evenly as a round robin allows.

#include "pairing/matrix.h"

namespace paarung {

extern const TPaarungMatrix OriginalTables;

} // namespace paarung
