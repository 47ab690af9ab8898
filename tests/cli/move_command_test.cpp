// `paarung move` through RunPaarung on the example plan, whose Kreisliga A has its numbers:
// FC Nord – SV Süd is its game of day 1, on Sunday 22.08.2027, and FC Nord and SV Süd both
// play on 29.08.2027.

#include "cli/commands.h"

#include "season/example_plan.h"
#include "season/plan_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::readBytes;

// Result of one command run in this process. The two streams stay apart, because many tests
// require one of them to be exactly empty while the other carries the message.
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Calls RunPaarung directly with string streams in place of the real output, so no process starts.
// `args` begins with the command itself, not with a program name, and each element reaches the
// command as it stands, so names with spaces need no quotes.
CommandRun run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunPaarung(args, out, err);
    return {code, out.str(), err.str()};
}

// Builds the value that a stored GameChange date is compared with. The numbers go in as year,
// month, day, the reverse of the German dates in the messages: 13.10.2027 is date(2027, 10, 13).
PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// GoogleTest makes a new fixture object for each test, so each one writes the example plan afresh.
// Within one test the plan file is the shared state: a successful move() without -o changes it,
// and the next move() starts from that changed plan.
class MoveCommandTest : public ::testing::Test {
protected:
    // `paarung move PLAN --league "Kreisliga A" --home HOME --away AWAY` and `more`.
    CommandRun move(const std::vector<std::string>& more, const std::string& home = "FC Nord",
                    const std::string& away = "SV Süd") const {
        // The game comes first and the options under test follow, so a row that gives an option
        // twice or leaves all of them out still names a complete game.
        std::vector<std::string> args{"move",   plan, "--league", "Kreisliga A",
                                      "--home", home, "--away",   away};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }

    // Reads the file back through LoadPlan, so what is checked is what a later command would find
    // on disk. A failed load is reported by EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The test then goes on with whatever changes the result holds.
    std::vector<GameChange> changesIn(const std::string& path) const {
        const LoadedPlan loaded = LoadPlan(path);
        EXPECT_TRUE(loaded.loaded()) << ProblemsText(loaded.problems);
        return loaded.plan.changes;
    }

    // Has to stand before `plan`: members are initialised in the order of declaration, and the
    // initialiser of `plan` already writes into this folder.
    testsupport::TempFolder folder;
    const std::string plan = testsupport::writePlanFile(folder, testsupport::examplePlanJson());
};

