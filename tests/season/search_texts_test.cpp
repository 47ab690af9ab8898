/*
 * Pins the exact German wording for a search result: counts, clashing wishes, wishes to soften,
 * changed numbers and durations. The tables pair an input with its expected text, and one TEST_P
 * per table compares the two. Wishes and teams go in as zero-based indices, while the sentences
 * number wishes from one. Wish and team names come from the parsed example plan, so a change to
 * that example can break the expected texts here.
 */
#include "season/search_texts.h"

#include "season/example_plan.h"
#include "season/plan_json.h"
#include "season/random_plans.h"

#include <gtest/gtest.h>

#include <ostream>

namespace paarung {
namespace {

struct CountCase {
    std::uint64_t count;
    bool lowerBound;
    const char* text;
};

// Shown in the test's name: "10000+" for a lower bound.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.count << (c.lowerBound ? "+" : "");
}

class CountTextTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTextTest, GroupsDigitsAsGermanWritesThem) {
    KeyNumberResult result;
    result.count = GetParam().count;
    result.countIsLowerBound = GetParam().lowerBound;
    EXPECT_EQ(CountText(result), GetParam().text);
}

// `countKnown` outranks `count`: with it false the text is one word and no number appears.
TEST(CountText, SaysWhenTheCountIsUnknown) {
    KeyNumberResult result;
    result.countKnown = false;
    EXPECT_EQ(CountText(result), "unbekannt");
}

// The values sit around the grouping steps: 999 has no dot, 1000 gets its first, 1234567 its
// second, and the leading group may hold one digit (1.234.567) or three (123.456).
INSTANTIATE_TEST_SUITE_P(Counts, CountTextTest,
                         ::testing::Values(CountCase{0, false, "0"}, CountCase{1, false, "1"},
                                           CountCase{999, false, "999"},
                                           CountCase{1000, false, "1.000"},
                                           CountCase{10000, true, "mehr als 10.000"},
                                           CountCase{123456, false, "123.456"},
                                           CountCase{1234567, false, "1.234.567"}));

class ClashTextTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test sees a plan that another one
    // changed.
    SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
};

TEST_F(ClashTextTest, NamesNothingWithoutAClash) {
    EXPECT_EQ(ClashText(plan, {}), "");
}

// Index 3 is the fourth wish, hence "Wunsch 4". A clash of one has its own sentence, because the
// wish contradicts the tables and dates, not another wish.
TEST_F(ClashTextTest, SaysThatOneWishCannotBeMetAlone) {
    EXPECT_EQ(ClashText(plan, {3}),
              "Der Muss-Wunsch Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 oder 2) lässt sich "
              "mit diesen Tabellen und Terminen allein nicht erfüllen.");
}

// The sentence promises that dropping any one listed wish frees the rest, so the indices passed
// must form a minimal clash.
TEST_F(ClashTextTest, NamesEveryClashingWishAndWhatToDo) {
    EXPECT_EQ(ClashText(plan, {2, 3}),
              "Diese 2 Muss-Wünsche widersprechen sich: Wunsch 3 (FC Nord gegen SV Süd an "
              "Spieltag 1, FC Nord zu Hause) und Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 "
              "oder 2). Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern "
              "oder streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).");
}

// The third argument as false appends one last sentence; the text before it equals that of the
// test above, which leaves the argument out.
TEST_F(ClashTextTest, SaysWhenASmallerClashWasNotRuledOut) {
    EXPECT_EQ(ClashText(plan, {2, 3}, false),
              "Diese 2 Muss-Wünsche widersprechen sich: Wunsch 3 (FC Nord gegen SV Süd an "
              "Spieltag 1, FC Nord zu Hause) und Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 "
              "oder 2). Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern "
              "oder streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht). "
              "Ob sich schon weniger Wünsche widersprechen, ließ sich in vertretbarer Zeit nicht "
              "klären.");
}

struct CorrectionCase {
    const char* name;
    std::vector<int> correction;
    bool fewest;
    const char* text;
};

class CorrectionTextTest : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(CorrectionTextTest, NamesTheWishesToMakeSoft) {
    const SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
    EXPECT_EQ(CorrectionText(plan, GetParam().correction, GetParam().fewest), GetParam().text);
}

