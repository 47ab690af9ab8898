// Fuzz target for the number syntax of the fields. For any text:
// - blanks put before it change nothing;
// - a text that converts consists of blanks, a sign, a prefix and digits up to its end, and
//   the decimal and the hexadecimal form of its value convert back to the same value;
// - a text that fails yields 0 when no digit was accepted, else the value of the digits
//   accepted before the offending character without the sign (0 when they do not fit).

#include "fuzz_require.h"

#include "pairing/number_syntax.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

using paarung::FieldTextToNumber;
using paarung::NumberConversion;

namespace {

bool same(NumberConversion a, NumberConversion b) {
    return a.ok == b.ok && a.value == b.value;
}

bool isDigit(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return true;
    return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The lexical shape of a text: where the number's digits start and end. It does not compute
// values; those come from FieldTextToNumber itself.
struct Shape {
    std::string unsignedHead; // the prefix and the accepted digits, without blanks and sign
    bool anyDigit = false;
    bool digitsEndTheText = false;
};

Shape shapeOf(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t headStart = i;
    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    const std::size_t digitsStart = i;
    while (i < n && isDigit(text[i], hex))
        ++i;
    Shape shape;
    shape.unsignedHead = std::string(text.substr(headStart, i - headStart));
    shape.anyDigit = i > digitsStart;
    shape.digitsEndTheText = i == n;
    return shape;
}

std::string hexForm(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(std::uint32_t(value)));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const NumberConversion number = FieldTextToNumber(text);

    FUZZ_REQUIRE(same(FieldTextToNumber(" " + text), number));

    const Shape shape = shapeOf(text);
    if (number.ok) {
        FUZZ_REQUIRE(shape.anyDigit && shape.digitsEndTheText);
        FUZZ_REQUIRE(same(FieldTextToNumber(std::to_string(number.value)), number));
        FUZZ_REQUIRE(same(FieldTextToNumber(hexForm(number.value)), number));
        return 0;
    }
    if (!shape.anyDigit) {
        FUZZ_REQUIRE(number.value == 0);
        return 0;
    }
    const NumberConversion head = FieldTextToNumber(shape.unsignedHead);
    FUZZ_REQUIRE(number.value == (head.ok ? head.value : 0));
    return 0;
}
