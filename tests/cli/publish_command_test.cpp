// `paarung publish` in-process: what it refuses, with which message and exit code, and
// that a refusal writes nothing. Every format's content is read back by independent
// readers in tests/publish/validate_published.py.

#include "cli/commands.h"
#include "cli/publish_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace paarung {
namespace {

using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

// The refusals depend on how complete each league is. Kreisliga A has numbers and dates, Kreisliga
// B has numbers but no dates, and in Kreisliga C only Borussia has a number. FC Nord is the one
// team with a ground, and its club also has a team in Kreisliga B. A team given as a plain string
// belongs to no club, which is why the list of known clubs holds just FC Nord and Hertha BSC.
// Changing a name, a number or the order of the leagues changes the expected messages and CSV rows
// below.
constexpr const char* kPlan = R"({
  "format": 1,
  "name": "Kreis Nord 2027/28",
  "leagues": [
    {"name": "Kreisliga A", "table": "original",
     "teams": [{"name": "FC Nord", "club": "FC Nord", "ground": "Sportplatz Nord"}, "SV Süd",
               "TuS West", "SC Ost"],
     "scheme": "einfach", "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
     "numbers": {"FC Nord": 1, "SV Süd": 3, "TuS West": 2, "SC Ost": 4}},
    {"name": "Kreisliga B", "table": "original",
     "teams": [{"name": "FC Nord II", "club": "FC Nord"},
               "SV Süd II", "Eintracht"],
     "scheme": "einfach", "numbers": {"FC Nord II": 1, "SV Süd II": 2, "Eintracht": 3}},
    {"name": "Kreisliga C", "table": "original",
     "teams": ["Borussia", "Kickers", {"name": "Hertha", "club": "Hertha BSC"}],
     "scheme": "einfach", "numbers": {"Borussia": 2}}
  ],
  "grounds": [{"name": "Sportplatz Nord", "capacity": 2}]
})";

struct PublishRun {
    int code;
    std::string out;
    std::string err;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own plan
// file and its own untouched output file.
class PublishCommandTest : public ::testing::Test {
protected:
    // Must stay declared before plan and output: members are initialised in order of declaration,
    // and both of those call folder.file.
    TempFolder folder;
    std::string plan = folder.file("kreis.saison");
    std::string output = folder.file("aus.txt");

    void SetUp() override {
        const std::string text(kPlan);
        writeBytes(plan, {text.begin(), text.end()});
        // The output exists beforehand with known content, so a refusal that overwrites, empties
        // or deletes it is noticed, which a missing file could not show.
        writeBytes(output, {'a', 'l', 't'});
    }

