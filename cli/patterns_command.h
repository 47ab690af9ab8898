#pragma once

// `paarung patterns`: the home/away patterns of the table that one league plays.

#include "pairing/matrix.h"
#include "patterns/season_schedule.h"

#include <iosfwd>

namespace paarung {

struct PatternsRequest {
    int k;         // the class whose table the league plays
    int bye;       // the number that stands for "spielfrei", or 0
    Scheme scheme; // Single, or the order of the second half
    bool json;     // one JSON object instead of the German text
};

// Prints the patterns of class k of `matrix` to `out` and returns kExitOk. A table that is
// not a valid round robin has no patterns to speak of: its faults are printed as `analyse`
// prints them (to `err` when JSON was asked for, so that `out` holds JSON or nothing), and
// the result is kExitFindings.
int RunPatterns(const TPaarungMatrix& matrix, const PatternsRequest& request, std::ostream& out,
                std::ostream& err);

} // namespace paarung
