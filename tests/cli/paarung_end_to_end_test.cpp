// Runs the built `paarung` as a user would, on pairing and CSV files made in a fresh folder,
// and checks standard output, standard error, the exit code and the files it leaves.

#include "cli/matrix_csv.h"
#include "pairing/original_tables.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include "support/tiny_disk.h"
#endif

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace paarung {
namespace {

using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

// The exit code starts at -1, which none of the expectations name, so a run that never started
// cannot pass for a successful one.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Opened in binary mode so that the CRLF line ends of the CSV output survive on Windows. A file
// that cannot be opened gives an empty string and no error. The path is taken as UTF-8, which
// names such as "zurück.par" need.
std::string readText(const std::string& path) {
    std::ifstream in(testsupport::utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through writeBytes with the characters as they are, so the tests decide themselves where a
// line ends in CR and LF.
void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Turns the fixed table into the type that readBytes returns, so that a file and a table can be
// compared directly.
std::vector<std::uint8_t> bytesOf(const TPaarungMatrix& matrix) {
    return {matrix.begin(), matrix.end()};
}

// The original tables with some bytes changed: {offset, value}.
TPaarungMatrix originalsWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> cells) {
    // Works on a copy, as the original tables serve as the reference everywhere else. The offsets
    // come from cellOffset(class, day, pairing, side), all counted from 1: cellOffset(1, 1, 2, 1)
    // is the first team of pairing 2 on day 1 in the table "3-4 Teams", and class 7 is "15-16
    // Teams".
    TPaarungMatrix matrix = OriginalTables;
    for (const auto& [offset, value] : cells)
        matrix[offset] = value;
    return matrix;
}

// Two folders are needed because many tests compare work.entries() with an exact list. Captured
// output in the same folder would show up there as files that the program left behind.
class PaarungTest : public ::testing::Test {
protected:
    TempFolder work;     // the files the program reads and writes
    TempFolder captures; // its standard output and error

    // Runs paarung with `args`, standard input empty. Standard output goes to `outputTo`
    // when given (its content is then not captured). With `fileSizeLimit` no file that
    // paarung writes may grow beyond that many bytes, as on a full disk.
    ProgramRun paarung(const std::vector<std::string>& args, const std::string& outputTo = {},
                       std::optional<std::uint64_t> fileSizeLimit = std::nullopt) {
        // Each run uses the same capture names, so a later run overwrites them. The texts are read
        // before the function returns, which keeps earlier ProgramRun values valid.
        const std::string outPath = outputTo.empty() ? captures.file("stdout") : outputTo;
        const std::string errPath = captures.file("stderr");
        // The path of the program is a macro set by the build, so the tests run the program that
        // was built along with them.
        const testsupport::ProgramExit exit =
            testsupport::runProgram(PAARUNG_EXECUTABLE, args, outPath, errPath, fileSizeLimit);
        ProgramRun run;
        // ADD_FAILURE marks the test as failed without leaving it, which also works in a function
        // with a return value. The caller then gets -1 and two empty texts.
        if (!exit.started) {
            ADD_FAILURE() << "cannot start " << PAARUNG_EXECUTABLE;
            return run;
        }
        run.exitCode = exit.code;
        // Output sent to a place of the caller's choice is not read back: /dev/full, for one,
        // would never give an end of file.
        run.out = outputTo.empty() ? readText(outPath) : "";
        run.err = readText(errPath);
        return run;
    }

    // Writes the table as the bare bytes of a pairing file, without any header. Its 742 bytes are
    // the seven tables in a row: n teams take n - 1 days of n / 2 pairings with 2 bytes each, so
    // 12 + 30 + 56 + 90 + 132 + 182 + 240.
    std::string matrixFile(const std::string& name, const TPaarungMatrix& matrix) {
        const std::string path = work.file(name);
        writeBytes(path, bytesOf(matrix));
        return path;
    }
};

// ---------------------------------------------------------------------------------------------
// Command line

struct UsageCase {
    // Shown in the test's name, where GoogleTest allows letters, digits and underscores only.
    const char* name;
    std::vector<std::string> args;
    // The sentence between "paarung: " and the line end; the test adds what surrounds it.
    std::string problem;
};

// GoogleTest finds this function through the namespace of the type. Without it, a failing row
// would be shown as a dump of the struct's bytes.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

// Has two sets of rows: CommandLine right below, and SeasonCommands further down for odd leagues,
// patterns and transform.
class UsageErrorTest : public PaarungTest, public ::testing::WithParamInterface<UsageCase> {};

// The rows name files such as a.par that no test creates. A usage error therefore has to be found
// before a missing file is reported, or the message would be about the file.
TEST_P(UsageErrorTest, ExplainsTheProblemOnStandardErrorAndExitsWith2) {
    const ProgramRun run = paarung(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "paarung: " + GetParam().problem + "\nHilfe: paarung --help\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandLine, UsageErrorTest, ::testing::Values(
    UsageCase{"NoArguments", {}, "Befehl fehlt."},
    UsageCase{"UnknownCommand", {"pruefen", "a.par"}, "unbekannter Befehl \"pruefen\"."},
    UsageCase{"OptionInsteadOfCommand", {"--check", "a.par"}, "unbekannte Option \"--check\"."},
    UsageCase{"UnknownOption", {"check", "-x", "a.par"}, "check kennt die Option \"-x\" nicht."},
    UsageCase{"OptionOfAnotherCommand", {"check", "--teams", "4", "a.par"},
              "check kennt die Option \"--teams\" nicht."},
    UsageCase{"CheckWithoutFile", {"check"}, "check verlangt mindestens eine Paarungsdatei."},
    UsageCase{"ShowWithTwoFiles", {"show", "a.par", "b.par"},
              "show verlangt genau eine Paarungsdatei."},
    UsageCase{"TeamsNotAClass", {"analyse", "a.par", "--teams", "17"},
              "--teams verlangt eine Teamzahl von 3 bis 16, nicht \"17\"."},
    UsageCase{"TeamsTooFew", {"show", "a.par", "--teams=2"},
              "--teams verlangt eine Teamzahl von 3 bis 16, nicht \"2\"."},
    UsageCase{"TeamsWithoutValue", {"show", "a.par", "--teams"}, "--teams verlangt eine Teamzahl."},
    UsageCase{"TeamsTwice", {"analyze", "a.par", "--teams=4", "--teams", "6"},
              "--teams ist doppelt angegeben."},
    UsageCase{"ImportWithoutOutput", {"import", "a.csv"}, "import verlangt -o AUSGABE.par."},
    UsageCase{"OutputWithoutName", {"originals", "-o"}, "-o verlangt einen Dateinamen."},
    UsageCase{"OutputNameEmpty", {"originals", "-o", ""}, "-o verlangt einen Dateinamen."},
    UsageCase{"OutputNameEmptyAfterEquals", {"export", "a.par", "--output="},
              "--output verlangt einen Dateinamen."},
    UsageCase{"OriginalsWithInput", {"originals", "a.par", "-o", "b.par"},
              "originals verlangt keine Eingabedatei."},
    UsageCase{"OutputTwice", {"export", "a.par", "-o", "x.csv", "--output=y.csv"},
              "Die Ausgabedatei ist doppelt angegeben."},
    UsageCase{"ForceWithAValue", {"export", "a.par", "--force=ja", "-o", "x.par"},
              "--force hat keinen Wert."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

#ifdef _WIN32
// Windows allows no control characters in names and says so before it looks for the folder.
#define kControlCharacterInAMissingFolder "Ungültiger Dateiname"
#else
// Here the name itself is allowed, so the missing folder is what fails. It is a macro and not a
// constant because a row joins it to the string literals beside it.
#define kControlCharacterInAMissingFolder "Datei nicht gefunden"
#endif

// A file name from a folder may carry control characters; printed as they are they could
// clear the screen or rewrite what the terminal shows. "@" stands for the work folder.
struct ControlCharacterCase {
    const char* name;
    // May hold "@" more than once; each is replaced before the run.
    std::vector<std::string> args;
    // The whole of standard error, also with "@" for the folder.
    std::string err;
    int exitCode;
};

// Keeps the control characters of the arguments out of the test log, as only the row's name is
// printed.
void PrintTo(const ControlCharacterCase& c, std::ostream* os) {
    *os << c.name;
}

// Apart from UsageErrorTest, since these rows need real paths in the work folder and have
// differing exit codes.
class ControlCharacterTest : public PaarungTest,
                             public ::testing::WithParamInterface<ControlCharacterCase> {
protected:
    // Searches from the front again after each replacement, so the path of the work folder must
    // not contain "@" itself: the loop ends when none is left.
    std::string inWork(std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, work.path().string());
        return text;
    }
};

TEST_P(ControlCharacterTest, AreShownAsQuestionMarks) {
    std::vector<std::string> args;
    // Arguments and expected text get the same folder, so the one difference that remains is the
    // control characters. Each becomes one question mark: ESC ]0;x BEL turns into "?]0;x?", and
    // the printable rest stays.
    for (const std::string& arg : GetParam().args)
        args.push_back(inWork(arg));
    const ProgramRun run = paarung(args);
    EXPECT_EQ(run.err, inWork(GetParam().err));
    // The code depends on the command: a missing file gives 2 with check and show, but 1 with
    // import.
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(FileNames, ControlCharacterTest, ::testing::Values(
    ControlCharacterCase{"CheckOfAMissingFile", {"check", "@/\x1B]0;x\x07.par"},
                         "Die Datei @/?]0;x?.par konnte nicht geöffnet werden\n", 2},
    ControlCharacterCase{"ImportOfAMissingFile", {"import", "@/a\bb.csv", "-o", "@/b.par"},
                         "Die Datei @/a?b.csv konnte nicht geöffnet werden\n", 1},
    ControlCharacterCase{"OutputIntoAMissingFolder", {"originals", "-o", "@/fehlt/\x1B[2J.par"},
                         "Die Datei @/fehlt/?[2J.par konnte nicht gespeichert werden: "
                         kControlCharacterInAMissingFolder ".\n", 1},
    ControlCharacterCase{"UnknownCommand", {"\x1B[2J"},
                         "paarung: unbekannter Befehl \"?[2J\".\nHilfe: paarung --help\n", 2},
    ControlCharacterCase{"DeleteCharacter", {"show", "@/liga\x7F.par"},
                         "Die Datei @/liga?.par konnte nicht geöffnet werden\n", 2}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Only where a file may carry such a name: not on Windows.
#ifndef _WIN32
TEST_F(PaarungTest, CheckNamesFilesWithControlCharactersShownAsQuestionMarks) {
    const std::string file = matrixFile("liga\x1B[2J.par", OriginalTables);
    // The file is given twice because check prints names only when it has several files. With a
    // single one the output would be just "Alles okay !" and the name could not be looked at.
    const ProgramRun run = paarung({"check", file, file});
    // Built through work.file, so the folder part is expected unchanged and only the ESC in the
    // name is replaced.
    const std::string shown = work.file("liga?[2J.par");
    EXPECT_EQ(run.out, shown + ":\nAlles okay !\n" + shown + ":\nAlles okay !\n");
    EXPECT_EQ(run.exitCode, 0);
}
#endif

// The help has to come in all three forms, also behind a command: "show --help" lacks the file
// that show otherwise demands, so the request for help must win over that error.
TEST_F(PaarungTest, HelpExplainsEveryCommandWithAnExampleAndTheExitCodes) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"show", "--help"}}) {
        const ProgramRun run = paarung(args);
        EXPECT_EQ(run.exitCode, 0) << args.front();
        EXPECT_EQ(run.err, "");
        // Each name is looked for together with "Beispiel: paarung ", so a command that is merely
        // mentioned somewhere in the text does not count.
        for (const char* command :
             {"check", "analyse", "show", "export", "import", "originals", "patterns", "transform"})
            EXPECT_NE(run.out.find(std::string("Beispiel: paarung ") + command), std::string::npos)
                << command;
        EXPECT_NE(run.out.find("Rückgabewerte:"), std::string::npos);
        EXPECT_NE(run.out.find("  --force "), std::string::npos);
        EXPECT_NE(run.out.find("-o -"), std::string::npos);
        EXPECT_NE(run.out.find("  2  falscher Aufruf"), std::string::npos);
    }
}

TEST_F(PaarungTest, VersionIsTheProjectVersion) {
    const ProgramRun run = paarung({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // PAARUNG_VERSION is a string literal from the build and is joined to its neighbours by the
    // compiler.
    EXPECT_EQ(run.out, "paarung " PAARUNG_VERSION "\n");
}

// ---------------------------------------------------------------------------------------------
// check

struct CheckCase {
    const char* name;
    // The complete tables of a file; the rows change a single byte of them at most.
    TPaarungMatrix matrix;
    // Standard output to the last character, as a finding is a result and not an error: standard
    // error stays empty even with exit code 1.
    std::string out;
    int exitCode;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckTest : public PaarungTest, public ::testing::WithParamInterface<CheckCase> {};

// In WrongTotalsReport the second pairing of day 1 turns from 4-2 into 1-2. Team 1 thus has one
// game more than it should and team 4 one fewer, which gives the two lines. A value of 0 or one
// above the class, such as 200 among 16 teams, is reported as a single field instead, with its
// day, pairing and side.
TEST_P(CheckTest, PrintsTheEditorsMessageLineByLine) {
    const ProgramRun run = paarung({"check", matrixFile("liga.par", GetParam().matrix)});
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, CheckTest, ::testing::Values(
    CheckCase{"OriginalTables", OriginalTables, "Alles okay !\n", 0},
    CheckCase{"WrongTotalsReport", originalsWith({{cellOffset(1, 1, 2, 1), 1}}),
              "Fehler bei \"3-4 Teams\" !\n\n"
              "Das Team 1 hat zu viele Spiele.\n"
              "Das Team 4 hat zu wenig Spiele.\n", 1},
    CheckCase{"ZeroField", originalsWith({{cellOffset(2, 3, 1, 2), 0}}),
              "Das Feld Tag=3, Paarung=1, Team=2 bei \"5-6 Teams\" ist gleich 0 !\n", 1},
    CheckCase{"ByteAboveTheClass", originalsWith({{cellOffset(7, 15, 8, 2), 200}}),
              "Das Feld Tag=15, Paarung=8, Team=2 bei \"15-16 Teams\" ist zu groß !\n", 1}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PaarungTest, CheckOfSeveralFilesNamesEachAndExitsWithTheWorst) {
    // With several files each report is headed by the file's path; CheckTest covers the single
    // file without such a heading.
    const std::string good = matrixFile("gut.par", OriginalTables);
    const std::string bad = matrixFile("falsch.par", originalsWith({{cellOffset(1, 1, 2, 1), 1}}));
    const std::string missing = work.file("fehlt.par");
    const std::string badReport = "Fehler bei \"3-4 Teams\" !\n\nDas Team 1 hat zu viele "
                                  "Spiele.\nDas Team 4 hat zu wenig Spiele.\n";

    // Results 0 and 1 together give 1.
    const ProgramRun two = paarung({"check", good, bad});
    EXPECT_EQ(two.out, good + ":\nAlles okay !\n" + bad + ":\n" + badReport);
    EXPECT_EQ(two.err, "");
    EXPECT_EQ(two.exitCode, 1);

    // The file that cannot be opened comes first, to show that the others are still checked after
    // it. Its 2 outweighs the 1 of the wrong table and the 0 of the good one.
    const ProgramRun three = paarung({"check", missing, bad, good});
    EXPECT_EQ(three.out, bad + ":\n" + badReport + good + ":\nAlles okay !\n");
    // The missing file appears on standard error alone and gets no heading on standard output.
    EXPECT_EQ(three.err, "Die Datei " + missing + " konnte nicht geöffnet werden\n");
    EXPECT_EQ(three.exitCode, 2);
}

TEST_F(PaarungTest, FileThatCannotBeLoadedExitsWith2) {
    const std::string shortFile = work.file("kurz.par");
    // 100 bytes would cover the first three tables, which take 98. The file is refused all the
    // same: a part of it is never shown or judged.
    writeBytes(shortFile, testsupport::patternBytes(100, 1));
    // These commands share one way of failing on a file that does not load: exit code 2, nothing
    // on standard output and one sentence that gives both lengths.
    for (const char* command : {"check", "analyse", "show", "export"}) {
        const ProgramRun run = paarung({command, shortFile});
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(run.err, "Die Datei " + shortFile +
                               " ist zu kurz: 100 statt 742 Bytes. Sie wurde nicht geladen.\n")
            << command;
    }
}

// ---------------------------------------------------------------------------------------------
// analyse

TEST_F(PaarungTest, AnalyseFindsTheOriginalTablesValidWithTheLeastBreaks) {
    const ProgramRun run = paarung({"analyse", matrixFile("original.par", OriginalTables)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const TeamClass& tc : kTeamClasses) {
        // A round robin of an even number n of teams has at least n - 2 breaks, a break being two
        // home or two away games in a row. The original tables reach that minimum in every class:
        // 2 for 4 teams, 14 for 16.
        const std::string n = std::to_string(tc.teams), breaks = std::to_string(tc.teams - 2);
        EXPECT_NE(run.out.find(std::string(tc.caption) + ": gültiges Rundenturnier\n"),
                  std::string::npos)
            << tc.caption;
        EXPECT_NE(run.out.find("  Breaks gesamt: " + breaks + ", Minimum für " + n +
                               " Teams: " + breaks + "\n"),
                  std::string::npos)
            << tc.caption;
    }
    // The result line is the last one, separated from the tables by an empty line.
    EXPECT_TRUE(run.out.ends_with("\nErgebnis: 7 von 7 Tabellen sind gültige Rundenturniere.\n"));
}

struct AnalyseCase {
    const char* name;
    // Differs from the original tables in the first table at most; the count of valid tables in
    // the test rests on this.
    TPaarungMatrix matrix;
    std::string out; // of `analyse --teams 4`
    int exitCode;
};

void PrintTo(const AnalyseCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyseTest : public PaarungTest, public ::testing::WithParamInterface<AnalyseCase> {};

// Judges the games and not just the totals. MoreBreaksThanNeededIsStillValid turns 1-2 on day 3
// into 2-1: team 1 then plays home, away, away and team 2 away, home, home. Each gains a break on
// day 3, the sum rises from 2 to 4, and the table stays valid. DayCopiedOverAnother gives every
// team its three games, yet fails, because two pairs meet twice and two never.
TEST_P(AnalyseTest, JudgesTheTableAsARoundRobin) {
    const std::string file = matrixFile("liga.par", GetParam().matrix);
    // --teams limits the output to one table and leaves out the closing result line.
    const ProgramRun one = paarung({"analyse", file, "--teams", "4"});
    EXPECT_EQ(one.out, GetParam().out);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.exitCode, GetParam().exitCode);

    // All seven classes: only the 4-team table differs from the original tables.
    const ProgramRun all = paarung({"analyze", file});
    // The 4-team table is the first in the file, so the full output must begin with exactly what
    // was printed for it alone. This run also uses the other spelling, "analyze".
    EXPECT_TRUE(all.out.starts_with(GetParam().out));
    // One bad table out of seven leaves 6, and the exit code of the whole file is then the same as
    // that of the table.
    const std::string valid = GetParam().exitCode == 0 ? "7" : "6";
    EXPECT_TRUE(all.out.ends_with("\nErgebnis: " + valid +
                                  " von 7 Tabellen sind gültige Rundenturniere.\n"));
    EXPECT_EQ(all.exitCode, GetParam().exitCode);
}

// The 4-team table as built in: day 1: 1-3 4-2, day 2: 2-3 4-1, day 3: 1-2 3-4.
// clang-format off
INSTANTIATE_TEST_SUITE_P(FourTeams, AnalyseTest, ::testing::Values(
    AnalyseCase{"OriginalTable", OriginalTables,
                "3-4 Teams: gültiges Rundenturnier\n"
                "  Team  Heimspiele  Breaks  längste Serie  Break an Tag\n"
                "     1           2       0              1\n"
                "     2           1       0              1\n"
                "     3           1       1              2  2\n"
                "     4           2       1              2  2\n"
                "  Breaks gesamt: 2, Minimum für 4 Teams: 2\n", 0},
    AnalyseCase{"MoreBreaksThanNeededIsStillValid",
                originalsWith({{cellOffset(1, 3, 1, 1), 2}, {cellOffset(1, 3, 1, 2), 1}}),
                "3-4 Teams: gültiges Rundenturnier\n"
                "  Team  Heimspiele  Breaks  längste Serie  Break an Tag\n"
                "     1           1       1              2  3\n"
                "     2           2       1              2  3\n"
                "     3           1       1              2  2\n"
                "     4           2       1              2  2\n"
                "  Breaks gesamt: 4, Minimum für 4 Teams: 2\n", 0},
    AnalyseCase{"DayCopiedOverAnother",
                originalsWith({{cellOffset(1, 2, 1, 1), 1}, {cellOffset(1, 2, 1, 2), 3},
                               {cellOffset(1, 2, 2, 1), 4}, {cellOffset(1, 2, 2, 2), 2}}),
                "3-4 Teams: kein gültiges Rundenturnier\n"
                "  Team 1 und Team 3 treffen 2-mal aufeinander (Tag 1: 1-3, Tag 2: 1-3).\n"
                "  Team 1 und Team 4 treffen nie aufeinander.\n"
                "  Team 2 und Team 3 treffen nie aufeinander.\n"
                "  Team 2 und Team 4 treffen 2-mal aufeinander (Tag 1: 4-2, Tag 2: 4-2).\n", 1},
    AnalyseCase{"SelfPairing", originalsWith({{cellOffset(1, 1, 1, 2), 1}}),
                "3-4 Teams: kein gültiges Rundenturnier\n"
                "  Tag 1, Paarung 1 (1-1): Team 1 spielt gegen sich selbst.\n"
                "  Tag 1: Team 3 spielt nicht.\n"
                "  Team 1 und Team 3 treffen nie aufeinander.\n", 1},
    AnalyseCase{"TeamTwiceOnOneDay", originalsWith({{cellOffset(1, 1, 2, 1), 1}}),
                "3-4 Teams: kein gültiges Rundenturnier\n"
                "  Tag 1: Team 1 spielt 2-mal (Paarung 1: 1-3, Paarung 2: 1-2).\n"
                "  Tag 1: Team 4 spielt nicht.\n"
                "  Team 1 und Team 2 treffen 2-mal aufeinander (Tag 1: 1-2, Tag 3: 1-2).\n"
                "  Team 2 und Team 4 treffen nie aufeinander.\n", 1},
    AnalyseCase{"ValueOutOfRange", originalsWith({{cellOffset(1, 3, 2, 2), 0}}),
                "3-4 Teams: kein gültiges Rundenturnier\n"
                "  Tag 3, Paarung 2 (3-0): zweites Team 0 liegt nicht zwischen 1 und 4.\n"
                "  Tag 3: Team 4 spielt nicht.\n"
                "  Team 3 und Team 4 treffen nie aufeinander.\n", 1}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------------------------
// show

TEST_F(PaarungTest, ShowPrintsOneLinePerDay) {
    // The byte 200 in the very last cell makes the 16-team table invalid. show prints it as it is
    // and still exits with 0, for it displays the tables without judging them.
    const std::string file =
        matrixFile("liga.par", originalsWith({{cellOffset(7, 15, 8, 2), 200}}));
    const ProgramRun four = paarung({"show", file, "--teams", "4"});
    EXPECT_EQ(four.out, "3-4 Teams\nTag 1: 1-3 4-2\nTag 2: 2-3 4-1\nTag 3: 1-2 3-4\n");
    EXPECT_EQ(four.exitCode, 0);

    const ProgramRun all = paarung({"show", file});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.err, "");
    // The tables follow each other with an empty line between them, the smallest first.
    EXPECT_TRUE(all.out.starts_with(four.out + "\n5-6 Teams\nTag 1: 1-3 4-2 6-5\n"));
    EXPECT_NE(all.out.find("\n\n15-16 Teams\nTag 1: 1-14 3-12 5-10 7-8 9-6 11-4 13-15 16-2\n"
                           "Tag 2: 2-13 4-9 6-7 8-5 10-3 12-1 14-16 15-11\n"),
              std::string::npos);
    // The changed cell is the last thing printed, so its value also shows that the output runs to
    // the end of the file.
    EXPECT_TRUE(all.out.ends_with("\nTag 15: 1-16 4-13 6-11 8-9 10-7 12-5 14-3 15-200\n"));
}

// ---------------------------------------------------------------------------------------------
// export, import, originals

TEST_F(PaarungTest, ExportAndImportGiveBackTheSameBytes) {
    TPaarungMatrix matrix{};
    // Conversion to a byte keeps the low 8 bits: i = 0 gives 255, i = 1 gives 252, i = 86 gives
    // 253. As 3 is odd, 256 consecutive cells take on all 256 values. Most of them are no team
    // numbers at all, so neither direction may reject or alter what makes no sense as a table.
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        matrix[i] = std::uint8_t(255 - i * 3); // every byte value, unrelated to the offsets
    const std::string par = matrixFile("liga.par", matrix), csv = work.file("liga.csv");

    // Without -o the CSV goes to standard output. Its first row shows the first two bytes of the
    // file, 255 and 252.
    const ProgramRun toStdout = paarung({"export", par});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_TRUE(toStdout.out.starts_with("Teams,Tag,Paarung,Team1,Team2\r\n4,1,1,255,252\r\n"));
    const ProgramRun toFile = paarung({"export", par, "-o", csv});
    EXPECT_EQ(toFile.exitCode, 0);
    // The two texts are joined so that one comparison proves both empty: writing to a file is
    // silent.
    EXPECT_EQ(toFile.out + toFile.err, "");
    // The CR and LF of each line must arrive alike on both ways, which is why both are read in
    // binary mode.
    EXPECT_EQ(readText(csv), toStdout.out);

    // The umlaut checks along the way that the output name gets through the command line and onto
    // the disk unharmed.
    const std::string back = work.file("zurück.par");
    const ProgramRun imported = paarung({"import", csv, "--output", back});
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(readBytes(back), bytesOf(matrix));
    // Exporting the imported file once more has to give the first text again.
    EXPECT_EQ(paarung({"export", back}).out, toStdout.out);
}

TEST_F(PaarungTest, ImportTakesSemicolonsAndUsesTheOutputNameAsGiven) {
    std::string csv = ExportMatrixCsv(OriginalTables);
    // Commas occur in the exported text only as separators, so replacing them all gives the same
    // table in the semicolon form.
    std::replace(csv.begin(), csv.end(), ',', ';');
    writeText(work.file("liga.csv"), csv);
    const ProgramRun run = paarung({"import", work.file("liga.csv"), "-o", work.file("liga.Par")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The name is kept with its capital P and gets no further ending. In the expected list it
    // stands before "liga.csv", since capital letters sort before small ones in byte order.
    EXPECT_EQ(work.entries(), (std::vector<std::string>{"liga.Par", "liga.csv"}));
    EXPECT_EQ(readBytes(work.file("liga.Par")), bytesOf(OriginalTables));
}

struct ImportErrorCase {
    const char* name;
    std::string from; // the first occurrence in the exported original tables ...
    std::string to;   // ... becomes this; with `from` empty, `to` is appended
    std::string err;
};

void PrintTo(const ImportErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportErrorTest : public PaarungTest,
                        public ::testing::WithParamInterface<ImportErrorCase> {};

// A wrong row must stop the import before anything is written, so even an empty liga.par would be
// a failure.
TEST_P(ImportErrorTest, WritesNothingAndExitsWith1) {
    std::string csv = ExportMatrixCsv(OriginalTables);
    if (GetParam().from.empty())
        csv += GetParam().to;
    else
        csv.replace(csv.find(GetParam().from), GetParam().from.size(), GetParam().to);
    writeText(work.file("liga.csv"), csv);

    const ProgramRun run = paarung({"import", work.file("liga.csv"), "-o", work.file("liga.par")});
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exitCode, 1);
    // The list has to be exact, so that a temporary file left behind would be noticed as well.
    EXPECT_EQ(work.entries(), std::vector<std::string>{"liga.csv"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Import, ImportErrorTest, ::testing::Values(
    ImportErrorCase{"BadText", "\n4,2,1,2,3\r", "\n4,2,1,2,drei\r",
                    "Zeile 4: Das Feld Tag=2, Paarung=1, Team=2 bei \"3-4 Teams\" ist keine Zahl ! \n"},
    ImportErrorCase{"MissingRow", "4,2,2,4,1\r\n", "",
                    "Es fehlt die Paarung Teams=4, Tag=2, Paarung=2 (beim Export Zeile 5).\n"},
    ImportErrorCase{"DoubledRow", "", "6,5,3,5,4\r\n",
                    "Zeile 373: Teams=6, Tag=5, Paarung=3 steht schon in Zeile 22.\n"},
    ImportErrorCase{"RowOutOfRange", "\n6,5,3,5,4\r", "\n6,6,3,5,4\r",
                    "Zeile 22: Tag \"6\" gibt es bei 6 Teams nicht (1 bis 5).\n"},
    ImportErrorCase{"TeamOutOfRange", "\n6,5,3,5,4\r", "\n6,5,3,261,4\r",
                    "Zeile 22: Team1 \"261\" liegt nicht zwischen 0 und 255.\n"},
    ImportErrorCase{"BadHeader", "Team2", "Team 2",
                    "Zeile 1: Kopfzeile Teams,Tag,Paarung,Team1,Team2 erwartet (getrennt durch "
                    "Komma oder Semikolon).\n"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PaarungTest, FailedImportLeavesAnExistingOutputFileAlone) {
    // Just as long as a pairing file but with other content, so replacing it even by a complete
    // table would be seen.
    const std::vector<std::uint8_t> before = testsupport::patternBytes(742, 9);
    writeBytes(work.file("liga.par"), before);
    // The header and the numbers before the "x" are correct, so the import gets as far as reading
    // a pairing before it fails.
    writeText(work.file("liga.csv"), "Teams,Tag,Paarung,Team1,Team2\r\n4,1,1,1,x\r\n");
    const ProgramRun run = paarung({"import", work.file("liga.csv"), "-o", work.file("liga.par")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(readBytes(work.file("liga.par")), before);
    EXPECT_EQ(work.entries(), (std::vector<std::string>{"liga.csv", "liga.par"}));
}

struct UnreadableInputCase {
    const char* name;
    std::string input; // in the work folder, unless it starts with "/"
    // What follows the path in the message; the path itself depends on the folder of the run.
    std::string problem;
};

void PrintTo(const UnreadableInputCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableInputTest : public PaarungTest,
                            public ::testing::WithParamInterface<UnreadableInputCase> {};

TEST_P(UnreadableInputTest, ImportExitsWith1AndWritesNothing) {
    // A folder with the ending of a CSV file: the name alone does not show that it cannot be read
    // as one. ASSERT, because without it the row would test a missing file.
    ASSERT_TRUE(std::filesystem::create_directory(work.path() / "ordner.csv"));
    // Starts like an exported file, but goes on far longer than any such file.
    std::string huge = ExportMatrixCsv(OriginalTables);
    // Adds 11 bytes a round until the text is longer than 1,048,576 bytes. The added rows repeat a
    // pairing, which is an error of its own, so the expected message shows that the size is judged
    // before the content.
    while (huge.size() <= 1 << 20)
        huge += "4,1,1,1,3\r\n";
    writeText(work.file("riesig.csv"), huge);

    const std::string& input = GetParam().input;
    // The rows with a leading slash name a device and not a file in the work folder. /dev/zero
    // never ends, so reading it to the end before judging its size would not return.
    const std::string path = input.starts_with("/") ? input : work.file(input);
    const ProgramRun run = paarung({"import", path, "-o", work.file("liga.par")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Die Datei " + path + GetParam().problem + "\n");
    // Both prepared entries are there in every row, whichever of them is used, so one list fits
    // all rows.
    EXPECT_EQ(work.entries(), (std::vector<std::string>{"ordner.csv", "riesig.csv"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Import, UnreadableInputTest, ::testing::Values(
    UnreadableInputCase{"Missing", "fehlt.csv", " konnte nicht geöffnet werden"},
    UnreadableInputCase{"Folder", "ordner.csv", " konnte nicht geöffnet werden"},
    UnreadableInputCase{"TooLarge", "riesig.csv",
                        " ist zu groß für eine CSV-Datei der Paarungen (mehr als 1 MB). "
                        "Sie wurde nicht gelesen."},
    UnreadableInputCase{"EndlessDevice", "/dev/zero",
                        " ist zu groß für eine CSV-Datei der Paarungen (mehr als 1 MB). "
                        "Sie wurde nicht gelesen."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// An output that is the input itself, under its own name or another one, would be destroyed
// before it is read again. A pairing file written as CSV or a CSV file written as pairing
// file is refused unless --force says it is meant. "@" stands for the work folder.
struct OutputRefusalCase {
    const char* name;
    // "@" is used only in front of a slash, also inside an option such as "--output=@/neu.CSV".
    std::vector<std::string> args;
    std::string problem; // the usage error; empty when the output is written
};

void PrintTo(const OutputRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Its rows are of two kinds, refused and written; the empty problem tells them apart.
class OutputRefusalTest : public PaarungTest,
                          public ::testing::WithParamInterface<OutputRefusalCase> {};

// --force lifts the rule about endings but not the one about input and output being the same:
// ExportOntoItsInputForced is still refused. The endings count without regard to case, as the rows
// with .Par, .PAR and .CSV show, and a name with neither ending is accepted without --force.
TEST_P(OutputRefusalTest, KeepsTheInputAndWhatTheNameSays) {
    const std::string par = matrixFile("liga.par", OriginalTables);
    const std::string csv = work.file("liga.csv");
    writeText(csv, ExportMatrixCsv(OriginalTables));
    // A hard link is a second, equal name for the same file. The two paths share no text beyond
    // the folder, so comparing names could not find that they are one.
    std::filesystem::create_hard_link(testsupport::utf8Path(par),
                                      testsupport::utf8Path(work.file("zweiter Name.csv")));
    // The same once more with umlauts and a space, where the path must also be converted correctly
    // for the file system to find the file.
    std::filesystem::create_hard_link(testsupport::utf8Path(par),
                                      testsupport::utf8Path(work.file("Größe Süd.csv")));
    // Windows makes symbolic links only with a privilege; there the rows that need one skip.
    std::error_code noLink;
    // The target is relative and is looked up in the folder of the link. The form with an error
    // code does not throw, so a system without links still runs the other rows.
    std::filesystem::create_symlink("liga.csv", testsupport::utf8Path(work.file("verweis.par")),
                                    noLink);
    // Taken after the links are made, so they are part of what has to be unchanged.
    const std::vector<std::string> before = work.entries();

    // Replaces the "@" and leaves the slash behind it in place.
    const auto inWork = [&](std::string text) {
        for (std::size_t at; (at = text.find("@/")) != std::string::npos;)
            text.replace(at, 1, work.path().string());
        return text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // GTEST_SKIP leaves the function it stands in, so it has to be here in the test itself and
        // not in the lambda above.
        if (noLink && arg.ends_with("verweis.par"))
            GTEST_SKIP() << "no symbolic link here: " << noLink.message();
        args.push_back(inWork(arg));
    }
    const ProgramRun run = paarung(args);
    // Checked for the accepted rows too: whatever is written, both inputs have to keep their
    // content.
    EXPECT_EQ(readBytes(par), bytesOf(OriginalTables));
    EXPECT_EQ(readText(csv), ExportMatrixCsv(OriginalTables));
    if (GetParam().problem.empty()) {
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
        // Exactly one new entry: the output, with no temporary file beside it.
        EXPECT_EQ(work.entries().size(), before.size() + 1);
        return;
    }
    // The usage error repeats the path as it was given on the command line, so the same
    // replacement is applied to the expected text.
    EXPECT_EQ(run.err, "paarung: " + inWork(GetParam().problem) + "\nHilfe: paarung --help\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(work.entries(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outputs, OutputRefusalTest, ::testing::Values(
    OutputRefusalCase{"ExportOntoItsInput", {"export", "@/liga.par", "-o", "@/liga.par"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/liga.par). Es wurde nichts "
                      "geschrieben."},
    OutputRefusalCase{"ExportOntoItsInputForced", {"export", "@/liga.par", "--force", "-o", "@/liga.par"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/liga.par). Es wurde nichts "
                      "geschrieben."},
    OutputRefusalCase{"ExportOntoASecondNameOfItsInput",
                      {"export", "@/liga.par", "-o", "@/zweiter Name.csv", "--force"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/zweiter Name.csv). Es wurde "
                      "nichts geschrieben."},
    OutputRefusalCase{"ExportOntoASecondNameWithUmlauts",
                      {"export", "@/liga.par", "-o", "@/Größe Süd.csv"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/Größe Süd.csv). Es wurde "
                      "nichts geschrieben."},
    OutputRefusalCase{"ImportOntoItsInput", {"import", "@/liga.csv", "-o", "@/liga.csv"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/liga.csv). Es wurde nichts "
                      "geschrieben."},
    OutputRefusalCase{"ImportThroughALinkOntoItsInput",
                      {"import", "@/liga.csv", "-o", "@/verweis.par"},
                      "Eingabe und Ausgabe sind dieselbe Datei (@/verweis.par). Es wurde nichts "
                      "geschrieben."},
    OutputRefusalCase{"ExportToAPairingFile", {"export", "@/liga.par", "-o", "@/neu.Par"},
                      "export schreibt CSV, die Ausgabe @/neu.Par ist aber eine Paarungsdatei "
                      "(.par). Mit --force wird sie trotzdem geschrieben."},
    OutputRefusalCase{"ExportOfACsvFileOverAPairingFile", {"export", "@/liga.csv", "-o", "@/liga.par"},
                      "export schreibt CSV, die Ausgabe @/liga.par ist aber eine Paarungsdatei "
                      "(.par). Mit --force wird sie trotzdem geschrieben."},
    OutputRefusalCase{"ImportToACsvFile", {"import", "@/liga.csv", "--output=@/neu.CSV"},
                      "import schreibt eine Paarungsdatei, die Ausgabe @/neu.CSV ist aber eine "
                      "CSV-Datei (.csv). Mit --force wird sie trotzdem geschrieben."},
    OutputRefusalCase{"ForceOnACommandWithoutSuchARule", {"originals", "--force", "-o", "@/neu.par"},
                      "originals kennt die Option \"--force\" nicht."},
    OutputRefusalCase{"ExportToAPairingFileForced", {"export", "@/liga.par", "-o", "@/neu.PAR", "--force"}, ""},
    OutputRefusalCase{"ImportToACsvFileForced", {"import", "--force", "@/liga.csv", "-o", "@/neu.csv"}, ""},
    OutputRefusalCase{"ExportToAnyOtherName", {"export", "@/liga.par", "-o", "@/neu.txt"}, ""},
    OutputRefusalCase{"ImportToAnyOtherName", {"import", "@/liga.csv", "-o", "@/neu"}, ""}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// "-o -" follows the convention: standard output, not a file named "-".
TEST_F(PaarungTest, OutputDashIsStandardOutput) {
    const std::string par = matrixFile("liga.par", OriginalTables);
    const std::string csv = work.file("liga.csv");
    writeText(csv, ExportMatrixCsv(OriginalTables));
    // Holds the raw bytes of the table. They are built from a range, so the length does not depend
    // on the value of any byte.
    const std::string pairingFile(OriginalTables.begin(), OriginalTables.end());
    struct Expected {
        std::vector<std::string> args;
        std::string out;
    };
    // Covers a text output and two binary ones, and both "-o -" and "--output=-".
    for (const Expected& e : {Expected{{"export", par, "-o", "-"}, ExportMatrixCsv(OriginalTables)},
                              Expected{{"import", csv, "--output=-"}, pairingFile},
                              Expected{{"originals", "-o", "-"}, pairingFile}}) {
        const ProgramRun run = paarung(e.args);
        EXPECT_EQ(run.exitCode, 0) << e.args.front();
        EXPECT_EQ(run.err, "") << e.args.front();
        // Compares inside EXPECT_TRUE, so a failure names the command without printing two whole
        // tables of binary data.
        EXPECT_TRUE(run.out == e.out) << e.args.front();
    }
    // Nothing was added to the work folder by the three runs.
    EXPECT_EQ(work.entries(), (std::vector<std::string>{"liga.csv", "liga.par"}));
    // Only "-" alone stands for standard output.
    EXPECT_EQ(paarung({"originals", "-o", work.file("-")}).exitCode, 0);
    // A path that merely ends in "-" is an ordinary file name and gets the file.
    EXPECT_EQ(readBytes(work.file("-")), bytesOf(OriginalTables));
}

// transform follows it too; its report then goes to standard error, as assign's does.
TEST_F(PaarungTest, TransformOutputDashWritesTheTableToStandardOutput) {
    // The input must stay untouched too: the list of entries at the end and the output on standard
    // output leave no other place for the result.
    const std::string par = matrixFile("liga.par", OriginalTables);
    const ProgramRun run = paarung({"transform", par, "--teams", "4", "flip-all", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Standard output carries the binary table alone, so the report has to go elsewhere. Turning
    // every game round swaps home and away in all patterns, which leaves each break a break: 2
    // before and 2 after.
    EXPECT_EQ(run.err, "3-4 Teams: 4 Teams\n  flip-all: Breaks vorher 2, nachher 2\n"
                       "  Breaks gesamt: vorher 2, nachher 2, Minimum 2\n");
    // The expected result is worked out here without the program: the table of class 1 lies at the
    // start of the file, and its 12 bytes are pairs of home and away team. Swapping each pair
    // turns all its games round, and the other 730 bytes stay as they are.
    std::vector<std::uint8_t> flipped = bytesOf(OriginalTables);
    for (std::size_t i = 0; i < teamClass(1).tableSize(); i += 2)
        std::swap(flipped[i], flipped[i + 1]);
    EXPECT_TRUE(run.out == std::string(flipped.begin(), flipped.end()));
    EXPECT_EQ(work.entries(), (std::vector<std::string>{"liga.par"}));
}

// Two leagues whose must-wishes clash: the smallest clash of both, and one wish of each to
// make soft.
TEST_F(PaarungTest, AssignNamesTheSmallestClashAndTheFewestWishesToMakeSoft) {
    // In the 4-number table with a mirrored second half, only 1 and 2 or 3 and 4 are never at home
    // together. Wish 2 makes A and D such a pair, and on day 3 the pairs 1-2 and 3-4 meet. So D
    // plays A that day and not B, as wish 1 demands: these two alone already clash.
    const std::string plan = work.file("kreis.saison");
    writeText(plan, R"({"format": 1, "name": "Kreis",
  "leagues": [
    {"name": "Eins", "table": "original", "teams": ["A", "B", "C", "D"], "scheme": "gespiegelt"},
    {"name": "Zwei", "table": "original", "teams": ["E", "F", "G", "H"], "scheme": "einfach"}],
  "wishes": [
    {"kind": "match", "teams": ["D", "B"], "day": 3},
    {"kind": "venue", "teams": ["A", "D"]},
    {"kind": "not-number", "team": "B", "numbers": [1, 2]},
    {"kind": "not-number", "team": "C", "numbers": [1, 2]},
    {"id": "E auf 3", "kind": "fixed", "team": "E", "number": 3},
    {"id": "F auf 3", "kind": "fixed", "team": "F", "number": 3}]})");
    const ProgramRun text = paarung({"assign", plan});
    // A plan whose wishes cannot be met is a finding, so the explanation stands on standard output
    // and the exit code is 1.
    EXPECT_EQ(text.exitCode, 1) << text.err;
    EXPECT_EQ(text.out,
              "Saison: Kreis\n"
              "\n"
              "Diese 2 Muss-Wünsche widersprechen sich: Wunsch 1 (D gegen B an Spieltag 3) und "
              "Wunsch 2 (A und D nie am selben Termin zu Hause (gemeinsamer Platz)). Ohne einen "
              "beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder streichen Sie "
              "einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).\n"
              "Wenn diese 2 Wünsche weich werden, lassen sich alle übrigen erfüllen: Wunsch 1 (D "
              "gegen B an Spieltag 3) und E auf 3 (E bekommt die Schlüsselzahl 3).\n");

    // In league Zwei, E and F both want number 3, so one of them has to give way. In Eins it must
    // be wish 1: with wish 2 soft, D and B would take 3 and 4, as B may not have 1 or 2, and
    // nothing would be left for C. One wish of each league is therefore the least.
    const ProgramRun json = paarung({"assign", plan, "--json"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object["feasible"], false);
    // A wish without an id is named by its position, counted from 1; one with an id appears under
    // that id, as "E auf 3" does in the correction.
    EXPECT_EQ(object["conflict"], nlohmann::json::array({"Wunsch 1", "Wunsch 2"}));
    // Says that no smaller clash exists, not just that this one is a clash; the field on the
    // correction does the same for its number of wishes.
    EXPECT_EQ(object["conflict_is_smallest"], true);
    EXPECT_EQ(object["correction"], nlohmann::json::array({"Wunsch 1", "E auf 3"}));
    EXPECT_EQ(object["correction_is_fewest"], true);
}

TEST_F(PaarungTest, OriginalsWritesTheBuiltInTables) {
    // The output name is used with its capitals as given, and the command needs no input file.
    const ProgramRun run = paarung({"originals", "-o", work.file("Original.Par")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(readBytes(work.file("Original.Par")), bytesOf(OriginalTables));
}

TEST_F(PaarungTest, OutputThatCannotBeWrittenExitsWith1) {
    // The folder is never created, so opening the output has to fail. The program must not create
    // it either, as the list of entries at the end shows.
    const std::string noFolder = work.file("fehlt") + "/";
    const std::string par = matrixFile("liga.par", OriginalTables);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"originals", "-o", noFolder + "a.par"},
          {"export", par, "-o", noFolder + "a.csv"}}) {
        const ProgramRun run = paarung(args);
        EXPECT_EQ(run.exitCode, 1) << args.front();
        // Only the start is compared; the reason after the colon is left open here. The output is
        // the last argument in both rows, which back() relies on.
        EXPECT_TRUE(
            run.err.starts_with("Die Datei " + args.back() + " konnte nicht gespeichert werden: "))
            << run.err;
    }
    EXPECT_EQ(work.entries(), std::vector<std::string>{"liga.par"});
}

// Every command that writes a file, on a full disk.
struct FullDiskCase {
    const char* name;
    std::vector<std::string> args; // names in the work folder
    // The file that the error message must name. In some rows it exists beforehand and in one it
    // is new.
    std::string output;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

// The files of a test on a disk that runOnFullDisk makes full for the command it runs.
class FullDisk : public PaarungTest {
protected:
#ifdef _WIN32
    // Windows has no file-size limit: the files lie on a tiny disk of their own, which a
    // filling fills before the command runs.
    testsupport::TinyDisk disk;
    // Skipping in SetUp keeps the test body from running, so no test writes to a disk that is not
    // there.
    void SetUp() override {
        if (!disk.unavailable().empty())
            GTEST_SKIP() << disk.unavailable();
    }
    std::string file(const std::string& name) const {
        return disk.folder() + "\\" + name;
    }
    // Fills the disk only now, since the files that the test prepared had to fit on it first. The
    // captured output lies in another folder and is not affected.
    ProgramRun runOnFullDisk(const std::vector<std::string>& args) {
        disk.fill();
        return paarung(args);
    }
    std::vector<std::string> entries() const {
        // The file that fills the disk is taken off the list, so the tests can expect the same
        // names on every system.
        std::vector<std::string> names = testsupport::entriesOf(disk.folder());
        std::erase(names, "füllung");
        return names;
    }
#else
    // A file-size limit of 512 bytes: less than a pairing file or a CSV file, but room for
    // the message on standard error.
    std::string file(const std::string& name) const {
        return work.file(name);
    }
    // The limit applies to this one run, and the files written by the test itself are not bound by
    // it. 512 bytes end within the 742 of a pairing file. The empty second argument keeps standard
    // output captured.
    ProgramRun runOnFullDisk(const std::vector<std::string>& args) {
        return paarung(args, {}, 512);
    }
    std::vector<std::string> entries() const {
        return work.entries();
    }
#endif
};

// Adds the rows to FullDisk. The transform test further down uses FullDisk without rows.
class FullDiskTest : public FullDisk, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, WritesNoPartialOutputAndExitsWith1) {
    // Both files differ from anything the commands would write.
    TPaarungMatrix pattern{};
    // With a stored pattern that no command produces, even a partly overwritten liga.par would
    // differ from what was there.
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        pattern[i] = std::uint8_t(i * 5 + 1);
    writeBytes(file("liga.par"), bytesOf(pattern));
    writeText(file("liga.csv"), ExportMatrixCsv(OriginalTables));
    // Read back from the disk before the command runs, so that the comparison is between two
    // states of the file itself.
    const std::vector<std::uint8_t> parBefore = readBytes(file("liga.par"));
    const std::vector<std::uint8_t> csvBefore = readBytes(file("liga.csv"));

    std::vector<std::string> args = GetParam().args;
    // Starts behind the command and puts the folder before each name. "-o" is the only option the
    // rows may use, as any other would be turned into a path as well.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] != "-o")
            args[i] = file(args[i]);
    const std::string output = file(GetParam().output);
    const ProgramRun run = runOnFullDisk(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The message names the output the user asked for and not a temporary file.
    EXPECT_EQ(run.err, "Die Datei " + output +
                           " konnte nicht gespeichert werden: Zu wenig Speicherplatz.\n");
    // Where the output already existed, its old content has to survive in full; the other file is
    // the input and must not change in any case.
    EXPECT_EQ(readBytes(file("liga.par")), parBefore);
    EXPECT_EQ(readBytes(file("liga.csv")), csvBefore);
    // For ImportToANewFile this means that no incomplete neu.par is left.
    EXPECT_EQ(entries(), (std::vector<std::string>{"liga.csv", "liga.par"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, FullDiskTest, ::testing::Values(
    FullDiskCase{"ImportOverAFile", {"import", "liga.csv", "-o", "liga.par"}, "liga.par"},
    FullDiskCase{"ImportToANewFile", {"import", "liga.csv", "-o", "neu.par"}, "neu.par"},
    FullDiskCase{"ExportOverAFile", {"export", "liga.par", "-o", "liga.csv"}, "liga.csv"},
    FullDiskCase{"OriginalsOverAFile", {"originals", "-o", "liga.par"}, "liga.par"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Standard output on a full disk. Whatever the command found, the user must learn that its
// output is missing.
TEST_F(PaarungTest, OutputToAFullDiskIsReportedAndExitsWith1) {
#ifdef _WIN32
    // Windows has no /dev/full: a file on a tiny disk that a filling has filled.
    const testsupport::TinyDisk disk;
    // The disk is local to this test and not part of the fixture, so the check has to be made
    // here.
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    disk.fill();
    const std::string fullDisk = disk.folder() + "\\ausgabe.txt";
#else
    // /dev/full takes no byte.
    const std::string fullDisk = "/dev/full";
#endif
    // Lies in the ordinary work folder, so reading the input works and nothing but the output can
    // fail.
    const std::string par = matrixFile("liga.par", OriginalTables);
    // Covers commands that would otherwise end with 0, among them check on a correct file and the
    // help.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"export", par},
                                                 {"show", par},
                                                 {"analyse", par},
                                                 {"check", par},
                                                 {"--help"}}) {
        const ProgramRun run = paarung(args, fullDisk);
        EXPECT_EQ(run.exitCode, 1) << args.front();
        // Standard error is still captured in its own file, so the message gets through although
        // standard output is full.
        EXPECT_EQ(run.err, "paarung: Die Ausgabe konnte nicht geschrieben werden.\n")
            << args.front();
    }
}

// ---------------------------------------------------------------------------------------------
// Odd leagues, patterns, transform

// clang-format off
INSTANTIATE_TEST_SUITE_P(SeasonCommands, UsageErrorTest, ::testing::Values(
    UsageCase{"PatternsWithoutTeams", {"patterns", "a.par"}, "patterns verlangt --teams N."},
    UsageCase{"ByeWithAnEvenLeague", {"patterns", "a.par", "--teams", "8", "--bye", "3"},
              "--bye gilt nur mit einer ungeraden Teamzahl (--teams 3, 5, …, 15)."},
    UsageCase{"ByeWithoutTeams", {"analyse", "a.par", "--bye=3"},
              "--bye gilt nur mit einer ungeraden Teamzahl (--teams 3, 5, …, 15)."},
    UsageCase{"ByeBeyondTheTable", {"analyse", "a.par", "--teams", "7", "--bye", "9"},
              "--bye verlangt eine Nummer von 1 bis 8, nicht \"9\"."},
    UsageCase{"ByeNotANumber", {"patterns", "a.par", "--teams", "7", "--bye", "acht"},
              "--bye verlangt eine Nummer von 1 bis 8, nicht \"acht\"."},
    UsageCase{"DoubleSingle", {"patterns", "a.par", "--teams", "8", "--double", "einfach"},
              "--double verlangt gespiegelt, umgekehrt oder englisch, nicht \"einfach\"."},
    UsageCase{"DoubleWithoutValue", {"patterns", "a.par", "--teams", "8", "--double"},
              "--double verlangt eine Reihenfolge."},
    UsageCase{"JsonWithAValue", {"patterns", "a.par", "--teams", "8", "--json=ja"},
              "--json hat keinen Wert."},
    UsageCase{"JsonOfAnotherCommand", {"analyse", "a.par", "--json"},
              "analyse kennt die Option \"--json\" nicht."},
    UsageCase{"TransformWithoutTeams", {"transform", "a.par", "flip-all", "-o", "b.par"},
              "transform verlangt --teams N."},
    UsageCase{"TransformWithoutOutput", {"transform", "a.par", "--teams", "4", "flip-all"},
              "transform verlangt -o AUSGABE.par."},
    UsageCase{"TransformWithoutOperation", {"transform", "a.par", "--teams", "4", "-o", "b.par"},
              "transform verlangt mindestens eine Operation."},
    UsageCase{"TransformDayOutOfRange",
              {"transform", "a.par", "--teams", "4", "flip-all", "flip-day", "4", "-o", "b.par"},
              "flip-day: Tag 4 gibt es bei \"3-4 Teams\" nicht (1 bis 3)."},
    UsageCase{"TransformUnknownOperation", {"transform", "a.par", "--teams", "4", "flip", "-o", "b.par"},
              "unbekannte Operation \"flip\"."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The 4-team table, number 4 spielfrei: day 1 1-3 4-2, day 2 2-3 4-1, day 3 1-2 3-4.
TEST_F(PaarungTest, AnalyseOfAnOddLeagueLeavesOutTheByeNumber) {
    // Without --bye the highest number is free, here 4. Number 1 then plays at home on day 1, is
    // free on day 2 and plays at home on day 3. The free day does not interrupt the series, so
    // this counts as a break on day 3. Number 3 has two away games and then its free day, which
    // gives the second break.
    const std::string file = matrixFile("liga.par", OriginalTables);
    const ProgramRun three = paarung({"analyse", file, "--teams", "3"});
    EXPECT_EQ(three.out, "3-4 Teams: gültiges Rundenturnier (3 Teams, Nummer 4 spielfrei)\n"
                         "  Team  Heimspiele  Breaks  längste Serie  spielfrei  Break an Tag\n"
                         "     1           2       1              2          2  3\n"
                         "     2           1       0              1          1\n"
                         "     3           0       1              2          3  2\n"
                         "  Breaks gesamt: 2, Minimum für 3 Teams: 0\n");
    EXPECT_EQ(three.exitCode, 0);

    // The free number can be chosen. With number 2 free, the 8-number table has no break at all,
    // which is the minimum for an odd league.
    const ProgramRun seven = paarung({"analyse", file, "--teams", "7", "--bye", "2"});
    EXPECT_TRUE(
        seven.out.starts_with("7-8 Teams: gültiges Rundenturnier (7 Teams, Nummer 2 spielfrei)\n"))
        << seven.out;
    // The free number gets no line of its own; the spaces on both sides keep other numbers from
    // matching.
    EXPECT_EQ(seven.out.find("\n     2 "), std::string::npos);
    EXPECT_TRUE(seven.out.ends_with("  Breaks gesamt: 0, Minimum für 7 Teams: 0\n")) << seven.out;
    EXPECT_EQ(seven.exitCode, 0);
}

TEST_F(PaarungTest, PatternsOfTheSixteenTeamTable) {
    const std::string file = matrixFile("liga.par", OriginalTables);
    const ProgramRun run = paarung({"patterns", file, "--teams", "16"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Lines are picked out instead of comparing the full output. In the row of number 3 the two
    // away games on days 12 and 13 are its one break, and its 7 home games are the H in the
    // pattern.
    for (const char* line :
         {"15-16 Teams: 16 Teams, einfache Runde\n",
          "\n       1  HAHAHAHAHAHAHAH     8       0          1              1  2             2\n",
          "\n       3  HAHAHAHAHAHAAHA     7       1          1              2  4             4, "
          "15\n",
          "\n  Komplementäre Paare (8): 1+2, 3+4, 5+6, 7+8, 9+10, 11+12, 13+14, 15+16\n",
          "\n  Nie zugleich daheim (9): 1+2, 3+4, 3+15, 5+6, 7+8, 9+10, 11+12, 13+14, 15+16\n",
          "\n  Breaks gesamt: 14, Minimum: 14\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    const ProgramRun json = paarung({"patterns", file, "--teams", "16", "--json"});
    EXPECT_EQ(json.exitCode, 0);
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object["breaks"], 14);
    EXPECT_EQ(object["minimum_breaks"], 14);
    // Complementary means that exactly one of the two is at home on each day. 3 and 15 are missing
    // here although they are never at home together, because that still allows days on which both
    // are away.
    EXPECT_EQ(object["complementary"], nlohmann::json::parse("[[1,2],[3,4],[5,6],[7,8],[9,10],"
                                                             "[11,12],[13,14],[15,16]]"));
    EXPECT_EQ(object["never_home_together"].size(), 9u);
    // The pairs are sorted, so [3,15] follows [1,2] and [3,4] at index 2.
    EXPECT_EQ(object["never_home_together"][2], nlohmann::json::parse("[3,15]"));
    ASSERT_EQ(object["numbers"].size(), 16u);
    // Index 2 holds number 3. The comparison covers the whole object, so an additional field would
    // fail as well.
    EXPECT_EQ(object["numbers"][2], nlohmann::json::parse(R"({"number": 3,
        "pattern": "HAHAHAHAHAHAAHA", "home": 7, "breaks": 1, "longest_home_run": 1,
        "longest_away_run": 2})"));
    // The distance between the two games of a pair exists only in a season with a second half.
    EXPECT_FALSE(object.contains("separation"));
}

TEST_F(PaarungTest, PatternsOfASeasonWithByeAndSecondHalf) {
    // "umgekehrt" runs the second half backwards with home and away swapped. Number 2 has -HA in
    // the first half, so HA- follows, giving -HAHA-. The last day of the first half is thus
    // repeated at once the other way round, which is why the separation is 0. The breaks are the
    // two of number 1 and the two of number 3, counted across free days.
    const std::string file = matrixFile("liga.par", OriginalTables);
    const ProgramRun run =
        paarung({"patterns", file, "--teams", "3", "--double", "umgekehrt", "--json"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(R"({
        "numbers": [
          {"number": 1, "pattern": "H-HA-A", "home": 2, "breaks": 2,
           "longest_home_run": 2, "longest_away_run": 2},
          {"number": 2, "pattern": "-HAHA-", "home": 2, "breaks": 0,
           "longest_home_run": 1, "longest_away_run": 1},
          {"number": 3, "pattern": "AA--HH", "home": 2, "breaks": 2,
           "longest_home_run": 2, "longest_away_run": 2}],
        "complementary": [[1, 2], [1, 3], [2, 3]],
        "never_home_together": [[1, 2], [1, 3], [2, 3]],
        "breaks": 4, "minimum_breaks": 0, "separation": 0})"));
}

TEST_F(PaarungTest, PatternsOfAnInvalidTableSayWhyAndExitWith1) {
    // Turns 1-3 on day 1 into 1-1, the same table as in the SelfPairing row of analyse, and the
    // same explanation is expected.
    const std::string file = matrixFile("liga.par", originalsWith({{cellOffset(1, 1, 1, 2), 1}}));
    const std::string why = "3-4 Teams: kein gültiges Rundenturnier\n"
                            "  Tag 1, Paarung 1 (1-1): Team 1 spielt gegen sich selbst.\n"
                            "  Tag 1: Team 3 spielt nicht.\n"
                            "  Team 1 und Team 3 treffen nie aufeinander.\n";
    const ProgramRun text = paarung({"patterns", file, "--teams", "4"});
    EXPECT_EQ(text.out, why);
    // Unlike show, patterns refuses an invalid table, as its findings are about a round robin.
    EXPECT_EQ(text.exitCode, 1);
    // With --json, standard output holds JSON or nothing.
    const ProgramRun json = paarung({"patterns", file, "--teams", "4", "--json"});
    EXPECT_EQ(json.out, "");
    // The same text moves to standard error with --json, so that a program reading standard output
    // never has to parse prose.
    EXPECT_EQ(json.err, why);
    EXPECT_EQ(json.exitCode, 1);
}

TEST_F(PaarungTest, TransformChangesOnlyItsTableAndItsInverseGivesItBack) {
    const std::string file = matrixFile("liga.par", OriginalTables);
    const std::string changed = work.file("neu.par"), back = work.file("zurück.par");
    // The operations are applied from left to right, each to the result of the one before.
    const ProgramRun run = paarung({"transform", file, "--teams", "16", "swap-days", "1", "2",
                                    "shift-days", "-3", "swap-numbers", "1", "16", "-o", changed});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The breaks of one line are the starting point of the next: 14, 26, 40, 40. Swapping two
    // numbers only exchanges their patterns, so the sum stays. The minimum of 14 is that of the
    // class and does not depend on the operations.
    EXPECT_EQ(run.out, "15-16 Teams: 16 Teams\n"
                       "  swap-days 1 2: Breaks vorher 14, nachher 26\n"
                       "  shift-days -3: Breaks vorher 26, nachher 40\n"
                       "  swap-numbers 1 16: Breaks vorher 40, nachher 40\n"
                       "  Breaks gesamt: vorher 14, nachher 40, Minimum 14\n");
    const std::vector<std::uint8_t> bytes = readBytes(changed);
    ASSERT_EQ(bytes.size(), kMatrixSize);
    // The 16-team table is the last one. It starts at byte 502, after the six smaller tables, and
    // everything before it has to be identical to the input.
    const std::size_t first = teamClass(7).offset;
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.begin() + std::ptrdiff_t(first), OriginalTables.begin()));
    // Without this the test would also pass if the program had merely copied the file.
    EXPECT_NE(bytes, bytesOf(OriginalTables));
    EXPECT_EQ(paarung({"check", changed}).out, "Alles okay !\n");

    // The inverse takes the steps in reverse order. Swapping is its own inverse, and the shift by
    // -3 is undone by one of 3.
    const ProgramRun inverse =
        paarung({"transform", changed, "--teams", "16", "swap-numbers", "1", "16", "shift-days",
                 "3", "swap-days", "1", "2", "-o", back});
    EXPECT_EQ(inverse.exitCode, 0);
    EXPECT_EQ(readBytes(back), bytesOf(OriginalTables));
}

TEST_F(PaarungTest, TransformOfAnInvalidTableWarnsAndWritesAllTheSame) {
    // Team 1 against itself on day 1. transform works on such a table all the same and says so,
    // while patterns refuses it.
    const TPaarungMatrix invalid = originalsWith({{cellOffset(1, 1, 1, 2), 1}});
    const std::string file = matrixFile("liga.par", invalid);
    const ProgramRun run =
        paarung({"transform", file, "--teams", "4", "flip-all", "-o", work.file("neu.par")});
    EXPECT_EQ(run.exitCode, 0);
    // The operation is listed without numbers of breaks, and the line with the total is missing
    // too: for an invalid table they are not given.
    EXPECT_EQ(run.out, "3-4 Teams: 4 Teams\n  flip-all\n");
    EXPECT_EQ(run.err, "Warnung: Die Tabelle \"3-4 Teams\" ist kein gültiges Rundenturnier "
                       "(paarung analyse sagt, warum). Die Operationen werden trotzdem "
                       "angewandt, aber es gab keine Gültigkeit zu erhalten.\n");
    // Built by the same swapping of pairs as in the test with "-o -", from the invalid table: 1-1
    // stays 1-1 and the remaining games are turned round.
    std::vector<std::uint8_t> flipped = bytesOf(invalid);
    for (std::size_t i = 0; i < teamClass(1).tableSize(); i += 2)
        std::swap(flipped[i], flipped[i + 1]);
    EXPECT_EQ(readBytes(work.file("neu.par")), flipped);
}

TEST_F(FullDisk, TransformThatCannotWriteKeepsTheFileThatWasThere) {
    const std::string input = file("liga.par"), output = file("neu.par");
    writeBytes(input, bytesOf(OriginalTables));
    // The old output differs from the input in its first byte, 9 instead of 1, and flip-all would
    // write a 3 there. So neither a copy of the input nor the finished result could pass for the
    // old content.
    writeBytes(output, bytesOf(originalsWith({{0, 9}})));
    // Bad operations write nothing; a full disk leaves the old output as it was.
    const ProgramRun bad =
        paarung({"transform", input, "--teams", "4", "swap-numbers", "1", "-o", output});
    // swap-numbers has one argument where it needs two, and "-o" is not taken for the second one.
    // This run uses the disk while it still has room, so the failure is about the operations
    // alone.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "paarung: Bei swap-numbers fehlt ein Argument (swap-numbers A B).\n"
                       "Hilfe: paarung --help\n");
    // The same output again, now with a correct operation, so that only writing can fail.
    const ProgramRun full =
        runOnFullDisk({"transform", input, "--teams", "4", "flip-all", "-o", output});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "Die Datei " + output +
                            " konnte nicht gespeichert werden: Zu wenig Speicherplatz.\n");
    // Compared after both failures, so the old file has to have come through the usage error and
    // the full disk.
    EXPECT_EQ(readBytes(output), bytesOf(originalsWith({{0, 9}})));
    EXPECT_EQ(entries(), (std::vector<std::string>{"liga.par", "neu.par"}));
}

// Needs neither the fixture nor the program: it compares a file, whose path comes from the build,
// with the tables compiled into the tests. Should the two drift apart, the default file would no
// longer match what `originals` writes.
TEST(BuiltDefaultFile, IsTheBuiltInTables) {
    EXPECT_EQ(readBytes(PAARUNG_ORIGINAL_PAR), bytesOf(OriginalTables));
}

} // namespace
} // namespace paarung