    // Takes the arguments by value because the command name is put in front of them. The command
    // runs to its end before the two streams are read, so the result holds everything it wrote.
    PublishRun publish(std::vector<std::string> args) {
        args.insert(args.begin(), "publish");
        std::ostringstream out, err;
        const int code = RunPaarung(args, out, err);
        return {code, out.str(), err.str()};
    }
};

struct RefusalCase {
    const char* name;
    std::vector<std::string> args; // after the plan; "OUT" is the output file
    int code;
    // Compared with starts_with, so a case may stop early: WebsiteIntoAFile ends before the path,
    // which is known only at run time, and the cases with missing numbers leave out the rest of
    // the advice.
    std::string message; // the start of standard error
};

// Uses WithParamInterface rather than TestWithParam, because PublishCommandTest already derives
// from testing::Test and a second Test base would be ambiguous.
class PublishRefusalTest : public PublishCommandTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

// Four things must hold together for each case: the exit code, the start of the message, an empty
// standard output and an output file with its old bytes.
TEST_P(PublishRefusalTest, SaysWhyAndLeavesTheOutputAlone) {
    std::vector<std::string> args{plan};
    // The path of the output lies in the test's own folder and can't be written into the static
    // case list, so "OUT" is replaced here.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "OUT" ? output : arg);
    const PublishRun run = publish(args);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_TRUE(run.err.starts_with(GetParam().message)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readBytes(output), (std::vector<std::uint8_t>{'a', 'l', 't'}));
}

// Faults of the command line, including names the plan doesn't know, give kExitUsage; a plan or a
// build that lacks something gives kExitFindings. A case should have just one reason to be
// refused: the PDF case picks Kreisliga A, which has numbers and dates, and the calendar case
// picks Kreisliga B, which has numbers. ClubCalendarWithoutDates shows that one undated league
// refuses the whole calendar, although the club's games in Kreisliga A have dates. The PDF case
// also needs that no PDF maker is set when it runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownLeague",
                    {"--format", "csv", "--league", "Kreisliga D", "-o", "OUT"},
                    kExitUsage,
                    "Die Staffel \"Kreisliga D\" gibt es im Saisonplan nicht; es gibt "
                    "\"Kreisliga A\", \"Kreisliga B\", \"Kreisliga C\".\n"},
        RefusalCase{"UnknownTeam",
                    {"--format", "html", "--team", "FC Süd", "-o", "OUT"},
                    kExitUsage,
                    "Die Mannschaft \"FC Süd\" gibt es im Saisonplan nicht.\n"},
        RefusalCase{
            "TeamOfAnotherLeague",
            {"--format", "html", "--league", "Kreisliga B", "--team", "FC Nord", "-o", "OUT"},
            kExitUsage,
            "Die Mannschaft \"FC Nord\" spielt nicht in der Staffel \"Kreisliga B\", "
            "sondern in \"Kreisliga A\".\n"},
        RefusalCase{"NumbersMissing",
                    {"--format", "csv", "-o", "OUT"},
                    kExitFindings,
                    "In der Staffel \"Kreisliga C\" fehlt noch die Schlüsselzahl von "
                    "\"Kickers\" und \"Hertha\".\nErst paarung assign ausführen"},
        RefusalCase{"CalendarWithoutDates",
                    {"--format", "ics", "--league", "Kreisliga B", "-o", "OUT"},
                    kExitFindings,
                    "Die Staffel \"Kreisliga B\" hat keine Termine; ein Kalender braucht "
                    "Termine. Nichts wurde geschrieben.\n"},
        RefusalCase{"PdfWithoutQt",
                    {"--format", "pdf", "--league", "Kreisliga A", "-o", "OUT"},
                    kExitFindings,
                    "Dieses paarung wurde ohne Qt gebaut und kann kein PDF erzeugen; html, csv "
                    "und ics gehen.\n"},
        RefusalCase{"ChangedSinceNoDay",
                    {"--format", "csv", "--changed-since", "2027-02-30", "-o", "OUT"},
                    kExitUsage,
                    "paarung: --changed-since verlangt ein Datum JJJJ-MM-TT; \"2027-02-30\" gibt "
                    "es nicht: der Februar 2027 hat 28 Tage.\n"},
        RefusalCase{"ChangedSinceGermanDate",
                    {"--format", "csv", "--changed-since", "01.10.2027", "-o", "OUT"},
                    kExitUsage,
                    "paarung: --changed-since verlangt ein Datum JJJJ-MM-TT; \"01.10.2027\" ist "
                    "kein Datum der Form JJJJ-MM-TT.\n"},
        RefusalCase{"UnknownFormat",
                    {"--format", "docx", "-o", "OUT"},
                    kExitUsage,
                    "paarung: --format verlangt pdf, html, csv, ics oder website, nicht \"docx\".\n"},
        RefusalCase{"NoFormat",
                    {"-o", "OUT"},
                    kExitUsage,
                    "paarung: publish verlangt --format pdf, html, csv, ics oder website.\n"},
        RefusalCase{"WebsiteOfOneTeam",
                    {"--format", "website", "--team", "FC Nord", "-o", "nie-geschrieben"},
                    kExitUsage,
                    "--format website zeigt die ganze Saison und geht nicht mit --team.\n"},
        RefusalCase{"WebsiteOfChangesOnly",
                    {"--format", "website", "--changed-since", "2027-10-01", "-o", "nie-geschrieben"},
                    kExitUsage,
                    "--format website zeigt die ganze Saison und geht nicht mit --changed-since.\n"},
        RefusalCase{"WebsiteToStandardOutput",
                    {"--format", "website", "-o", "-"},
                    kExitUsage,
                    "paarung: Eine Website ist ein Ordner von Dateien; -o verlangt einen "
                    "Ordner, nicht die Standardausgabe.\n"},
        RefusalCase{"WebsiteIntoAFile",
                    {"--format", "website", "-o", "OUT"},
                    kExitUsage,
                    "paarung: Die Ausgabe "},
        RefusalCase{"NoOutput",
                    {"--format", "csv"},
                    kExitUsage,
                    "paarung: publish verlangt -o AUSGABE (oder -o - für die Standardausgabe).\n"},
        RefusalCase{"UnknownOption",
                    {"--format", "csv", "--teams", "8", "-o", "OUT"},
                    kExitUsage,
                    "paarung: publish kennt die Option \"--teams\" nicht.\n"},
        RefusalCase{"UnknownClub",
                    {"--format", "csv", "--club", "FC Süd", "-o", "OUT"},
                    kExitUsage,
                    "Den Verein \"FC Süd\" gibt es im Saisonplan nicht; es gibt \"FC Nord\", "
                    "\"Hertha BSC\".\n"},
        RefusalCase{"UnknownGround",
                    {"--format", "csv", "--ground", "Waldstadion", "-o", "OUT"},
                    kExitUsage,
                    "Den Platz \"Waldstadion\" gibt es im Saisonplan nicht; es gibt "
                    "\"Sportplatz Nord\".\n"},
        RefusalCase{"ClubAndGround",
                    {"--format", "csv", "--club", "FC Nord", "--ground", "Sportplatz Nord", "-o",
                     "OUT"},
                    kExitUsage,
                    "--club und --ground gehen nicht zusammen; bitte eines von beiden.\n"},
        RefusalCase{"ClubWithLeague",
                    {"--format", "csv", "--club", "FC Nord", "--league", "Kreisliga A", "-o",
                     "OUT"},
                    kExitUsage,
                    "--club zeigt die Spiele aller Staffeln und geht nicht mit --league.\n"},
        RefusalCase{"GroundWithTeam",
                    {"--format", "csv", "--ground", "Sportplatz Nord", "--team", "FC Nord", "-o",
                     "OUT"},
                    kExitUsage,
                    "--ground zeigt die Spiele aller Staffeln und geht nicht mit --team.\n"},
        RefusalCase{"ClubWithoutNumbers",
                    {"--format", "csv", "--club", "Hertha BSC", "-o", "OUT"},
                    kExitFindings,
                    "In der Staffel \"Kreisliga C\" fehlt noch die Schlüsselzahl von "
                    "\"Kickers\" und \"Hertha\".\nErst paarung assign ausführen"},
        RefusalCase{"ClubCalendarWithoutDates",
                    {"--format", "ics", "--club", "FC Nord", "-o", "OUT"},
                    kExitFindings,
                    "Die Staffel \"Kreisliga B\" hat keine Termine; ein Kalender braucht "
                    "Termine. Nichts wurde geschrieben.\n"},
        RefusalCase{"EmptyGround",
                    {"--format", "csv", "--ground=", "-o", "OUT"},
                    kExitUsage,
                    "paarung: --ground verlangt den Namen eines Platzes.\n"},
        RefusalCase{"ClubTwice",
                    {"--format", "csv", "--club", "FC Nord", "--club=Hertha BSC", "-o", "OUT"},
                    kExitUsage,
                    "paarung: --club ist doppelt angegeben.\n"},
        RefusalCase{
            "LeagueTwice",
            {"--format=csv", "--league=Kreisliga A", "--league", "Kreisliga B", "-o", "OUT"},
            kExitUsage,
            "paarung: --league ist doppelt angegeben.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishCommandTest, APlanThatCannotBeLoadedNamesItsProblems) {
    const std::string broken = folder.file("kaputt.saison");
    // The kick-off time is the one problem that gets reported. The teams have no numbers either,
    // but the plan is refused while loading, so the exit code is kExitUsage and not the
    // kExitFindings of missing numbers.
    const std::string text = R"({"format": 1, "leagues": [{"name": "A", "table": "original",
        "scheme": "einfach", "teams": ["a", "b", "c"], "time": "3 Uhr"}]})";
    writeBytes(broken, {text.begin(), text.end()});
    const PublishRun run = publish({broken, "--format", "csv", "-o", output});
    EXPECT_EQ(run.code, kExitUsage);
    // The message names the plan by the path given on the command line and the league by its
    // position, "Staffel 1", not by its name "A".
    EXPECT_EQ(run.err, "Der Saisonplan " + broken +
                           " kann nicht geladen werden:\nStaffel 1: Die Anstoßzeit \"3 Uhr\" ist "
                           "keine Uhrzeit der Form HH:MM (00:00 bis 23:59).\n");
    // A plan file that doesn't exist gets the same exit code as one with faulty content.
    EXPECT_EQ(publish({folder.file("fehlt.saison"), "--format", "csv", "-o", output}).code,
              kExitUsage);
}

