// `paarung assign` and `paarung verify` through RunPaarung, on plans written to a folder.

#include "cli/commands.h"

#include "pairing/original_tables.h"
#include "season/example_plan.h"
#include "season/plan_file.h"
#include "season/plan_json.h"
#include "season/random_plans.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::readBytes;
using testsupport::writeBytes;

// Holds what one run leaves behind: the exit code and the full text of both streams, so a test can
// check that a message went to the right stream and that the other stayed empty.
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Writes plans to a folder and runs the command line in-process. GoogleTest builds a new fixture
// object for each test, so no test shares its folder member with another.
class SeasonCommandsTest : public ::testing::Test {
protected:
    // Returns the path to pass on the command line. With the default name, two calls in one test
    // aim at the same file, so a run must be finished before the next plan is written.
    std::string writePlan(const Json& document, const std::string& name = "kreis.saison") {
        return testsupport::writePlanFile(folder, document, name);
    }

    // RunPaarung takes its streams as parameters, so no process is started and nothing has to be
    // redirected. Tests must use the returned strings, because the streams end with this call.
    static CommandRun run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunPaarung(args, out, err);
        return {code, out.str(), err.str()};
    }

    // The example without its soft wish, so that every wish can be met.
    static Json allMetPlan() {
        Json document = testsupport::examplePlanJson();
        // Index 1 is the wish that reports call "Wunsch 2", the one with weight 5. Wishes without
        // an id are named by their place, so the later ones move up by one: the former "Wunsch 3"
        // is now second.
        document["wishes"].erase(1);
        return document;
    }

    // The example with SC Ost fixed on 2: no number is left for TuS West.
    static Json clashingPlan() {
        Json document = testsupport::examplePlanJson();
        // On matchday 1 number 1 is at home to 3, and 4 to 2. FC Nord at home to SV Süd therefore
        // needs 1 and 3, or 4 and 2. With SC Ost on 2 just 1 and 3 remain, so TuS West would get
        // 4, but its wish allows 1 or 2. The new wish has an id and is reported by it.
        document["wishes"].push_back(
            {{"id", "Ost auf 2"}, {"kind", "fixed"}, {"team", "SC Ost"}, {"number", 2}});
        return document;
    }

    // Declared in the fixture so that the files exist for the whole test body, including the reads
    // after a run.
    testsupport::TempFolder folder;
};

// The must-wishes leave Kreisliga A no choice. FC Nord and SV Süd need 1 and 3, or 4 and 2. SV Süd
// on 2 would put SV Süd II on 2 as well, which Eintracht holds. So SV Süd gets 3, TuS West 2 and
// SC Ost 4. Number 3 plays AAH, at home on the third matchday, which breaks the wish of weight 5:
// cost 5 cannot be avoided.
TEST_F(SeasonCommandsTest, AssignShowsNumbersPatternsWishesCostAndFreedom) {
    const CommandRun result = run({"assign", writePlan(testsupport::examplePlanJson())});
    EXPECT_EQ(result.code, kExitFindings); // a soft wish stays broken
    EXPECT_EQ(result.err, "");
    // The whole report is compared, blanks included. Columns are padded by characters, not by
    // UTF-8 bytes: "SV Süd" has 6 characters and gets 5 blanks, "FC Nord" has 7 and gets 4. In the
    // patterns a "-" is the free matchday, and the mirrored second half swaps home and away: "H-H"
    // is followed by "A-A".
    EXPECT_EQ(result.out,
              "Saison: Kreis Nord 2027/28\n"
              "\n"
              "Kreisliga A (4 Mannschaften, einfach)\n"
              "  FC Nord    1  HAH\n"
              "  SV Süd     3  AAH\n"
              "  TuS West   2  AHA\n"
              "  SC Ost     4  HHA\n"
              "\n"
              "Kreisliga B (3 Mannschaften, gespiegelt, spielfrei: 4)\n"
              "  FC Nord II   1  H-HA-A\n"
              "  SV Süd II    3  AA-HH-\n"
              "  Eintracht    2  -HA-AH\n"
              "\n"
              "Wünsche:\n"
              "  erfüllt   Platz Nord: FC Nord und FC Nord II nie am selben Termin zu Hause "
              "(gemeinsamer Platz) (Muss)\n"
              "  verletzt  Wunsch 2: SV Süd nicht zu Hause am 05.09.2027 (Gewicht 5)\n"
              "  erfüllt   Wunsch 3: FC Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause "
              "(Muss)\n"
              "  erfüllt   Wunsch 4: TuS West bekommt die Schlüsselzahl 1 oder 2 (Muss)\n"
              "  erfüllt   Wunsch 5: SV Süd und SV Süd II bekommen dieselbe Schlüsselzahl "
              "(Muss)\n"
              "  erfüllt   Wunsch 6: Eintracht bekommt die Schlüsselzahl 2 (Muss)\n"
              "\n"
              "Kosten: 5 (1 weicher Wunsch verletzt); besser geht es nicht.\n"
              "Optimale Zuordnungen: 1\n");
}

