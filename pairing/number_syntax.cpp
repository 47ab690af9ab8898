/*
 * Parses a field's text in one pass: blanks, sign, prefix, digits. The digits gather unsigned, and
 * the sign is applied only at the end, so failures can return the digits without it.
 */
#include "pairing/number_syntax.h"

#include <cstddef>

namespace paarung {
namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHexPrefix(char c) {
    return c == '$' || c == 'x' || c == 'X';
}

NumberConversion failure(std::uint32_t acceptedDigits) {
    return {static_cast<std::int32_t>(acceptedDigits), false};
}

} // namespace

NumberConversion FieldTextToNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < end && isHexPrefix(text[i])) {
        hex = true;
        i += 1;
    } else if (i + 1 < end && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    const std::uint32_t base = hex ? 16 : 10;
    // Before each further digit the value so far may not exceed this, so the digits always
    // fit into 32 bits.
    const std::uint32_t maxBeforeDigit = hex ? 0x0FFFFFFFu : 214748364u;
    std::uint32_t value = 0;
    bool anyDigit = false;
    for (; i < end; ++i) {
        const int digit = hexDigitValue(text[i]);
        // Letters a to f have a digit value in decimal too; the comparison with the base is what
        // stops "1a" at 1. A decimal prefix beyond the signed range yields 0, as in "2147483648x".
        if (digit < 0 || std::uint32_t(digit) >= base)
            return failure(!hex && value > 2147483647u ? 0 : value);
        if (value > maxBeforeDigit)
            return failure(0);
        value = value * base + std::uint32_t(digit);
        anyDigit = true;
    }
    // Reached by an empty text, blanks alone, a lone sign or a bare prefix such as "$" or "0x".
    if (!anyDigit)
        return failure(0);

    if (hex)
        return {static_cast<std::int32_t>(negative ? 0u - value : value), true};

    // The negative side reaches one further: "-2147483648" converts, "2147483648" fails with 0.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    if (value > limit)
        return failure(0);
    return {static_cast<std::int32_t>(negative ? 0u - value : value), true};
}

} // namespace paarung