TEST_F(PublishCommandTest, WritesTheFileOrStandardOutput) {
    const PublishRun toFile =
        publish({plan, "--format", "csv", "--league", "Kreisliga A", "-o", output});
    EXPECT_EQ(toFile.code, kExitOk) << toFile.err;
    // Read as bytes, so that the CR LF line ends reach the comparison unchanged.
    const std::vector<std::uint8_t> bytes = readBytes(output);
    const std::string written(bytes.begin(), bytes.end());
    // FC Nord has number 1 and SV Süd number 3, and day 1 of the table has 1-3, so FC Nord is at
    // home. The kick-off time and the note are empty fields, but their commas stay.
    EXPECT_TRUE(written.starts_with("Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n"
                                    "Kreisliga A,1,2027-08-22,FC Nord,SV Süd,,Sportplatz Nord,\r\n"))
        << written;

    // Eintracht plays in the undated Kreisliga B, so the date is an empty field. With "-o -" the
    // rows go to standard output and standard error stays empty.
    const PublishRun toOut = publish({plan, "--format", "csv", "--team", "Eintracht", "-o", "-"});
    EXPECT_EQ(toOut.code, kExitOk);
    EXPECT_EQ(toOut.err, "");
    EXPECT_TRUE(
        toOut.out.starts_with("Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\nKreisliga B,1,,"))
        << toOut.out;
}

