#include "season/search_texts.h"

#include "season/example_plan.h"
#include "season/plan_json.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

struct CountCase {
    std::uint64_t count;
    bool lowerBound;
    const char* text;
};

class CountTextTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTextTest, GroupsDigitsAsGermanWritesThem) {
    KeyNumberResult result;
    result.count = GetParam().count;
    result.countIsLowerBound = GetParam().lowerBound;
    EXPECT_EQ(CountText(result), GetParam().text);
}

TEST(CountText, SaysWhenTheCountIsUnknown) {
    KeyNumberResult result;
    result.countKnown = false;
    EXPECT_EQ(CountText(result), "unbekannt");
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTextTest,
                         ::testing::Values(CountCase{0, false, "0"}, CountCase{1, false, "1"},
                                           CountCase{999, false, "999"},
                                           CountCase{1000, false, "1.000"},
                                           CountCase{10000, true, "mehr als 10.000"},
                                           CountCase{123456, false, "123.456"},
                                           CountCase{1234567, false, "1.234.567"}));

class ClashTextTest : public ::testing::Test {
protected:
    SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
};

TEST_F(ClashTextTest, NamesNothingWithoutAClash) {
    EXPECT_EQ(ClashText(plan, {}), "");
}

TEST_F(ClashTextTest, SaysThatOneWishCannotBeMetAlone) {
    EXPECT_EQ(ClashText(plan, {3}),
              "Der Muss-Wunsch Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 oder 2) lässt sich "
              "mit diesen Tabellen und Terminen allein nicht erfüllen.");
}

TEST_F(ClashTextTest, NamesEveryClashingWishAndWhatToDo) {
    EXPECT_EQ(ClashText(plan, {2, 3}),
              "Diese 2 Muss-Wünsche widersprechen sich: Wunsch 3 (FC Nord gegen SV Süd an "
              "Spieltag 1, FC Nord zu Hause) und Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 "
              "oder 2). Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern "
              "oder streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).");
}

} // namespace
} // namespace paarung