// Runs one plan that can be solved and one that cannot, because the same keys must be present in
// both with values that a reader can tell apart: empty object, empty array, 0 or null.
TEST_F(SeasonCommandsTest, AssignPrintsOneJsonObject) {
    const CommandRun solved = run({"assign", writePlan(testsupport::examplePlanJson()), "--json"});
    EXPECT_EQ(solved.code, kExitFindings);
    // Parsing the whole output also checks that nothing else was printed: the parser throws on
    // text before or after the object.
    const Json object = Json::parse(solved.out);
    EXPECT_EQ(object["feasible"], true);
    EXPECT_EQ(object["cost"], 5);
    EXPECT_EQ(object["numbers"]["Kreisliga B"]["SV Süd II"], 3);
    // A wish appears under the name that the text report uses, its id or its place, and without
    // its description.
    EXPECT_EQ(object["violated"], Json::array({"Wunsch 2"}));
    EXPECT_EQ(object["conflict"], Json::array());
    EXPECT_EQ(object["count"], 1);
    EXPECT_EQ(object["count_is_lower_bound"], false);
    EXPECT_EQ(object["proven"], true);
    // Once the optimum is proven, the bound and the cost meet: both are 5.
    EXPECT_EQ(object["lower_bound"], 5);
    EXPECT_EQ(object["timed_out"], false);

    // Here the option stands before the plan, in the first run after it; both orders must be read
    // alike.
    const CommandRun clash = run({"assign", "--json", writePlan(clashingPlan())});
    EXPECT_EQ(clash.code, kExitFindings);
    const Json failed = Json::parse(clash.out);
    EXPECT_EQ(failed["feasible"], false);
    // The league names are missing too: an unsolved plan gives an empty object, not leagues with
    // empty numbers.
    EXPECT_EQ(failed["numbers"], Json::object());
    // The order is that of the wishes in the plan. "Ost auf 2" was appended as the seventh wish,
    // so it comes last.
    EXPECT_EQ(failed["conflict"], Json::array({"Wunsch 3", "Wunsch 4", "Ost auf 2"}));
    EXPECT_EQ(failed["conflict_is_smallest"], true);
    EXPECT_EQ(failed["correction"], Json::array({"Wunsch 3"}));
    EXPECT_EQ(failed["correction_is_fewest"], true);
    // 0 is a known result, that no assignment exists. An unknown count is null, as the test with a
    // limit shows.
    EXPECT_EQ(failed["count"], 0);
    EXPECT_EQ(failed["proven"], true); // that the must-wishes clash
    // Without an assignment there is no cost that a bound could refer to, hence null and not 0.
    EXPECT_EQ(failed["lower_bound"], nullptr);
    EXPECT_EQ(failed["timed_out"], false);
}

// Three leagues tied by many weighted wishes: the first assignment comes within milliseconds,
// the proof of the optimum takes seconds. After the limit the best found is written.
TEST_F(SeasonCommandsTest, AssignTakesTheBestFoundWhenTheLimitComes) {
    // The fixed seed gives the same plan on each run. The test needs a plan whose first assignment
    // is found well within 200 ms while the proof is not finished by then, so another seed or a
    // change to the generator must be checked against both conditions.
    std::mt19937 random(58);
    const std::string plan = folder.file("bezirk.saison");
    // An assertion, not an expectation, because both runs below read this file.
    ASSERT_TRUE(SavePlan(plan, testsupport::randomWeightedDistrictPlan(random)).ok);

    // The limit is written with a decimal comma here and with a point further down; both mean 200
    // ms.
    const CommandRun text = run({"assign", plan, "--limit", "0,2"});
    EXPECT_EQ(text.code, kExitFindings);
    // How far the search gets in 200 ms depends on the machine, so cost, number of broken wishes
    // and bound are matched as digits. The fixed words still show that the report claims no
    // optimum and gives no count.
    EXPECT_TRUE(std::regex_search(
        text.out, std::regex("\\nKosten: [0-9]+ \\([0-9]+ weiche Wünsche verletzt\\); nicht als "
                             "optimal bewiesen \\(untere Schranke [0-9]+\\), die Suche endete "
                             "nach 200 ms \\(--limit\\)\\.\\nOptimale Zuordnungen: unbekannt\\n$")))
        << text.out;

    const std::string out = folder.file("mit-zahlen.saison");
    // This is a second search and may stop at another assignment than the first, so its cost is
    // never compared with the text above. The file it writes is the one that verify reads below.
    const CommandRun json = run({"assign", plan, "--json", "--limit=0.2", "-o", out});
    EXPECT_EQ(json.code, kExitFindings);
    const Json object = Json::parse(json.out);
    EXPECT_EQ(object["feasible"], true);
    EXPECT_EQ(object["proven"], false);
    // That the limit ended the search shows in "proven", which is false; "timed_out" stays false
    // in this case.
    EXPECT_EQ(object["timed_out"], false);
    // The bound must be strictly below the cost, since a bound equal to the cost would be the
    // proof itself.
    EXPECT_LT(object["lower_bound"].get<int>(), object["cost"].get<int>());
    EXPECT_EQ(object["count"], nullptr);
    // A result that is not proven optimal is still written in full, so the file must load and have
    // a number for each team; 0 counts as no number.
    const LoadedPlan written = LoadPlan(out);
    ASSERT_TRUE(written.loaded()) << ProblemsText(written.problems);
    for (const League& league : written.plan.leagues)
        for (const PlanTeam& team : league.teams)
            EXPECT_NE(team.number, 0) << team.name;
    // verify counts what assign said it costs, and finds no must-wish broken.
    const CommandRun verified = run({"verify", out});
    // The text is cut off before the number of soft wishes, which varies from run to run; the zero
    // for the must-wishes does not.
    EXPECT_NE(verified.out.find("Ergebnis: 0 Muss-Wünsche und "), std::string::npos)
        << verified.out;
    // The weight that verify adds up from the written file must equal the cost that assign
    // reported for the same assignment. This ties the two calculations together.
    EXPECT_NE(verified.out.find("(Gewicht " + std::to_string(object["cost"].get<int>()) + ")"),
              std::string::npos)
        << verified.out;
}