TEST_F(PublishCommandTest, AClubsAndAGroundsGamesByDate) {
    // FC Nord and FC Nord II: Kreisliga A's dated games first, then Kreisliga B's undated ones
    // by day of play, FC Nord II's bye left out. The ground is FC Nord's alone.
    const PublishRun club = publish({plan, "--format", "csv", "--club", "FC Nord", "-o", "-"});
    EXPECT_EQ(club.code, kExitOk) << club.err;
    // FC Nord has number 1 and plays 1-3, 4-1 and 1-2: at home to SV Süd, away to SC Ost, at home
    // to TuS West. FC Nord II has number 1 among three teams; on day 2 its opponent would be the
    // unused number 4, so Kreisliga B goes from day 1 to day 3. The ground is filled in for FC
    // Nord's home games alone, as neither SC Ost nor FC Nord II has one in the plan.
    EXPECT_EQ(club.out, "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n"
                        "Kreisliga A,1,2027-08-22,FC Nord,SV Süd,,Sportplatz Nord,\r\n"
                        "Kreisliga A,2,2027-08-29,SC Ost,FC Nord,,,\r\n"
                        "Kreisliga A,3,2027-09-05,FC Nord,TuS West,,Sportplatz Nord,\r\n"
                        "Kreisliga B,1,,FC Nord II,Eintracht,,,\r\n"
                        "Kreisliga B,3,,FC Nord II,SV Süd II,,,\r\n");

    const PublishRun ground =
        publish({plan, "--format", "csv", "--ground", "Sportplatz Nord", "-o", "-"});
    EXPECT_EQ(ground.code, kExitOk) << ground.err;
    // Day 2 is missing because FC Nord is away then. FC Nord II belongs to the same club but names
    // no ground, so its home games don't appear here.
    EXPECT_EQ(ground.out, "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n"
                          "Kreisliga A,1,2027-08-22,FC Nord,SV Süd,,Sportplatz Nord,\r\n"
                          "Kreisliga A,3,2027-09-05,FC Nord,TuS West,,Sportplatz Nord,\r\n");
}

