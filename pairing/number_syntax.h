#pragma once

// The one number syntax by which a field's text becomes a number (saving and the check).
//
//   [blanks] [+|-] ( digits | ($|x|X|0x|0X) hexdigits )
//
// Only the space counts as a blank, and only before the sign. The number must end the text.
// Decimal numbers must fit a signed 32-bit value; hexadecimal ones take their 32 bits as
// two's complement ("$FFFFFFFF" is -1) and "-" negates modulo 2^32.

#include <cstdint>
#include <string_view>

namespace paarung {

struct NumberConversion {
    // On failure still meaningful: the value of the digits accepted before the offending
    // character, without the sign ("1a" and "-1a" yield 1), or 0 when no digit was accepted.
    // A number too large for 32 bits fails with 0: a cut-off part of it means nothing.
    std::int32_t value;
    bool ok;
};

NumberConversion FieldTextToNumber(std::string_view text);

} // namespace paarung