TEST_F(MoveCommandTest, MovesTheGameInThePlanItselfAndSaysWhereTo) {
    // Loaded before the command runs, because the move overwrites this very file and the state
    // before it is needed for the comparison at the end.
    const SeasonPlan before = LoadPlan(plan).plan;
    const CommandRun moved =
        move({"--date", "2027-10-13", "--time", "19:30", "--note", "Platz gesperrt"});
    EXPECT_EQ(moved.code, kExitOk) << moved.err;
    // The weekday is worked out from the new date: 13.10.2027 lies 52 days after Sunday
    // 22.08.2027, seven weeks and three days, hence "Mi.".
    EXPECT_EQ(moved.out, "Verlegt: Kreisliga A: FC Nord – SV Süd auf Mi., 13.10.2027 19:30 "
                         "(Platz gesperrt)\n");
    EXPECT_EQ(moved.err, "");

    const LoadedPlan after = LoadPlan(plan);
    ASSERT_TRUE(after.loaded()) << ProblemsText(after.problems);
    // Must stop the test when it fails, as the next line takes element 0.
    ASSERT_EQ(after.plan.changes.size(), 1u);
    const GameChange& change = after.plan.changes[0];
    EXPECT_EQ(change.league, "Kreisliga A");
    EXPECT_EQ(change.home, "FC Nord");
    EXPECT_EQ(change.away, "SV Süd");
    // The stored date is an optional, so this comparison also fails when the change was saved
    // without a date.
    EXPECT_EQ(change.date, date(2027, 10, 13));
    EXPECT_EQ(change.time, "19:30");
    EXPECT_EQ(change.note, "Platz gesperrt");
    // The Berlin wall clock of now, with its offset of winter or summer time.
    EXPECT_TRUE(
        std::regex_match(change.made, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+0[12]:00)")))
        << change.made;
    // Nothing else of the plan changed.
    SeasonPlan without = after.plan;
    // With the list of changes emptied, the moved plan has to equal the one loaded before. That
    // works only because the example plan starts without changes, which the size of 1 above also
    // relies on.
    without.changes.clear();
    EXPECT_EQ(without, before);
}

TEST_F(MoveCommandTest, NamesTheGroundOrVenueAtTheNewDate) {
    Json document = testsupport::examplePlanJson();
    // --ground takes the name of a ground that the plan knows, so it has to be entered first. The
    // NoSuchGround row below shows the refusal of an unknown one.
    document["grounds"] = Json::array({{{"name", "Südstadion"}, {"capacity", 1}}});
    // The returned path is dropped and the test goes on with `plan`, so this second call must
    // replace the file that the fixture wrote.
    testsupport::writePlanFile(folder, document);
    // The date is joined with "=" here and given as a separate argument in the other tests; both
    // forms have to be understood.
    const CommandRun moved = move({"--date=2027-10-13", "--ground", "Südstadion"});
    EXPECT_EQ(moved.code, kExitOk) << moved.err;
    EXPECT_EQ(moved.out,
              "Verlegt: Kreisliga A: FC Nord – SV Süd auf Mi., 13.10.2027, Südstadion\n");
    EXPECT_EQ(changesIn(plan).back().ground, "Südstadion");

    // Moves a game that has already been moved. The venue is free text and needs no entry among
    // the grounds, and it appears in the report in the place where the ground stood.
    const CommandRun again = move({"--date", "2027-10-20", "--venue", "Kunstrasen am Bad"});
    EXPECT_EQ(again.out,
              "Verlegt: Kreisliga A: FC Nord – SV Süd auf Mi., 20.10.2027, Kunstrasen am Bad\n");
    // The second move is added behind the first and does not replace it, so the list keeps the
    // course of events.
    EXPECT_EQ(changesIn(plan).size(), 2u);
}

TEST_F(MoveCommandTest, CancelsAndPutsBackByAddingChanges) {
    const CommandRun cancelled = move({"--cancel", "--note", "Platz gesperrt"});
    EXPECT_EQ(cancelled.code, kExitOk) << cancelled.err;
    EXPECT_EQ(cancelled.out, "Abgesetzt: Kreisliga A: FC Nord – SV Süd (Platz gesperrt)\n");

    // Undoing takes nothing out of the file. It adds a change, and the report names the date from
    // the schedule to which the game returns.
    const CommandRun restored = move({"--undo"});
    EXPECT_EQ(restored.code, kExitOk) << restored.err;
    EXPECT_EQ(restored.out, "Absetzung zurückgenommen: Kreisliga A: FC Nord – SV Süd, wieder am "
                            "So., 22.08.2027\n");

    const std::vector<GameChange> changes = changesIn(plan);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].cancelled);
    EXPECT_EQ(changes[0].note, "Platz gesperrt");
    EXPECT_TRUE(changes[1].restored);
    // A restored game carries no date of its own: the missing value means that the day of the
    // schedule applies again.
    EXPECT_FALSE(changes[1].date.has_value());

    // The same --undo now follows a move instead of a cancellation, and its report has to say
    // "Verlegung" rather than "Absetzung". So the wording depends on what the latest change of the
    // game was.
    ASSERT_EQ(move({"--date", "2027-10-13"}).code, kExitOk);
    EXPECT_EQ(move({"--undo"}).out, "Verlegung zurückgenommen: Kreisliga A: FC Nord – SV Süd, "
                                    "wieder am So., 22.08.2027\n");
}

TEST_F(MoveCommandTest, WritesToAnotherFileOrToStandardOutput) {
    // Compared as bytes and not as a loaded plan, so that even a rewrite with the same content
    // would be noticed.
    const std::vector<std::uint8_t> original = readBytes(plan);
    const std::string other = folder.file("verlegt.saison");
    const CommandRun toFile = move({"--cancel", "-o", other});
    EXPECT_EQ(toFile.code, kExitOk) << toFile.err;
    EXPECT_EQ(toFile.out, "Abgesetzt: Kreisliga A: FC Nord – SV Süd\n");
    EXPECT_EQ(readBytes(plan), original);
    EXPECT_EQ(changesIn(other).size(), 1u);

    // The plan alone on standard output, the report on standard error.
    const CommandRun toOutput = move({"--cancel", "-o", "-"});
    // This second cancellation is accepted because the first one went to the other file. Had it
    // reached the plan, the answer would be that the game is already cancelled.
    EXPECT_EQ(toOutput.code, kExitOk) << toOutput.err;
    EXPECT_EQ(toOutput.err, "Abgesetzt: Kreisliga A: FC Nord – SV Süd\n");
    // Parsing throws when anything besides the JSON document, such as the report, is mixed into
    // standard output.
    EXPECT_TRUE(Json::parse(toOutput.out)["changes"][0]["cancelled"]);
    EXPECT_EQ(readBytes(plan), original);
}

