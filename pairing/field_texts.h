#pragma once

// Moving values between field texts and the matrix, without any widgets: the window hands in
// its fields' texts, the command-line tool texts from files.

#include "pairing/matrix.h"
#include "pairing/outcome.h"

#include <functional>
#include <string>
#include <string_view>

namespace paarung {

// The text of the field of class k, day d, pairing p, slot s (all from 1).
using FieldTextSource = std::function<std::string(int k, int d, int p, int s)>;

// The texts that fields show for `matrix`: each byte in decimal, "0" to "255".
// The source refers to `matrix`, which must outlive it.
FieldTextSource MatrixFieldTexts(const TPaarungMatrix& matrix);

// "Das Feld Tag=<d>, Paarung=<p>, Team=<s> bei "<caption>" ist " followed by `verdict`.
// "Team" here is the slot, 1 or 2, not a team number.
std::string FieldMessage(int k, int d, int p, int s, std::string_view verdict);

// What saving says of a field that holds no number. It ends with a blank after the "!".
std::string NotANumberMessage(int k, int d, int p, int s);

// Converts every field text, class by class, day, pairing, slot, into `matrix`, storing
// the value's low byte (so "-3" stores 253). Stops at the first text that is no number:
// that field's byte takes the value its failed conversion yields, the bytes after it keep
// their old values, and the outcome carries NotANumberMessage for it.
Outcome ConvertFieldTexts(const FieldTextSource& fieldText, TPaarungMatrix& matrix);

} // namespace paarung