// Covers the empty text, singular and plural wording, and the joining by commas with "und" before
// the last entry. Index 0 is printed as "Platz Nord", where the other wishes show "Wunsch" and
// their number.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrectionTextTest,
    ::testing::Values(
        CorrectionCase{"None", {}, true, ""},
        CorrectionCase{"One",
                       {3},
                       true,
                       "Wenn dieser Wunsch weich wird, lassen sich alle übrigen erfüllen: "
                       "Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 oder 2)."},
        CorrectionCase{
            "Three",
            {0, 3, 5},
            true,
            "Wenn diese 3 Wünsche weich werden, lassen sich alle übrigen erfüllen: "
            "Platz Nord (FC Nord und FC Nord II nie am selben Termin zu Hause (gemeinsamer "
            "Platz)), Wunsch 4 "
            "(TuS West bekommt die Schlüsselzahl 1 oder 2) und Wunsch 6 (Eintracht "
            "bekommt die Schlüsselzahl 2)."},
        CorrectionCase{"NotProvenFewest",
                       {2, 3},
                       false,
                       "Wenn diese 2 Wünsche weich werden, lassen sich alle übrigen erfüllen: "
                       "Wunsch 3 (FC Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause) und "
                       "Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 oder 2). Ob es mit "
                       "weniger weichen Wünschen geht, ließ sich in vertretbarer Zeit nicht "
                       "klären."}),
    [](const auto& info) { return std::string(info.param.name); });

// Kreisliga A of the example holds 1, 3, 2, 4; Kreisliga B has no numbers yet.
struct KeptChangesCase {
    const char* name;
    // One number per team, running through both leagues: the first four belong to Kreisliga A, the
    // last three to Kreisliga B.
    std::vector<int> numbers;
    // Indices into `numbers`. The text follows this list and does not look for changes itself: in
    // "One", TuS West also moves from 2 to 3, but only SV Süd (index 1) is listed and named.
    std::vector<int> changed;
    const char* text;
};

class KeptChangesTextTest : public ::testing::TestWithParam<KeptChangesCase> {};

TEST_P(KeptChangesTextTest, NamesEachChangedTeamWithItsLeagueAndBothNumbers) {
    const SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
    const std::vector<TPaarungMatrix> tables = testsupport::originalTablesFor(plan);
    const SeasonContext context(plan, tables);
    EXPECT_EQ(KeptChangesText(context, GetParam().numbers, GetParam().changed), GetParam().text);
}

// Old values come from the plan in the context, new ones from `numbers`: in "Two", indices 2 and 3
// trade 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptChangesTextTest,
    ::testing::Values(
        KeptChangesCase{
            "None", {1, 3, 2, 4, 1, 2, 3}, {}, "Keine bisherige Schlüsselzahl ändert sich."},
        KeptChangesCase{"One",
                        {1, 2, 3, 4, 1, 2, 3},
                        {1},
                        "Eine bisherige Schlüsselzahl ändert sich: SV Süd (Kreisliga A): "
                        "bisher 3, jetzt 2."},
        KeptChangesCase{"Two",
                        {1, 3, 4, 2, 1, 2, 3},
                        {2, 3},
                        "2 bisherige Schlüsselzahlen ändern sich: TuS West (Kreisliga A): "
                        "bisher 2, jetzt 4; SC Ost (Kreisliga A): bisher 4, jetzt 2."}),
    [](const auto& info) { return std::string(info.param.name); });

struct DurationCase {
    const char* name;
    double seconds;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, ReadsAsPeopleSayIt) {
    EXPECT_EQ(GermanDurationText(GetParam().seconds), GetParam().text);
}

// Rounding can lift a value into the next unit: 0.9996 s would be 1000 ms and reads "1 s", 59.96 s
// would be 60,0 s and reads "1 min". Zero parts vanish, so 180.2 s is "3 min". From an hour on,
// seconds are rounded into the minutes: 3905 s is 1 h 5 min 5 s and gives "1 h 5 min", 7190 s is 1
// h 59 min 50 s and gives "2 h".
INSTANTIATE_TEST_SUITE_P(
    Table, DurationTextTest,
    ::testing::Values(
        DurationCase{"Tiny", 0.0004, "0,4 ms"}, DurationCase{"WholeMilliseconds", 0.005, "5 ms"},
        DurationCase{"Milliseconds", 0.0371, "37 ms"}, DurationCase{"HalfASecond", 0.5, "500 ms"},
        DurationCase{"AlmostASecond", 0.9996, "1 s"}, DurationCase{"Seconds", 2.44, "2,4 s"},
        DurationCase{"TheDefaultLimit", 10, "10 s"}, DurationCase{"TensOfSeconds", 42.44, "42,4 s"},
        DurationCase{"AlmostAMinute", 59.96, "1 min"},
        DurationCase{"Minutes", 127.225, "2 min 7 s"}, DurationCase{"WholeMinutes", 180.2, "3 min"},
        DurationCase{"Hours", 3905.0, "1 h 5 min"}, DurationCase{"WholeHours", 7190.0, "2 h"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace paarung
