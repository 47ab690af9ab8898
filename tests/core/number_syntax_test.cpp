/*
 * Feeds texts to FieldTextToNumber and compares both the success flag and the value, also for
 * texts that fail. One parameterised test does the work, and three tables supply decimal,
 * hexadecimal and failing texts. Together they fix the order within a text: leading blanks, one
 * optional sign, an optional hexadecimal prefix, then digits up to the very end.
 */
#include "pairing/number_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace paarung {
namespace {

struct NumberCase {
    const char* name;
    std::string text;
    bool ok;
    // Compared when ok is false, too: then it is the number read before the bad character, without
    // its sign, or 0 if no digit was read or the number overflowed.
    std::int32_t value;
};

// gtest finds this function by its name and argument type. The quotes make leading and trailing
// blanks visible in a failure report.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FieldTextToNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FieldTextToNumberTest, ConvertsAsTheSyntaxSays) {
    const NumberCase& c = GetParam();
    const NumberConversion result = FieldTextToNumber(c.text);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.value, c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Decimal, FieldTextToNumberTest, ::testing::Values(
    NumberCase{"Digit", "7", true, 7},
    NumberCase{"TwoDigits", "16", true, 16},
    NumberCase{"Zero", "0", true, 0},
    NumberCase{"LeadingBlank", " 7", true, 7},
    NumberCase{"ManyLeadingBlanks", "     12", true, 12},
    NumberCase{"Plus", "+7", true, 7},
    NumberCase{"Minus", "-3", true, -3},
    NumberCase{"MinusZero", "-0", true, 0},
    NumberCase{"LeadingZero", "07", true, 7},
    NumberCase{"ManyLeadingZeros", "000000000000000000042", true, 42},
    NumberCase{"BlankThenSign", "  -5", true, -5},
    NumberCase{"Int32Max", "2147483647", true, 2147483647},
    NumberCase{"Int32Min", "-2147483648", true, INT32_MIN},
    NumberCase{"ByteValue", "255", true, 255}
), [](const auto& info) { return std::string(info.param.name); });

// Hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1, its negation is 1, and
// $80000000 is INT32_MIN. The sign stands before the prefix: -$10 is -16, while $-5 fails.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, FieldTextToNumberTest, ::testing::Values(
    NumberCase{"Dollar", "$A", true, 10},
    NumberCase{"LowerX", "xA", true, 10},
    NumberCase{"UpperX", "XA", true, 10},
    NumberCase{"ZeroX", "0x1f", true, 31},
    NumberCase{"ZeroUpperX", "0XFF", true, 255},
    NumberCase{"LowerDigits", "$ff", true, 255},
    NumberCase{"MinusHex", "-$10", true, -16},
    NumberCase{"PlusHex", "+x10", true, 16},
    NumberCase{"EightFsIsMinusOne", "$FFFFFFFF", true, -1},
    NumberCase{"MinusEightFsIsOne", "-$FFFFFFFF", true, 1},
    NumberCase{"HighBit", "$80000000", true, INT32_MIN},
    NumberCase{"LeadingZerosUnlimited", "$0000000000000001", true, 1},
    NumberCase{"BlankBeforeHex", " $9", true, 9}
), [](const auto& info) { return std::string(info.param.name); });

// The decimal limit depends on the sign: 2147483648 fails, although -2147483648 is accepted. A
// text that breaks off keeps its digits but loses the sign, so "-1a" gives 1. In hexadecimal a
// ninth digit overflows, leading zeros not counted.
INSTANTIATE_TEST_SUITE_P(Failures, FieldTextToNumberTest, ::testing::Values(
    NumberCase{"Empty", "", false, 0},
    NumberCase{"BlanksOnly", "   ", false, 0},
    NumberCase{"TrailingBlank", "7 ", false, 7},
    NumberCase{"TabIsNoBlank", "\t7", false, 0},
    NumberCase{"SignAlone", "-", false, 0},
    NumberCase{"PlusAlone", "+", false, 0},
    NumberCase{"BlankAfterSign", "- 3", false, 0},
    NumberCase{"TwoSigns", "+-3", false, 0},
    NumberCase{"DollarAlone", "$", false, 0},
    NumberCase{"XAlone", "x", false, 0},
    NumberCase{"ZeroXAlone", "0x", false, 0},
    NumberCase{"Letter", "a", false, 0},
    NumberCase{"DigitThenLetter", "1a", false, 1},
    NumberCase{"SignIgnoredInFailureValue", "-1a", false, 1},
    NumberCase{"HexThenBadDigit", "$1G", false, 1},
    NumberCase{"SignAfterHexPrefix", "$-5", false, 0},
    NumberCase{"Point", "1.5", false, 1},
    NumberCase{"Comma", "1,5", false, 1},
    NumberCase{"DoubleZeroX", "00x5", false, 0},
    NumberCase{"Umlaut", "\xC3\xA4", false, 0},
    NumberCase{"DecimalOverflow", "2147483648", false, 0},
    NumberCase{"NegativeOverflow", "-2147483649", false, 0},
    NumberCase{"ElevenDigits", "99999999999", false, 0},
    NumberCase{"HexOverflow", "$100000000", false, 0},
    NumberCase{"NineHexDigits", "$FFFFFFFFF", false, 0}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace paarung