// Even with no assignment the report on standard output is complete; just the notice that nothing
// was saved goes to standard error.
TEST_F(SeasonCommandsTest, AssignExplainsAClashAndWritesNothing) {
    const std::string out = folder.file("aus.saison");
    const CommandRun result = run({"assign", writePlan(clashingPlan()), "-o", out});
    EXPECT_EQ(result.code, kExitFindings);
    // The message has two parts: the wishes that contradict each other, each with its description,
    // and then a smallest set that is enough to make soft. Here these are three wishes and one
    // wish.
    EXPECT_EQ(result.out,
              "Saison: Kreis Nord 2027/28\n"
              "\n"
              "Diese 3 Muss-Wünsche widersprechen sich: Wunsch 3 (FC Nord gegen SV Süd an "
              "Spieltag 1, FC Nord zu Hause), Wunsch 4 (TuS West bekommt die Schlüsselzahl 1 "
              "oder 2) und Ost auf 2 (SC Ost bekommt die Schlüsselzahl 2). Ohne einen "
              "beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder streichen Sie "
              "einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).\n"
              "Wenn dieser Wunsch weich wird, lassen sich alle übrigen erfüllen: Wunsch 3 (FC "
              "Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause).\n");
    EXPECT_EQ(result.err, "Nichts gespeichert: Keine Zuordnung erfüllt alle Muss-Wünsche.\n");
    // The output must not exist at all: an empty or partly written file could be taken for a plan.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(SeasonCommandsTest, AssignWritesTheNumbersThatVerifyThenAccepts) {
    Json document = allMetPlan();
    // Kreisliga B has no numbers in the example. With those of Kreisliga A removed as well, each
    // number found in the output must come from this run.
    document["leagues"][0].erase("numbers");
    const std::string plan = writePlan(document);
    const std::string out = folder.file("mit-zahlen.saison");
    // The long form --output is used here and -o further down, just as --los appears with a blank
    // and with "=".
    const CommandRun assigned = run({"assign", plan, "--los", "2027", "--output", out});
    EXPECT_EQ(assigned.code, kExitOk) << assigned.out << assigned.err;
    EXPECT_NE(assigned.out.find("Alle Wünsche sind erfüllt.\n"), std::string::npos);
    EXPECT_NE(assigned.out.find("Auslosung mit Startwert 2027: gleichverteilt unter allen "
                                "optimalen Zuordnungen.\n"),
              std::string::npos);
    const LoadedPlan written = LoadPlan(out);
    ASSERT_TRUE(written.loaded()) << ProblemsText(written.problems);
    for (const League& league : written.plan.leagues)
        for (const PlanTeam& team : league.teams)
            EXPECT_NE(team.number, 0) << team.name;

    // The round trip: verify knows nothing of the search and judges just the file, so its approval
    // confirms the numbers that were written.
    const CommandRun verified = run({"verify", out});
    EXPECT_EQ(verified.code, kExitOk) << verified.out;
    // The line must end right after the weight. With open wishes or teams without a number,
    // further counts would follow there.
    EXPECT_TRUE(verified.out.ends_with(
        "Ergebnis: 0 Muss-Wünsche und 0 weiche Wünsche verletzt (Gewicht 0).\n"))
        << verified.out;
    // The same seed draws the same numbers.
    const std::string again = folder.file("nochmal.saison");
    EXPECT_EQ(run({"assign", plan, "--los=2027", "-o", again}).code, kExitOk);
    // Compared byte by byte, so the layout of the file must be repeatable as well as the numbers.
    EXPECT_EQ(testsupport::readBytes(again), testsupport::readBytes(out));
}