TEST_F(PublishCommandTest, AChangeNoticeWithoutChangesSaysSo) {
    // The plan holds no changes at all, so any date gives an empty notice.
    const PublishRun run = publish({plan, "--format", "csv", "--club", "FC Nord",
                                    "--changed-since", "2027-10-01", "-o", "-"});
    EXPECT_EQ(run.code, kExitOk);
    // An empty notice is a success, not a finding. The hint goes to standard error because
    // standard output carries the CSV, and it shows the ISO date of the option in German form with
    // its weekday.
    EXPECT_EQ(run.err, "Keine Änderungen seit Fr., 01.10.2027. Die Mitteilung enthält keine "
                       "Spiele.\n");
    // A notice of changes has columns of its own, unlike the header of the ordinary schedule.
    EXPECT_TRUE(run.out.starts_with("Staffel,Spieltag,Heim,Gast,Änderung,")) << run.out;
    // The first line end is also the last two bytes of the output, so nothing follows the header.
    EXPECT_EQ(run.out.find("\r\n"), run.out.size() - 2) << "the header alone";
}

// Kreisliga C lacks numbers: the website leaves it out and says so, the rest is written.
// Kreisliga B has no dates: its teams and FC Nord get no calendar.
TEST_F(PublishCommandTest, WritesTheWebsiteIntoAFolderWithoutTheLeagueThatLacksNumbers) {
    // Neither "web" nor "web/kreis" is created by the test, so the command has to make both
    // levels.
    const std::string site = folder.file("web/kreis");
    const PublishRun run = publish({plan, "--format", "website", "-o", site});
    // Leaving a league out still counts as success here, whereas a CSV of the whole plan is
    // refused with kExitFindings for the same missing numbers.
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // The note about the league left out follows the success message on standard output.
    EXPECT_EQ(run.out, "Die Website ist im Ordner " + site +
                           ": 12 Seiten und 4 Kalender.\nNicht veröffentlicht: In der Staffel "
                           "\"Kreisliga C\" fehlt noch die Schlüsselzahl von \"Kickers\" und "
                           "\"Hertha\".\n");
    EXPECT_EQ(testsupport::entriesOf(site).front(), "index.html");
}

TEST_F(PublishCommandTest, AFailedWriteSaysSoWithExitCodeOne) {
    // The folder "fehlt" doesn't exist. Unlike the website, a single file doesn't get its folder
    // made, so the write fails.
    const PublishRun run = publish({plan, "--format", "html", "--league", "Kreisliga A", "-o",
                                    folder.file("fehlt/plan.html")});
    EXPECT_EQ(run.code, kExitFindings);
    // Looks just for the path in the message and leaves the rest of the wording open.
    EXPECT_NE(run.err.find("fehlt/plan.html"), std::string::npos) << run.err;
}

TEST_F(PublishCommandTest, UsesThePdfMakerItIsGiven) {
    // RunPaarung takes no PDF maker as an argument, so the one set here stays in force for later
    // calls in the same process until it is replaced.
    SetSchedulePdfMaker(
        [](const ScheduleDocument& document) -> std::optional<std::string> {
            // The selection by --league puts Kreisliga A first in the document, so the returned
            // text shows both that the maker was called and what it was given.
            return "%PDF " + document.leagues.front().league;
        });
    const PublishRun run = publish({plan, "--format", "pdf", "--league", "Kreisliga A", "-o", "-"});
    // Cleared before the checks. A maker left in place would let the PdfWithoutQt case produce a
    // PDF instead of its refusal if it ran later in this process.
    SetSchedulePdfMaker({});
    EXPECT_EQ(run.code, kExitOk);
    // The maker's text must arrive on standard output unchanged, with nothing added before or
    // after it.
    EXPECT_EQ(run.out, "%PDF Kreisliga A");
}

} // namespace
} // namespace paarung