// A command line that is refused for its form, before the plan is changed. The rows give only the
// options, as move() supplies the game.
struct MoveRefusal {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    std::vector<std::string> args; // after the game
    std::string err;
    int code;
};

// Takes the parameter through WithParamInterface, because the fixture already brings
// ::testing::Test along and TestWithParam would add it a second time.
class MoveRefusalTest : public MoveCommandTest,
                        public ::testing::WithParamInterface<MoveRefusal> {};

// The message lists the options that clash in a fixed order, not in that of the command line:
// --date, --undo, --cancel is answered with "--date, --cancel und --undo". A date is tested for
// its form first and then for its existence: "13.10.2027" has the wrong form, while "2027-02-29"
// has the right one but names no day.
TEST_P(MoveRefusalTest, LeavesThePlanAsItWas) {
    const std::vector<std::uint8_t> original = readBytes(plan);
    const CommandRun refused = move(GetParam().args);
    EXPECT_EQ(refused.code, GetParam().code);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, GetParam().err);
    EXPECT_EQ(readBytes(plan), original);
}

// Completes a message to the whole of standard error, with the program's name before it and the
// pointer to the help after it.
std::string usage(const std::string& text) {
    return "paarung: " + text + "\nHilfe: paarung --help\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandLines, MoveRefusalTest, ::testing::Values(
    MoveRefusal{"NothingToDo", {}, usage("move verlangt --date JJJJ-MM-TT, --cancel oder --undo."),
                kExitUsage},
    MoveRefusal{"CancelAndUndo", {"--cancel", "--undo"},
                usage("--cancel und --undo schließen einander aus."), kExitUsage},
    MoveRefusal{"DateAndCancel", {"--date", "2027-10-13", "--undo", "--cancel"},
                usage("--date, --cancel und --undo schließen einander aus."), kExitUsage},
    MoveRefusal{"TimeWithoutDate", {"--cancel", "--time", "19:30", "--ground", "Südstadion"},
                usage("--time und --ground gelten nur mit --date."), kExitUsage},
    MoveRefusal{"VenueAndGround",
                {"--date", "2027-10-13", "--venue", "Am Bad", "--ground", "Südstadion"},
                usage("--venue und --ground schließen einander aus."), kExitUsage},
    MoveRefusal{"GermanDate", {"--date", "13.10.2027"},
                usage("--date verlangt ein Datum JJJJ-MM-TT, nicht \"13.10.2027\"."), kExitUsage},
    MoveRefusal{"NoSuchDay", {"--date", "2027-02-29"},
                usage("--date: Das Datum \"2027-02-29\" gibt es nicht: der Februar 2027 hat 28 "
                      "Tage."), kExitUsage},
    MoveRefusal{"YearOfASlip", {"--date", "0027-10-13"},
                usage("--date: Das Datum \"0027-10-13\" liegt nicht in den Jahren 1900 bis "
                      "2199."), kExitUsage},
    MoveRefusal{"DateTwice", {"--date", "2027-10-13", "--date", "2027-10-20"},
                usage("--date ist doppelt angegeben."), kExitUsage},
    MoveRefusal{"TimeOfAnotherForm", {"--date", "2027-10-13", "--time", "19.30"},
                usage("--time verlangt eine Anstoßzeit HH:MM (00:00 bis 23:59), nicht "
                      "\"19.30\"."), kExitUsage},
    MoveRefusal{"EmptyVenue", {"--date", "2027-10-13", "--venue", ""},
                usage("--venue verlangt einen Spielort."), kExitUsage},
    MoveRefusal{"OptionOfPublish", {"--cancel", "--team", "FC Nord"},
                usage("move kennt die Option \"--team\" nicht."), kExitUsage}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct CoreRefusal {
    const char* name;
    // Includes the league and both teams, since several rows need a game that the plan does not
    // have.
    std::vector<std::string> args; // after the plan
    // The reason alone; the test puts "Nichts gespeichert: " before it and the line end after it.
    std::string why;
};

// Separate from MoveRefusalTest because these command lines are well formed. It is the content of
// the plan that speaks against them, hence another exit code and no pointer to the help.
class CoreRefusalTest : public MoveCommandTest,
                        public ::testing::WithParamInterface<CoreRefusal> {};

TEST_P(CoreRefusalTest, SavesNothingAndSaysWhy) {
    // Every row starts from a plan with this one change. AlreadyCancelled needs it, and it is why
    // the change that a row tries to add is called "Änderung 2" in the messages of the plan file.
    ASSERT_EQ(move({"--cancel"}, "SC Ost", "TuS West").code, kExitOk);
    // Read after the preparing cancellation; read earlier, it would differ from the file even when
    // the refusal leaves it alone.
    const std::vector<std::uint8_t> before = readBytes(plan);
    // Built by hand, since move() would put its own league into every row.
    std::vector<std::string> args{"move", plan};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CommandRun refused = run(args);
    EXPECT_EQ(refused.code, kExitFindings);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Nichts gespeichert: " + GetParam().why + "\n");
    EXPECT_EQ(readBytes(plan), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Games, CoreRefusalTest, ::testing::Values(
    CoreRefusal{"NoSuchLeague",
                {"--league", "Kreisliga C", "--home", "FC Nord", "--away", "SV Süd", "--cancel"},
                "Die Staffel \"Kreisliga C\" gibt es nicht."},
    CoreRefusal{"TeamOfAnotherLeague",
                {"--league", "Kreisliga A", "--home", "FC Nord II", "--away", "SV Süd",
                 "--cancel"},
                "Die Mannschaft \"FC Nord II\" spielt nicht in der Staffel \"Kreisliga A\"."},
    // In a single round robin SV Süd has no home game against FC Nord.
    CoreRefusal{"HomeAndAwaySwapped",
                {"--league", "Kreisliga A", "--home", "SV Süd", "--away", "FC Nord", "--cancel"},
                "Kreisliga A: SV Süd – FC Nord ist kein Spiel des Spielplans."},
    CoreRefusal{"TeamsWithoutNumbers",
                {"--league", "Kreisliga B", "--home", "FC Nord II", "--away", "Eintracht",
                 "--cancel"},
                "Die Mannschaft \"FC Nord II\" hat noch keine Schlüsselzahl."},
    CoreRefusal{"DateTaken",
                {"--league", "Kreisliga A", "--home", "FC Nord", "--away", "SV Süd", "--date",
                 "2027-08-29"},
                "Kreisliga A: FC Nord – SV Süd: \"FC Nord\" spielt am 29.08.2027 schon gegen "
                "\"SC Ost\"."},
    CoreRefusal{"AlreadyCancelled",
                {"--league", "Kreisliga A", "--home", "SC Ost", "--away", "TuS West", "--cancel"},
                "Kreisliga A: SC Ost – TuS West ist schon abgesetzt."},
    CoreRefusal{"NoSuchGround",
                {"--league", "Kreisliga A", "--home", "FC Nord", "--away", "SV Süd", "--date",
                 "2027-10-20", "--ground", "Nirgendwo"},
                "Den Platz \"Nirgendwo\" gibt es nicht."},
    // What the plan file refuses is not written.
    CoreRefusal{"KickOffTheClocksSkip",
                {"--league", "Kreisliga A", "--home", "FC Nord", "--away", "SV Süd", "--date",
                 "2028-03-26", "--time", "02:30"},
                "Änderung 2: Die Anstoßzeit 02:30 gibt es am 26.03.2028 nicht: in dieser Nacht "
                "wird die Uhr von 02:00 auf 03:00 Uhr (Sommerzeit) vorgestellt."},
    CoreRefusal{"LineBreakInTheNote",
                {"--league", "Kreisliga A", "--home", "FC Nord", "--away", "SV Süd", "--cancel",
                 "--note", "Platz\ngesperrt"},
                "Änderung 2: Die Bemerkung \"Platz<U+000A>gesperrt\" enthält ein Steuerzeichen "
                "(U+000A)."},
    CoreRefusal{"NothingToUndo",
                {"--league", "Kreisliga A", "--home", "FC Nord", "--away", "SV Süd", "--undo"},
                "Kreisliga A: FC Nord – SV Süd ist weder verlegt noch abgesetzt."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// SV Süd plays TuS West on 29.08.2027; once its game against FC Nord is moved to
// 13.10.2027, that date is taken for it.
TEST_F(MoveCommandTest, RefusesADateThatAnEarlierChangeGaveATeam) {
    // Takes 13.10.2027 for both FC Nord and SV Süd. The schedule itself has no such entry, so the
    // refusal below can come only from looking at the changes too.
    ASSERT_EQ(move({"--date", "2027-10-13"}).code, kExitOk);
    const std::vector<std::uint8_t> before = readBytes(plan);
    const CommandRun refused = move({"--date", "2027-10-13"}, "TuS West", "SV Süd");
    EXPECT_EQ(refused.code, kExitFindings);
    EXPECT_TRUE(refused.err.starts_with("Nichts gespeichert: ")) << refused.err;
    // Only the middle of the sentence is checked: which team is busy and on which date.
    EXPECT_NE(refused.err.find("\"SV Süd\" spielt am 13.10.2027 schon gegen"), std::string::npos)
        << refused.err;
    EXPECT_EQ(readBytes(plan), before);
    // The plan still loads after the refusal, and without a warning.
    EXPECT_EQ(run({"verify", plan}).err, "");
}

// FC Nord and SC Ost share a ground that may hold one home game a date, softly.
TEST_F(MoveCommandTest, WarnsOfASoftGroundThatAChangeCrowds) {
    Json document = testsupport::examplePlanJson();
    // Replaces the entries of the list whole, so the indices have to hit FC Nord and SC Ost; a
    // wrong index would rename another team.
    document["leagues"][0]["teams"][0] = {{"name", "FC Nord"}, {"ground", "Waldstadion"}};
    document["leagues"][0]["teams"][3] = {{"name", "SC Ost"}, {"ground", "Waldstadion"}};
    // The weight makes the capacity a soft limit. Exceeding it is reported and the change is saved
    // all the same, with kExitOk.
    document["grounds"] = Json::array({{{"name", "Waldstadion"}, {"capacity", 1}, {"weight", 3}}});
    testsupport::writePlanFile(folder, document);
    const CommandRun first = move({"--date", "2027-10-13"});
    // No --ground was given, yet the report names one: the game keeps the home team's ground at
    // its new date.
    EXPECT_EQ(first.out,
              "Verlegt: Kreisliga A: FC Nord – SV Süd auf Mi., 13.10.2027, Waldstadion\n");
    EXPECT_EQ(first.err, "");

    // Brings the second home game to the Waldstadion on the same date, 2 against a capacity of 1.
    const CommandRun crowding = move({"--date", "2027-10-13"}, "SC Ost", "TuS West");
    EXPECT_EQ(crowding.code, kExitOk);
    // Both games share the crowded ground, so both changes are named, including the first, which
    // caused no warning when it was made.
    const std::string warnings =
        "Warnung: Änderung 1: Kreisliga A: FC Nord – SV Süd: Auf dem Platz \"Waldstadion\" sind "
        "am 13.10.2027 2 Heimspiele, Kapazität 1.\n"
        "Warnung: Änderung 2: Kreisliga A: SC Ost – TuS West: Auf dem Platz \"Waldstadion\" sind "
        "am 13.10.2027 2 Heimspiele, Kapazität 1.\n";
    EXPECT_EQ(crowding.err, warnings);
    EXPECT_EQ(changesIn(plan).size(), 2u);

    // Every command that loads the plan says so again.
    const CommandRun verified = run({"verify", plan});
    // The warnings are worked out from the saved plan on loading and are not tied to the command
    // that caused them.
    EXPECT_EQ(verified.err, warnings);
}

TEST_F(MoveCommandTest, WantsTheGame) {
    // Goes through run(), because move() would add the two teams whose absence is tested here.
    const CommandRun refused = run({"move", plan, "--league", "Kreisliga A", "--cancel"});
    EXPECT_EQ(refused.code, kExitUsage);
    EXPECT_EQ(refused.err, usage("move verlangt das Spiel: --league STAFFEL --home HEIM --away "
                                 "GAST."));
}

} // namespace
} // namespace paarung