// A wish that came late, in a plan whose clubs have their numbers: --keep changes only the
// numbers it must, names them, and gives them in --json; it does not go with a draw.
TEST_F(SeasonCommandsTest, AssignKeepChangesAndNamesTheFewestNumbers) {
    Json document = allMetPlan();
    // All wishes of the example are dropped, so that the single new one is the sole reason for a
    // number to change.
    document["wishes"] = Json::array();
    document["wishes"].push_back(
        {{"id", "Ost nicht 4"}, {"kind", "not-number"}, {"team", "SC Ost"}, {"numbers", {4}}});
    const std::string plan = writePlan(document);

    const CommandRun text = run({"assign", plan, "--keep"});
    EXPECT_EQ(text.code, kExitOk) << text.out << text.err;
    // Two is the least possible: four teams share the numbers 1 to 4, so when SC Ost gives up its
    // 4, another team must take it and give up its own.
    EXPECT_NE(text.out.find("2 bisherige Schlüsselzahlen ändern sich: "), std::string::npos)
        << text.out;
    // The text stops after "jetzt " because several new numbers are equally good and the test does
    // not prescribe one.
    EXPECT_NE(text.out.find("SC Ost (Kreisliga A): bisher 4, jetzt "), std::string::npos)
        << text.out;
    // Its count is of the optimal assignments with as few changes, not of all optimal ones.
    EXPECT_NE(text.out.find("\nOptimale Zuordnungen mit so wenigen Änderungen: "),
              std::string::npos)
        << text.out;

    // The same plan is solved with and without --keep, to show that keeping numbers reduces
    // changes without raising the cost.
    const CommandRun kept = run({"assign", plan, "--keep", "--json"});
    const CommandRun plain = run({"assign", plan, "--json"});
    const Json keptJson = Json::parse(kept.out);
    const Json plainJson = Json::parse(plain.out);
    ASSERT_TRUE(keptJson["changed"].is_array()) << kept.out;
    // Without --keep the key is absent, not an empty list, so a reader can tell "not asked for"
    // from "nothing changed".
    EXPECT_FALSE(plainJson.contains("changed"));
    std::size_t plainChanges = 0;
    for (const Json& league : document["leagues"]) {
        // Kreisliga B has no "numbers" in the plan; the empty default skips it. A team's first
        // number is thus not counted as a change, which is also how "changed" must count to arrive
        // at 2.
        const Json numbers = league.value("numbers", Json::object());
        for (const auto& [team, number] : numbers.items())
            plainChanges += plainJson.at("numbers").at(league.at("name").get<std::string>()).at(
                                team) != number;
    }
    // At most, not fewer: the plain run may by chance hit on an assignment with just as few
    // changes.
    EXPECT_LE(keptJson["changed"].size(), plainChanges);
    EXPECT_EQ(keptJson["changed"].size(), 2u); // SC Ost and the team that takes its 4
    // Keeping numbers ranks below the wishes: it chooses among the optimal assignments and must
    // not buy fewer changes with a higher cost.
    EXPECT_EQ(keptJson["cost"], plainJson["cost"]);
    bool ost = false;
    for (const Json& change : keptJson["changed"]) {
        const std::string league = change["league"];
        const std::string team = change["team"];
        // "to" must be the number given in "numbers", and the next check rules out entries that
        // list a team whose number stayed the same.
        EXPECT_EQ(change["to"], keptJson["numbers"][league][team]);
        EXPECT_NE(change["from"], change["to"]);
        ost = ost || (team == "SC Ost" && change["from"] == 4);
    }
    EXPECT_TRUE(ost) << kept.out;

    // A draw picks evenly among the optimal assignments, while --keep prefers some of them, so the
    // pair is refused as a usage error.
    const CommandRun drawn = run({"assign", plan, "--keep", "--los", "7"});
    EXPECT_EQ(drawn.code, kExitUsage);
    EXPECT_NE(drawn.err.find("--keep und --los schließen einander aus"), std::string::npos);
}

// A season under way whose must-wishes swap the numbers of A and B: their game, called off
// and put back, then has home and away the other way round. Looking writes and says nothing;
// -o leaves both of its changes out of the plan it writes, says so once on standard error,
// and keeps the change of C – D, whose numbers stay.
TEST_F(SeasonCommandsTest, AssignDropsTheChangesOfGamesThatTheNewNumbersTurnRound) {
    // The two wishes put A on 2 and B on 1, the reverse of the plan's own numbers. Under "einfach"
    // the teams meet once, so the swap turns their game round and "A at home to B" no longer
    // exists. The first and third change refer to that game, the second to C – D.
    const std::string plan = writePlan(Json::parse(R"({
  "format": 1,
  "name": "Kreis Süd 2027/28",
  "leagues": [{"name": "Kreisliga C", "table": "original", "teams": ["A", "B", "C", "D"],
               "scheme": "einfach", "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
               "numbers": {"A": 1, "B": 2, "C": 3, "D": 4}}],
  "wishes": [{"kind": "fixed", "team": "A", "number": 2},
             {"kind": "fixed", "team": "B", "number": 1}],
  "changes": [{"league": "Kreisliga C", "home": "A", "away": "B", "cancelled": true},
              {"league": "Kreisliga C", "home": "C", "away": "D", "cancelled": true},
              {"league": "Kreisliga C", "home": "A", "away": "B", "restored": true}]
})"));
    // Without -o no plan is written and so no change is lost; a notice here would report something
    // that did not happen.
    const CommandRun looked = run({"assign", plan});
    EXPECT_EQ(looked.code, kExitOk) << looked.out << looked.err;
    EXPECT_EQ(looked.err, "");

    const std::string out = folder.file("neu.saison");
    const CommandRun assigned = run({"assign", plan, "-o", out});
    EXPECT_EQ(assigned.code, kExitOk) << assigned.out << assigned.err;
    // The comparison is exact, so one line must do for the two dropped changes of the same game.
    EXPECT_EQ(assigned.err, "Die Änderung des Spiels Kreisliga C: A – B entfällt.\n");
    const LoadedPlan written = LoadPlan(out);
    ASSERT_TRUE(written.loaded()) << ProblemsText(written.problems);
    // Confirms that A really moved from 1 to 2; otherwise the missing changes would prove nothing.
    EXPECT_EQ(written.plan.leagues[0].teams[0].number, 2);
    // Must hold before the entry is read by index below.
    ASSERT_EQ(written.plan.changes.size(), 1u);
    EXPECT_EQ(written.plan.changes[0].home, "C");
    EXPECT_EQ(written.plan.changes[0].away, "D");
}

