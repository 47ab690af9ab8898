// The words every shown schedule uses, and the planner with it.

#include "publish/schedule_texts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace paarung {
namespace {

// A one-digit and a two-digit day: the number is written without padding and closed by the point
// of a German ordinal.
TEST(ScheduleTexts, ADayOfPlayIsNamedWithItsOrdinal) {
    EXPECT_EQ(DayTitle(1), "1. Spieltag");
    EXPECT_EQ(DayTitle(14), "14. Spieltag");
}

struct SchemeCase {
    Scheme scheme;
    const char* text;
    const char* fullText;
};

// GoogleTest finds this by the namespace of SchemeCase, so it has to stay beside it. It shows the
// full text because three of the schemes share the short one.
void PrintTo(const SchemeCase& c, std::ostream* out) {
    *out << c.fullText;
}

class SchemeTextTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeTextTest, NamesTheRoundAndTheKindOfItsSecondHalf) {
    EXPECT_EQ(SchemeText(GetParam().scheme), GetParam().text);
    EXPECT_EQ(SchemeFullText(GetParam().scheme), GetParam().fullText);
}

// The three schemes with a second half read alike in the short text; the word after the comma in
// the full text tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Schemes, SchemeTextTest,
    ::testing::Values(
        SchemeCase{Scheme::Single, "Einfache Runde", "Einfache Runde"},
        SchemeCase{Scheme::Mirrored, "Hin- und Rückrunde", "Hin- und Rückrunde, gespiegelt"},
        SchemeCase{Scheme::Reversed, "Hin- und Rückrunde", "Hin- und Rückrunde, umgekehrt"},
        SchemeCase{Scheme::English, "Hin- und Rückrunde", "Hin- und Rückrunde, englisch"}));

TEST(ScheduleTexts, TheWeightRangeFollowsItsConstants) {
    EXPECT_EQ(WeightRangeText(), std::to_string(kMinWeight) + ".." + std::to_string(kMaxWeight));
    // The literal pins the range itself: changed constants would still pass the comparison above,
    // but not this one.
    EXPECT_EQ(WeightRangeText(), "1..1000");
}

} // namespace
} // namespace paarung
