/*
 * Checks which plan files open for editing and what is then reported about them. Texts made from
 * the example document, mostly altered first, are written to a temporary file and loaded from
 * there. LoadPlanForEditing keeps two lists: a fault in `fileProblems` refuses the file, while a
 * plan that opens may carry `planProblems` still to be mended. LoadPlan puts its problems into one
 * list, told apart by ProblemKind. One test goes the other way first, saving an unfinished plan
 * before opening it again.
 */
#include "season/plan_editing.h"

#include "season/example_plan.h"
#include "season/plan_edits.h"
#include "season/plan_file.h"
#include "season/wish_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

class PlanEditingTest : public ::testing::Test {
protected:
    // Every call uses the same path, so a text has to be loaded before the next one is written.
    std::string writeText(const std::string& text) {
        const std::string path = folder.file("kreis.saison");
        testsupport::writeBytes(path, {text.begin(), text.end()});
        return path;
    }

    testsupport::TempFolder folder;
};

TEST_F(PlanEditingTest, RefusesAFileWhoseTextIsFaulty) {
    Json unknownKind = testsupport::examplePlanJson();
    unknownKind["wishes"][0]["kind"] = "stadion";
    Json wrongType = testsupport::examplePlanJson();
    wrongType["leagues"][0]["teams"] = "FC Nord";
    Json otherFormat = testsupport::examplePlanJson();
    otherFormat["format"] = 2;
    for (const std::string& text : {std::string("{\"format\": 1,"), unknownKind.dump(),
                                    wrongType.dump(), otherFormat.dump()}) {
        const EditablePlan opened = LoadPlanForEditing(writeText(text));
        EXPECT_FALSE(opened.opened()) << text;
        // A refused file leaves an empty plan, not the half of it that could be read.
        EXPECT_TRUE(opened.plan.leagues.empty());
    }
    const EditablePlan missing = LoadPlanForEditing(folder.file("fehlt.saison"));
    ASSERT_EQ(missing.fileProblems.size(), 1u);
    EXPECT_EQ(missing.fileProblems[0].message,
              "Die Datei " + folder.file("fehlt.saison") +
                  " konnte nicht geöffnet werden: Datei nicht gefunden.");
}

// The planner opens a plan to be mended by what its problems are about, never by their
// wording: a fault of the file or of a field's shape refuses it, the rest is listed.
TEST_F(PlanEditingTest, TellsEachProblemByWhatItIsAbout) {
    Json shapeAndMeaning = testsupport::examplePlanJson();
    shapeAndMeaning["leagues"][0]["teams"] = "FC Nord"; // a text, not a list
    // The key numbers are filed under the team names; with no list of teams they would name
    // nobody.
    shapeAndMeaning["leagues"][0].erase("numbers");
    shapeAndMeaning["wishes"][3]["team"] = "Niemand";     // a team that does not play
    shapeAndMeaning["leagues"][1]["table"] = "fehlt.par"; // a table that does not load
    const LoadedPlan loaded = LoadPlan(writeText(shapeAndMeaning.dump()));
    std::vector<ProblemKind> kinds;
    for (const PlanProblem& problem : loaded.problems)
        kinds.push_back(problem.kind);
    EXPECT_EQ(kinds.front(), ProblemKind::Shape) << loaded.problems.front().message;
    // Whatever is listed for the unknown team and the missing table has to be of another kind, or
    // the editor would refuse a plan that can be mended.
    EXPECT_EQ(std::ranges::count(kinds, ProblemKind::Shape), 1) << ProblemsText(loaded.problems);
    EXPECT_EQ(std::ranges::count(kinds, ProblemKind::File), 0);

    const EditablePlan opened = LoadPlanForEditing(writeText(shapeAndMeaning.dump()));
    ASSERT_EQ(opened.fileProblems.size(), 1u);
    EXPECT_EQ(opened.fileProblems[0].message, loaded.problems.front().message);

    Json meaningOnly = shapeAndMeaning;
    meaningOnly["leagues"][0]["teams"] = {"FC Nord", "SV Süd", "TuS West", "SC Ost"};
    const EditablePlan mendable = LoadPlanForEditing(writeText(meaningOnly.dump()));
    ASSERT_TRUE(mendable.opened());
    EXPECT_EQ(mendable.planProblems.size(), 1u); // the team; the table is the editor's to read
    for (const PlanProblem& problem : mendable.planProblems)
        EXPECT_EQ(problem.kind, ProblemKind::Meaning) << problem.message;

    for (const std::string& broken : {std::string("{\"format\": 1,"), std::string("\xFF")})
        for (const PlanProblem& problem : LoadPlan(writeText(broken)).problems)
            EXPECT_EQ(problem.kind, ProblemKind::File) << problem.message;
    EXPECT_EQ(LoadPlan(folder.file("fehlt.saison")).problems.at(0).kind, ProblemKind::File);
}