// verify judges the numbers as they stand and fills in none: a wish about a team without a number
// is neither met nor broken, but open.
TEST_F(SeasonCommandsTest, VerifyListsBrokenAndOpenWishes) {
    // The example's own numbers: SV Süd on 3 is at home on 2027-09-05; Kreisliga B has none,
    // which leaves the three wishes that name its teams open.
    const CommandRun result = run({"verify", writePlan(testsupport::examplePlanJson())});
    EXPECT_EQ(result.code, kExitFindings);
    // A dash takes the place of the number, so the column stays aligned.
    EXPECT_NE(result.out.find("  FC Nord II   –  (keine Schlüsselzahl)\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  verletzt  Wunsch 2: SV Süd nicht zu Hause am 05.09.2027 "
                              "(Gewicht 5)\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("  offen     Platz Nord: "), std::string::npos);
    EXPECT_NE(result.out.find("  erfüllt   Wunsch 3: "), std::string::npos);
    // Open are "Platz Nord", "Wunsch 5" and "Wunsch 6", which name FC Nord II, SV Süd II and
    // Eintracht. Those are also the three teams without a number. Open wishes add nothing to the
    // weight, which stays at 5.
    EXPECT_TRUE(result.out.ends_with("Ergebnis: 0 Muss-Wünsche und 1 weicher Wunsch verletzt "
                                     "(Gewicht 5), 3 Wünsche offen, 3 Mannschaften ohne "
                                     "Schlüsselzahl.\n"))
        << result.out;
}

TEST_F(SeasonCommandsTest, RefusesAPlanWithEveryProblem) {
    Json document = testsupport::examplePlanJson();
    // Indexes count from 0 but messages from 1: wish 3 is reported as "Wunsch 4", league 1 as
    // "Staffel 2".
    document["wishes"][3]["team"] = "TuS Weest";
    document["leagues"][1]["scheme"] = "doppelt";
    const std::string plan = writePlan(document);
    // Both commands must refuse the plan in the same words. Both problems are listed in one go,
    // leagues before wishes, so a user can correct them together.
    for (const char* command : {"assign", "verify"}) {
        const CommandRun result = run({command, plan});
        EXPECT_EQ(result.code, kExitUsage);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "Der Saisonplan " + plan +
                      " kann nicht geladen werden:\n"
                      "Staffel 2: Die Spielordnung \"doppelt\" gibt es nicht; es gibt einfach, "
                      "gespiegelt, umgekehrt und englisch.\n"
                      "Wunsch 4: Mannschaft \"TuS Weest\" gibt es nicht\n");
    }
}

// A team written decomposed (u and a combining diaeresis) in its league is the "SV Süd" that
// the wishes name composed; verify shows it composed.
TEST_F(SeasonCommandsTest, ANameInAnotherUnicodeFormIsTheSameTeam) {
    Json document = testsupport::examplePlanJson();
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow:
    // "\x88d" would be read as one escape. Just the list of teams gets this spelling; the numbers
    // and wishes keep the composed one and must still find the team.
    document["leagues"][0]["teams"][1] = "SV Su\xCC\x88"
                                         "d";
    const CommandRun result = run({"verify", writePlan(document)});
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("SV Süd"), std::string::npos) << result.out;
    // The decomposed spelling must appear nowhere, neither in the table nor in the descriptions of
    // the wishes.
    EXPECT_EQ(result.out.find("Su\xCC\x88"
                              "d"),
              std::string::npos)
        << result.out;
}

