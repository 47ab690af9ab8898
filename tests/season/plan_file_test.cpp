#include "season/plan_file.h"

#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "season/example_plan.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::examplePlanJson;
using testsupport::TempFolder;

class PlanFileTest : public ::testing::Test {
protected:
    std::string writePlan(const Json& document, const std::string& name = "kreis.saison") {
        return testsupport::writePlanFile(folder, document, name);
    }

    // The built-in tables with the numbers of the 4-team class renamed 1->2->3->4->1, a
    // valid table that differs from the original.
    static TPaarungMatrix renamedTables() {
        TPaarungMatrix matrix = OriginalTables;
        const TeamClass& tc = teamClass(1);
        for (std::size_t i = tc.offset; i < tc.offset + tc.tableSize(); ++i)
            matrix[i] = std::uint8_t(matrix[i] % 4 + 1);
        return matrix;
    }

    TempFolder folder;
};

TEST_F(PlanFileTest, ResolvesTablesRelativeToThePlanFile) {
    std::filesystem::create_directory(folder.path() / "tabellen");
    ASSERT_TRUE(WriteMatrixFile(folder.file("tabellen/Kreis.Par"), renamedTables()).ok);
    Json document = examplePlanJson();
    document["leagues"][1]["table"] = "../tabellen/Kreis.Par";
    std::filesystem::create_directory(folder.path() / "plaene");
    const LoadedPlan loaded = LoadPlan(writePlan(document, "plaene/kreis.saison"));
    ASSERT_TRUE(loaded.loaded()) << ProblemsText(loaded.problems);
    ASSERT_EQ(loaded.tables.size(), 2u);
    EXPECT_EQ(loaded.tables[0], OriginalTables);
    EXPECT_EQ(loaded.tables[1], renamedTables());
}

// Names are UTF-8 on every system; Windows would read a plain std::string as ANSI.
TEST_F(PlanFileTest, FindsPlanAndTablesWithUmlautsInTheirNames) {
    std::filesystem::create_directory(folder.path() / u8"Tabellen für Süd");
    ASSERT_TRUE(
        WriteMatrixFile(folder.file("Tabellen für Süd/Kreis Ölbronn.Par"), renamedTables()).ok);
    Json document = examplePlanJson();
    document["leagues"][1]["table"] = "../Tabellen für Süd/Kreis Ölbronn.Par";
    std::filesystem::create_directory(folder.path() / u8"Pläne");
    const LoadedPlan loaded = LoadPlan(writePlan(document, "Pläne/Saison Größe.saison"));
    ASSERT_TRUE(loaded.loaded()) << ProblemsText(loaded.problems);
    EXPECT_EQ(loaded.tables[1], renamedTables());
}

TEST_F(PlanFileTest, RefusesMissingAndInvalidTablesWithTheOtherProblems) {
    TPaarungMatrix broken = OriginalTables;
    broken[teamClass(1).offset] = 2; // day 1 now pairs 2-3 and 4-2
    ASSERT_TRUE(WriteMatrixFile(folder.file("kaputt.par"), broken).ok);
    Json document = examplePlanJson();
    document["leagues"][0]["table"] = "fehlt.par";
    document["leagues"][1]["table"] = "kaputt.par";
    document["wishes"][3]["team"] = "Niemand";
    const LoadedPlan loaded = LoadPlan(writePlan(document));
    EXPECT_FALSE(loaded.loaded());
    EXPECT_EQ(ProblemsText(loaded.problems),
              "Wunsch 4: Mannschaft \"Niemand\" gibt es nicht\n"
              "Staffel 1: Die Datei " +
                  folder.file("fehlt.par") +
                  " konnte nicht geöffnet werden: Datei nicht gefunden.\n"
                  "Staffel 2: Die Tabelle für 4 Teams in kaputt.par ist kein gültiges "
                  "Rundenturnier.\n");
    // Only the file that cannot be read is marked so, for a window to say how to choose it.
    const PlanTables tables = ResolvePlanTables(loaded.plan, folder.path());
    EXPECT_EQ(tables.unreadable, std::vector<std::size_t>{0});
    EXPECT_EQ(tables.problems.size(), 2u);
}

// A plan is read like a pairing file: only a regular file, whose cause of failure is named;
// a FIFO would otherwise block the reader for ever.
TEST_F(PlanFileTest, NamesAFileThatCannotBeReadWithTheCause) {
    const std::string missing = folder.file("fehlt.saison");
    const std::string aFolder = folder.path().string();
    EXPECT_EQ(ProblemsText(LoadPlan(missing).problems),
              "Die Datei " + missing + " konnte nicht geöffnet werden: Datei nicht gefunden.\n");
    EXPECT_EQ(ProblemsText(LoadPlan(aFolder).problems),
              "Die Datei " + aFolder + " konnte nicht geöffnet werden: Das ist ein Ordner.\n");
#ifndef _WIN32
    const std::string fifo = folder.file("rohr.saison");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ProblemsText(LoadPlan(fifo).problems),
              "Die Datei " + fifo + " konnte nicht geöffnet werden: Dateizugriff verweigert.\n");