TEST_F(PlanEditingTest, OpensAnUnfinishedPlanWithWhatIsStillToBeMended) {
    Json document = testsupport::examplePlanJson();
    // nlohmann makes an object of a braced list only when each element is itself a pair that
    // starts with a text; two plain texts become a list.
    document["leagues"][0]["teams"] = {"FC Nord", "SV Süd"};
    document["leagues"][0].erase("numbers");
    document["leagues"][1]["table"] = "noch-nicht-da.par";
    const EditablePlan opened = LoadPlanForEditing(writeText(document.dump()));
    ASSERT_TRUE(opened.opened());
    EXPECT_EQ(opened.plan.leagues[0].teams.size(), 2u);
    ASSERT_FALSE(opened.planProblems.empty());
    EXPECT_EQ(opened.planProblems.front().message,
              "Staffel 1: 2 Mannschaften; eine Staffel hat 3 bis 16 Mannschaften.");
    // The table that is not there yet is the editor's to find, when it reads the tables.
    const std::vector<PlanProblem> all = PlanProblems(opened.plan, folder.path());
    ASSERT_EQ(all.size(), opened.planProblems.size() + 1);
    // rfind from position 0 asks whether the message starts this way; the rest of it is not
    // compared.
    EXPECT_EQ(all.back().message.rfind("Staffel 2: Die Datei ", 0), 0u) << all.back().message;
}

// A wish whose teams are still to be chosen is saved as it is and opened again as work in
// progress: listed as a problem, and still without teams.
TEST_F(PlanEditingTest, KeepsAWishWithoutTeamsAsAProblem) {
    SeasonPlan plan = LoadPlanForEditing(writeText(testsupport::examplePlanJson().dump())).plan;
    plan.wishes.clear();
    // One wish of each kind in the order of `kWishKinds`; the messages below rely on "venue"
    // coming first and "home" second.
    for (const WishKind kind : kWishKinds)
        plan.wishes.push_back(BlankWish(plan, kind));
    for (const Wish& wish : plan.wishes)
        EXPECT_TRUE(wish.teams.empty()) << WishKindName(wish.kind);
    const std::string path = folder.file("unfertig.saison");
    ASSERT_TRUE(SavePlan(path, plan).ok);
    const EditablePlan opened = LoadPlanForEditing(path);
    ASSERT_TRUE(opened.opened()) << opened.fileProblems.front().message;
    EXPECT_EQ(opened.plan.wishes, plan.wishes);
    // As many problems as wishes: a kind that passed without teams would leave the list one short.
    ASSERT_EQ(opened.planProblems.size(), plan.wishes.size());
    EXPECT_EQ(opened.planProblems[0].message,
              "Wunsch 1: Ein Wunsch der Art \"venue\" nennt mindestens zwei Mannschaften.");
    EXPECT_EQ(opened.planProblems[1].message,
              "Wunsch 2: Ein Wunsch der Art \"home\" nennt genau eine Mannschaft.");
    // Singular for a kind that takes one team, plural for one that takes several.
    EXPECT_EQ(WishText(plan.wishes[1]), "nennt noch keine Mannschaft");
    EXPECT_EQ(WishText(plan.wishes[0]), "nennt noch keine Mannschaften");
}

TEST_F(PlanEditingTest, OpensASoundPlanWithoutProblems) {
    const EditablePlan opened =
        LoadPlanForEditing(writeText(testsupport::examplePlanJson().dump()));
    // The unaltered example is sound, so the problems in the other tests come from what they
    // alter.
    EXPECT_TRUE(opened.opened());
    EXPECT_TRUE(opened.planProblems.empty());
    EXPECT_EQ(opened.plan.leagues.size(), 2u);
}

} // namespace
} // namespace paarung