// A line break in a name would break the report's table: the plan is refused, and the
// message shows the character instead of breaking its own line.
TEST_F(SeasonCommandsTest, RefusesANameWithALineBreakWithoutWritingIt) {
    Json document = testsupport::examplePlanJson();
    document["leagues"][1]["teams"][2] = "Eintracht\nNord";
    // The wish is renamed along with the team. Otherwise it would name an unknown team, and a
    // second problem would join the one tested here.
    document["wishes"][5]["team"] = "Eintracht\nNord";
    const std::string plan = writePlan(document);
    const CommandRun result = run({"verify", plan});
    EXPECT_EQ(result.code, kExitUsage);
    EXPECT_EQ(result.err, "Der Saisonplan " + plan +
                              " kann nicht geladen werden:\n"
                              "Staffel 2, Mannschaft 3: Der Name \"Eintracht<U+000A>Nord\" "
                              "enthält ein Steuerzeichen (U+000A).\n");
}

// An output that is one of the files read, under any of its names, would destroy it: the
// plan and every table it names. Only `assign -o` onto its own plan is meant (it writes the
// numbers into the plan). "@" stands for the folder of the plan.
struct OntoInputCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> args;
    std::string refused; // the name in the refusal; empty when the output is written
};

// GoogleTest finds this function through the namespace of the type. Without it, a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const OntoInputCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the existing fixture, which keeps writePlan, run and the folder available.
class OutputOntoInputTest : public SeasonCommandsTest,
                            public ::testing::WithParamInterface<OntoInputCase> {};

TEST_P(OutputOntoInputTest, IsRefusedExceptAssignOntoItsPlan) {
    const std::string table = folder.file("Kreis.Par");
    writeBytes(table, {OriginalTables.begin(), OriginalTables.end()});
    Json document = allMetPlan();
    // The plan names its table without a folder, while the file lies next to the plan: the path is
    // taken relative to the plan. The table thereby becomes a second input that must not be
    // overwritten.
    document["leagues"][1]["table"] = "Kreis.Par";
    const std::string plan = writePlan(document);
    // A hard link is a full second name of the same file, which a comparison of paths alone would
    // not notice. The plan must exist before it can be linked.
    std::filesystem::create_hard_link(plan, folder.file("zweiter.saison"));
    std::error_code noLink;
    // The target is relative and so resolved from the link's own folder. The overload with an
    // error code does not throw, because some systems do not let every user create symbolic links.
    std::filesystem::create_symlink("kreis.saison", folder.file("verweis.saison"), noLink);
    const auto inFolder = [&](std::string text) {
        // Replaces just the "@" and keeps the rest as written: "@/./kreis.saison" becomes the
        // folder followed by "/./kreis.saison", so the detour through the dot reaches the command.
        if (text.starts_with("@/"))
            text.replace(0, 1, folder.path().string());
        return text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // Skips just the cases that use the symbolic link; the others still run where none can be
        // made.
        if (noLink && arg.ends_with("verweis.saison"))
            GTEST_SKIP() << "no symbolic link here: " << noLink.message();
        args.push_back(inFolder(arg));
    }
    // Read before the run, so that a refusal can be shown to have left the plan as it was.
    const std::vector<std::uint8_t> planBefore = readBytes(plan);
    const CommandRun result = run(args);
    if (GetParam().refused.empty()) {
        EXPECT_EQ(result.code, kExitOk) << result.err;
        // Writing the plan onto itself must leave a file that still loads, not one emptied before
        // it was read.
        EXPECT_TRUE(LoadPlan(plan).loaded());
        return;
    }
    EXPECT_EQ(result.code, kExitUsage);
    // The message repeats the path as the user typed it, not the file it leads to, so the links
    // and the "./" appear unchanged.
    EXPECT_EQ(result.err, "paarung: Eingabe und Ausgabe sind dieselbe Datei (" +
                              inFolder(GetParam().refused) +
                              "). Es wurde nichts geschrieben.\nHilfe: paarung --help\n");
    // The exit code alone would not show that a file was opened for writing and emptied first, so
    // both inputs are compared byte by byte.
    EXPECT_EQ(readBytes(plan), planBefore);
    EXPECT_EQ(readBytes(table),
              std::vector<std::uint8_t>(OriginalTables.begin(), OriginalTables.end()));
}