#endif
}

// FC Nord and SC Ost of Kreisliga A share a soft ground; FC Nord – SV Süd and SC Ost –
// TuS West are games of day 1, on 22.08.2027.
TEST_F(PlanFileTest, JudgesTheChangesOfGamesAgainstTheFixtures) {
    Json document = examplePlanJson();
    document["leagues"][0]["teams"][0] = {{"name", "FC Nord"}, {"ground", "Waldstadion"}};
    document["leagues"][0]["teams"][3] = {{"name", "SC Ost"}, {"ground", "Waldstadion"}};
    document["grounds"] = Json::array({{{"name", "Waldstadion"}, {"capacity", 1}, {"weight", 3}}});
    const auto moveTo = [](const char* home, const char* away, const char* date) {
        return Json{{"league", "Kreisliga A"}, {"home", home}, {"away", away}, {"date", date}};
    };
    // Both home games on one new date: the soft ground warns, and the plan loads.
    document["changes"] = Json::array(
        {moveTo("FC Nord", "SV Süd", "2027-10-13"), moveTo("SC Ost", "TuS West", "2027-10-13")});
    const LoadedPlan crowded = LoadPlan(writePlan(document));
    ASSERT_TRUE(crowded.loaded()) << ProblemsText(crowded.problems);
    EXPECT_EQ(crowded.warnings,
              (std::vector<std::string>{
                  "Änderung 1: Kreisliga A: FC Nord – SV Süd: Auf dem Platz \"Waldstadion\" sind "
                  "am 13.10.2027 2 Heimspiele, Kapazität 1.",
                  "Änderung 2: Kreisliga A: SC Ost – TuS West: Auf dem Platz \"Waldstadion\" sind "
                  "am 13.10.2027 2 Heimspiele, Kapazität 1."}));

    // A game that the fixtures do not have refuses the plan.
    document["changes"][1] = moveTo("TuS West", "SC Ost", "2027-10-20");
    const LoadedPlan refused = LoadPlan(writePlan(document));
    EXPECT_FALSE(refused.loaded());
    EXPECT_EQ(ProblemsText(refused.problems),
              "Änderung 2: Kreisliga A: TuS West – SC Ost ist kein Spiel des Spielplans.\n");
    EXPECT_EQ(refused.warnings, std::vector<std::string>());

    // A plan faulty elsewhere is not judged against fixtures that may be wrong.
    document["wishes"][3]["team"] = "Niemand";
    EXPECT_EQ(ProblemsText(LoadPlan(writePlan(document)).problems),
              "Wunsch 4: Mannschaft \"Niemand\" gibt es nicht\n");
}

TEST_F(PlanFileTest, SavedPlanLoadsBackEqual) {
    LoadedPlan loaded = LoadPlan(writePlan(examplePlanJson()));
    ASSERT_TRUE(loaded.loaded()) << ProblemsText(loaded.problems);
    loaded.plan.leagues[1].teams[0].number = 3;
    const std::string copy = folder.file("kopie.saison");
    const Outcome saved = SavePlan(copy, loaded.plan);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, kSavedMessage);
    const LoadedPlan again = LoadPlan(copy);
    ASSERT_TRUE(again.loaded()) << ProblemsText(again.problems);
    EXPECT_EQ(again.plan, loaded.plan);
}

TEST_F(PlanFileTest, FailedSaveKeepsTheFileThatWasThere) {
    const std::string path = writePlan(examplePlanJson());
    const std::vector<std::uint8_t> before = testsupport::readBytes(path);
    LoadedPlan loaded = LoadPlan(path);
    ASSERT_TRUE(loaded.loaded());
    const Outcome saved = SavePlan(folder.file("fehlt/neu.saison"), loaded.plan);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.starts_with("Die Datei " + folder.file("fehlt/neu.saison") +
                                          " konnte nicht gespeichert werden: "))
        << saved.message;
    EXPECT_EQ(testsupport::readBytes(path), before);
}

// What is saved must load again: a plan beyond the size that loading takes is not written.
TEST_F(PlanFileTest, RefusesToSaveAPlanTooLargeToLoadAgain) {
    LoadedPlan loaded = LoadPlan(writePlan(examplePlanJson()));
    ASSERT_TRUE(loaded.loaded()) << ProblemsText(loaded.problems);
    loaded.plan.extra.push_back({"x", "\"" + std::string(std::size_t(16) << 20, 'a') + "\""});
    const std::string path = folder.file("gross.saison");
    const Outcome saved = SavePlan(path, loaded.plan);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "Die Datei " + path +
                                 " wurde nicht gespeichert: Der Saisonplan wäre größer als 16 MB "
                                 "und ließe sich nicht mehr laden.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace paarung
