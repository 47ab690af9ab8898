#pragma once

// The pairing check behind "Check": it validates the seven pairing tables as the fields show
// them and answers with one message, the first problem or "Alles okay !".
//
// Classes are taken from "3-4 Teams" to "15-16 Teams". Per class the fields are read in
// day, pairing, slot order; the first field that is no number, 0, negative or larger than
// the class's team count ends the check. Otherwise every team 1..N must occur exactly N-1
// times; a class with wrong totals is reported with one line per wrong team and ends the
// check. Whether teams meet once, or play once a day, is deliberately not tested.

#include "pairing/field_texts.h"

#include <string>

namespace paarung {

struct CheckResult {
    bool passed;         // true exactly when the message is "Alles okay !"
    std::string message; // report lines end with a carriage return alone
};

inline constexpr const char* kCheckPassedMessage = "Alles okay !";

CheckResult CheckFieldTexts(const FieldTextSource& fieldText);

} // namespace paarung