// Covers the same name, a detour through ".", a symbolic link, a hard link and the table. In
// "AssignOntoASecondNameOfATable" the plan itself is read through its hard link, so its table must
// be found from there too. The two cases at the end have an empty refusal: there assign writes
// into its own plan, once directly and once through the link.
INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputOntoInputTest,
    ::testing::Values(
        OntoInputCase{"PublishOntoThePlan",
                      {"publish", "@/kreis.saison", "--format", "csv", "-o", "@/kreis.saison"},
                      "@/kreis.saison"},
        OntoInputCase{"PublishOntoThePlanThroughDot",
                      {"publish", "@/kreis.saison", "--format", "html", "-o", "@/./kreis.saison"},
                      "@/./kreis.saison"},
        OntoInputCase{"PublishOntoALinkToThePlan",
                      {"publish", "@/kreis.saison", "--format", "ics", "-o", "@/verweis.saison"},
                      "@/verweis.saison"},
        OntoInputCase{"PublishOntoASecondNameOfThePlan",
                      {"publish", "@/kreis.saison", "--format", "csv", "-o", "@/zweiter.saison"},
                      "@/zweiter.saison"},
        OntoInputCase{"PublishOntoATableOfThePlan",
                      {"publish", "@/kreis.saison", "--format", "csv", "-o", "@/Kreis.Par"},
                      "@/Kreis.Par"},
        OntoInputCase{"AssignOntoATableOfThePlan",
                      {"assign", "@/kreis.saison", "-o", "@/Kreis.Par"},
                      "@/Kreis.Par"},
        OntoInputCase{"AssignOntoASecondNameOfATable",
                      {"assign", "@/zweiter.saison", "-o", "@/./Kreis.Par"},
                      "@/./Kreis.Par"},
        OntoInputCase{
            "AssignOntoItsPlan", {"assign", "@/kreis.saison", "-o", "@/kreis.saison"}, ""},
        OntoInputCase{"AssignOntoALinkToItsPlan",
                      {"assign", "@/kreis.saison", "-o", "@/verweis.saison"},
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonCommandsTest, OutputThatIsAFolderIsNamedSo) {
    const std::string plan = writePlan(allMetPlan());
    // The first element names its type, from which the list takes the type of the others.
    // "originals" reads no plan, so the rule must hold apart from any comparison with inputs.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"assign", plan, "-o", folder.path().string()},
          {"publish", plan, "--format", "csv", "-o", folder.path().string()},
          {"originals", "-o", folder.path().string()}}) {
        const CommandRun result = run(args);
        // The command's name is added to the failure message, since the three runs share these
        // lines.
        EXPECT_EQ(result.code, kExitUsage) << args.front();
        EXPECT_EQ(result.err, "paarung: Die Ausgabe " + folder.path().string() +
                                  " ist ein Ordner. Es wurde nichts geschrieben.\nHilfe: "
                                  "paarung --help\n")
            << args.front();
    }
}

// "-o -" is standard output, as with every other command; the report then goes to standard
// error, so that standard output holds the plan alone.
TEST_F(SeasonCommandsTest, AssignOutputDashWritesThePlanToStandardOutput) {
    Json document = allMetPlan();
    // Takes away the numbers that the plan already has, so the check below cannot be met by
    // passing the input through.
    document["leagues"][0].erase("numbers");
    const CommandRun result = run({"assign", writePlan(document), "--los", "1", "-o", "-"});
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_NE(result.err.find("Alle Wünsche sind erfüllt.\n"), std::string::npos) << result.err;
    // Reads all of standard output as a plan; a single line of the report in it would make this
    // fail.
    const PlanReading written = ReadPlanJson(result.out);
    ASSERT_TRUE(written.sound()) << result.out;
    for (const League& league : written.plan.leagues)
        for (const PlanTeam& team : league.teams)
            EXPECT_NE(team.number, 0) << team.name;
    // The dash must not be taken as a file name, which would create a file "-" in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    // Just the part that differs: the test itself adds the "paarung: " in front and the line
    // pointing to the help.
    std::string error;
};

// Needs no folder: the plans named in the cases are not created by the test.
class SeasonUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Since "a.saison" is never written, the expected message also shows that the command line is
// checked before a plan is loaded; otherwise the complaint would be about the file.
TEST_P(SeasonUsageTest, RefusesTheCommandLine) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPaarung(GetParam().args, out, err), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "paarung: " + GetParam().error + "\nHilfe: paarung --help\n");
}

