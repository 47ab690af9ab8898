// `paarung verify` and `paarung assign` on plans with grounds and `together`: a ground's
// capacity is judged and searched like a wish, and a draw keeps its number in the plan.

#include "cli/commands.h"

#include "season/example_plan.h"
#include "season/plan_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunPaarung(args, out, err);
    return {code, out.str(), err.str()};
}

// The example's Kreisliga A with FC Nord (1: HAH) and SC Ost (4: HHA) on one ground of
// capacity 1 that costs 3 when exceeded: both are at home on the first date.
Json sharedGroundPlan() {
    Json document = testsupport::examplePlanJson();
    document["wishes"] = Json::array();
    document["leagues"][0]["teams"][0] = {{"name", "FC Nord"}, {"ground", "Waldstadion"}};
    document["leagues"][0]["teams"][3] = {{"name", "SC Ost"}, {"ground", "Waldstadion"}};
    document["leagues"][1]["numbers"] = {{"FC Nord II", 1}, {"SV Süd II", 3}, {"Eintracht", 2}};
    document["grounds"] = Json::array({{{"name", "Waldstadion"}, {"capacity", 1}, {"weight", 3}}});
    return document;
}

TEST(GroundCommands, VerifyNamesTheGroundAndTheDatesItIsExceeded) {
    testsupport::TempFolder folder;
    const CommandRun result =
        run({"verify", testsupport::writePlanFile(folder, sharedGroundPlan())});
    EXPECT_EQ(result.code, kExitFindings);
    EXPECT_NE(result.out.find("  verletzt  Platz Waldstadion: höchstens ein Heimspiel je Termin "
                              "von FC Nord und SC Ost (Gewicht 3)\n"
                              "            zu viele Heimspiele am 22.08.2027\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(result.out.ends_with(
        "Ergebnis: 0 Muss-Wünsche und 1 weicher Wunsch verletzt (Gewicht 3).\n"))
        << result.out;
}

// Made a must, the capacity is met by assign; a together wish of the two would clash with
// it, and the clash names the ground.
TEST(GroundCommands, AssignMeetsACapacityOrNamesItInAClash) {
    testsupport::TempFolder folder;
    Json document = sharedGroundPlan();
    document["grounds"][0].erase("weight");
    const std::string plan = testsupport::writePlanFile(folder, document);
    const std::string out = folder.file("los.saison");
    const CommandRun assigned = run({"assign", plan, "--los", "351171", "-o", out});
    EXPECT_EQ(assigned.code, kExitOk) << assigned.out << assigned.err;
    EXPECT_NE(assigned.out.find("  erfüllt   Platz Waldstadion: "), std::string::npos)
        << assigned.out;
    const LoadedPlan written = LoadPlan(out);
    ASSERT_TRUE(written.loaded()) << ProblemsText(written.problems);
    EXPECT_EQ(written.plan.draw, 351171u); // the draw can be repeated from the file
    EXPECT_TRUE(written.plan.wishes.empty()) << "the ground is written as a ground only";
    EXPECT_EQ(run({"verify", out}).code, kExitOk);
    // Assigned without a draw, the numbers are no draw's any more.
    const CommandRun again = run({"assign", out, "-o", out});
    EXPECT_EQ(again.code, kExitOk) << again.err;
    EXPECT_FALSE(LoadPlan(out).plan.draw.has_value());

    document["wishes"].push_back({{"id", "Vereinstag"},
                                  {"kind", "together"},
                                  {"teams", {"FC Nord", "SC Ost"}},
                                  {"at_least", 1}});
    const CommandRun clash = run({"assign", testsupport::writePlanFile(folder, document)});
    EXPECT_EQ(clash.code, kExitFindings);
    EXPECT_NE(clash.out.find("Vereinstag"), std::string::npos) << clash.out;
    EXPECT_NE(clash.out.find("Platz Waldstadion"), std::string::npos) << clash.out;
}

} // namespace
} // namespace paarung
