// Names that look the same are one name: NFC, blanks, case.

#include "season/name_form.h"

#include "season/example_plan.h"
#include "season/plan_json.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

const std::string kMuellerNfc = "M\xC3\xBCller";
const std::string kMuellerNfd = "Mu\xCC\x88ller";

TEST(NormalisedName, ComposesAndDropsStrayBlanks) {
    struct Case {
        std::string name;
        std::string normalised;
    };
    for (const Case& c : {Case{kMuellerNfd, kMuellerNfc}, Case{kMuellerNfc, kMuellerNfc},
                          Case{"  FC   Nord  ", "FC Nord"}, Case{"a  ", "a"}, Case{"   ", ""},
                          Case{"SV Süd 1919", "SV Süd 1919"}, Case{"\xFF", "\xFF"}})
        EXPECT_EQ(NormalisedName(c.name), c.normalised) << c.name;
}

TEST(CaseFoldedName, FoldsCaseAndUmlautsAlike) {
    EXPECT_EQ(CaseFoldedName("FC Nord"), CaseFoldedName("fc nord"));
    EXPECT_EQ(CaseFoldedName(kMuellerNfc), CaseFoldedName("M\xC3\x9CLLER"));
    EXPECT_EQ(CaseFoldedName(kMuellerNfd), CaseFoldedName("M\xC3\x9CLLER"));
    EXPECT_EQ(CaseFoldedName("Straße"), CaseFoldedName("STRASSE"));
    EXPECT_NE(CaseFoldedName(kMuellerNfc), CaseFoldedName("Muller"));
    EXPECT_NE(CaseFoldedName("FC Nord"), CaseFoldedName("FC Nord II"));
}

// The calendar's UIDs are made from the names: a plan whose names were in form already keeps
// them byte for byte, and so its UIDs.
TEST(NormaliseNames, LeavesNamesInFormAsTheyAre) {
    const SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
    SeasonPlan normalised = plan;
    NormaliseNames(normalised);
    EXPECT_EQ(normalised, plan);
}

// A wish or the key numbers that write a team in another form (NFD, blanks) name that team.
TEST(NormaliseNames, WhenReadTheFormsOfANameAreOneTeam) {
    nlohmann::ordered_json document = testsupport::examplePlanJson();
    document["name"] = "  Kreis  Nord 2027/28 ";
    document["leagues"][0]["teams"][2] = " TuS  West";
    document["leagues"][0]["numbers"]["TuS  West "] = 2;
    document["leagues"][0]["numbers"].erase("TuS West");
    document["leagues"][1]["teams"][2] = kMuellerNfd;
    document["wishes"][5]["team"] = kMuellerNfc;
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << reading.problems.front().message;
    EXPECT_EQ(reading.plan.name, "Kreis Nord 2027/28");
    EXPECT_EQ(reading.plan.leagues[0].teams[2].name, "TuS West");
    EXPECT_EQ(reading.plan.leagues[0].teams[2].number, 2);
    EXPECT_EQ(reading.plan.leagues[1].teams[2].name, kMuellerNfc);
    EXPECT_EQ(reading.plan.wishes[3].teams.front(), "TuS West");
}

} // namespace
} // namespace paarung