// The limits are tested just outside their range: 18446744073709551616 is one more than the
// largest seed, 10000000 one more than the largest limit, and 0,0004 seconds is less than the
// smallest, 0,001. Messages quote the value as typed, comma included. Options are given both with
// a blank and with "=", and an empty value counts as a missing one.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SeasonUsageTest,
    ::testing::Values(
        UsageCase{"NoPlan", {"assign"}, "assign verlangt genau einen Saisonplan."},
        UsageCase{"TwoPlans",
                  {"verify", "a.saison", "b.saison"},
                  "verify verlangt genau einen Saisonplan."},
        UsageCase{"SeedNotANumber",
                  {"assign", "a.saison", "--los", "zwei"},
                  "--los verlangt eine ganze Zahl von 0 bis 18446744073709551615, nicht "
                  "\"zwei\"."},
        UsageCase{"SeedTooLarge",
                  {"assign", "a.saison", "--los=18446744073709551616"},
                  "--los verlangt eine ganze Zahl von 0 bis 18446744073709551615, nicht "
                  "\"18446744073709551616\"."},
        UsageCase{
            "SeedMissing", {"assign", "a.saison", "--los"}, "--los verlangt einen Startwert."},
        UsageCase{"LimitNotANumber",
                  {"assign", "a.saison", "--limit", "zehn"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht "
                  "\"zehn\"."},
        UsageCase{"LimitZero",
                  {"assign", "a.saison", "--limit=0"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht \"0\"."},
        UsageCase{"LimitBelowAMillisecond",
                  {"assign", "a.saison", "--limit", "0,0004"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht "
                  "\"0,0004\"."},
        UsageCase{"LimitNegative",
                  {"assign", "a.saison", "--limit=-5"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht "
                  "\"-5\"."},
        UsageCase{"LimitTooLarge",
                  {"assign", "a.saison", "--limit", "10000000"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht "
                  "\"10000000\"."},
        UsageCase{"LimitWithoutDigitsAfterTheComma",
                  {"assign", "a.saison", "--limit", "1,"},
                  "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht "
                  "\"1,\"."},
        UsageCase{"LimitMissing",
                  {"assign", "a.saison", "--limit"},
                  "--limit verlangt eine Zahl von Sekunden."},
        UsageCase{"LimitTwice",
                  {"assign", "a.saison", "--limit", "1", "--limit", "2"},
                  "--limit ist doppelt angegeben."},
        UsageCase{"VerifyTakesNoLimit",
                  {"verify", "a.saison", "--limit", "1"},
                  "verify kennt die Option \"--limit\" nicht."},
        UsageCase{"OutputTwice",
                  {"assign", "a.saison", "-o", "b", "-o", "c"},
                  "Die Ausgabedatei ist doppelt angegeben."},
        UsageCase{"VerifyTakesNoSeed",
                  {"verify", "a.saison", "--los", "1"},
                  "verify kennt die Option \"--los\" nicht."},
        UsageCase{"UnknownOption",
                  {"assign", "a.saison", "--teams", "8"},
                  "assign kennt die Option \"--teams\" nicht."},
        // Every command reads its options alike: a flag takes no value, and a missing value
        // is named as what it must be.
        UsageCase{"JsonWithAValue", {"assign", "a.saison", "--json=ja"}, "--json hat keinen Wert."},
        UsageCase{"PublishOutputWithoutName",
                  {"publish", "a.saison", "--format", "csv", "-o"},
                  "-o verlangt einen Dateinamen."},
        UsageCase{"PublishOutputNameEmpty",
                  {"publish", "a.saison", "--format", "csv", "--output="},
                  "--output verlangt einen Dateinamen."},
        UsageCase{"PublishFormatWithoutValue",
                  {"publish", "a.saison", "-o", "-", "--format"},
                  "--format verlangt pdf, html, csv, ics oder website."},
        UsageCase{"PublishLeagueEmpty",
                  {"publish", "a.saison", "--format", "csv", "--league", "", "-o", "-"},
                  "--league verlangt den Namen einer Staffel."},
        UsageCase{"PublishTeamWithoutValue",
                  {"publish", "a.saison", "--format", "csv", "-o", "-", "--team"},
                  "--team verlangt den Namen einer Mannschaft."},
        UsageCase{"PublishTakesNoSeed",
                  {"publish", "a.saison", "--format", "csv", "--los", "1", "-o", "-"},
                  "publish kennt die Option \"--los\" nicht."}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers such as -1 are never options, for the season commands as for the others.
TEST(SeasonCommandLine, ANegativeNumberIsAFileName) {
    std::ostringstream out;
    std::ostringstream err;
    // An unknown option would give the same exit code, so it is the message below that shows "-1"
    // was taken as the plan's name.
    EXPECT_EQ(RunPaarung({"verify", "-1"}, out, err), kExitUsage);
    // Just the first line is compared; the reason that follows is left open.
    EXPECT_TRUE(err.str().starts_with("Der Saisonplan -1 kann nicht geladen werden:\n"))
        << err.str();
}

TEST(SeasonHelp, SeasonCommandsAnswerHelpWithTheHelpText) {
    // No plan is given, yet the exit code is kExitOk: --help comes before the check for exactly
    // one plan. Each command prints the help for all of them, so the same three lines are looked
    // for every time.
    for (const char* command : {"assign", "verify", "publish", "move"}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunPaarung({command, "--help"}, out, err), kExitOk);
        EXPECT_NE(out.str().find("  assign PLAN.saison [--los STARTWERT]"), std::string::npos);
        // The line break directly after the plan shows that the help lists no options for verify.
        EXPECT_NE(out.str().find("  verify PLAN.saison\n"), std::string::npos);
        EXPECT_NE(out.str().find("  move PLAN.saison --league NAME"), std::string::npos);
    }
}

// The help's own example writes the numbers into the plan it reads: the rule for -o says so.
TEST(SeasonHelp, OutputRuleAgreesWithTheAssignExample) {
    std::ostringstream out;
    std::ostringstream err;
    // If the help cannot be printed, the searches in its text below would be pointless.
    ASSERT_EQ(RunPaarung({"--help"}, out, err), kExitOk);
    const std::string help = out.str();
    EXPECT_NE(help.find("Beispiel: paarung assign kreis.saison --los 2027 -o kreis.saison"),
              std::string::npos);
    // Line breaks and indentation are part of the comparison, so rewrapping this paragraph of the
    // help means changing it here as well. The rule itself is tested on real files in
    // OutputOntoInputTest.
    EXPECT_NE(help.find("                  darf keine der gelesenen Dateien sein (Eingabe, "
                        "Saisonplan\n                  und seine Tabellen), auch nicht unter "
                        "einem anderen Namen;\n                  nur assign und move schreiben den "
                        "Plan in sich selbst.\n"),
              std::string::npos)
        << help;
}

} // namespace
} // namespace paarung
