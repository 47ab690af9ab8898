/*
 * Turns an argument list into an exit code by looking up the first word in a constant table of
 * commands, parsing the rest by that entry's grammar and calling the one handler the entry sets.
 * Control runs from RunPaarung through commandNamed, ParseCommandLine and the optional line check
 * to run, which loads a pairing file itself or passes a season plan to runOnPlan. Handlers for
 * tables and plans therefore receive input that has already loaded, and loading failures end here
 * with kExitUsage. An output path is compared with the inputs before any handler starts. The table
 * is constant and each call builds its own CommandLine, so nothing carries over between calls.
 */
#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/output_rules.h"
#include "cli/pairing_file_commands.h"
#include "cli/patterns_command.h"
#include "cli/publish_command.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "cli/transform_command.h"
#include "pairing/pairing_file.h"
#include "publish/season_website.h"
#include "season/plan_file.h"

#include <climits>
#include <cstdint>
#include <ostream>

namespace paarung {
namespace {

// A command runs on nothing read for it (it reads its files itself), on the pairing file of
// its command line, or on the season plan of its command line: exactly one is set.
using PlainRun = int (*)(const CommandLine&, std::ostream& out, std::ostream& err);
using TableRun = int (*)(const CommandLine&, const TPaarungMatrix&, std::ostream& out,
                         std::ostream& err);
using PlanRun = int (*)(const CommandLine&, const LoadedPlan&, std::ostream& out,
                        std::ostream& err);
// Rules between a command's options that its grammar cannot say.
using LineCheck = std::optional<UsageError> (*)(const CommandLine&);

// One row of the command table. run tests onPlan, then plain, and calls onTable without a test, so
// a new row must set one of the three.
struct Command {
    // Its name is both the key commandNamed searches for and the command name OutputRefusal
    // receives.
    CommandGrammar grammar;
    PlainRun plain = nullptr;
    TableRun onTable = nullptr;
    PlanRun onPlan = nullptr;
    // -o may name its own plan: assign writes the numbers into it.
    bool writesIntoItsPlan = false;
    // Null when the grammar says enough. It runs after a successful parse and before any file is
    // read.
    LineCheck checkLine = nullptr;
};

// Adapter to the TableRun signature: RunAnalyse has no use for the error stream, so it is dropped
// here.
int runAnalyse(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
               std::ostream&) {
    return RunAnalyse(line, matrix, out);
}

int runShow(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
            std::ostream&) {
    return RunShow(line, matrix, out);
}

// Picks the fields RunPatterns needs out of the command line. teamClass is dereferenced without a
// test, which holds only while the table lists kTeamsOption as required for patterns.
int runPatterns(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
                std::ostream& err) {
    // Without --double the scheme falls back to a single round. bye is already resolved by the
    // parser: --teams 7 alone gives 8, --teams 7 --bye 2 gives 2, and an even N leaves 0.
    return RunPatterns(matrix,
                       {*line.teamClass, line.bye, line.scheme.value_or(Scheme::Single), line.json},
                       out, err);
}

// Relies on the table requiring both kTeamsOption and kOutputOption for transform; dropping either
// from required would dereference an empty optional here.
int runTransform(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
                 std::ostream& err) {
    return RunTransform(matrix, {*line.teamClass, line.bye, line.operations, *line.output}, out,
                        err);
}

// Completes the usage error when the number of files is off; shared by the plan commands so that
// they word it alike.
constexpr const char* kOnePlan = "genau einen Saisonplan";

// clang-format off
const Command kCommands[] = {
    {.grammar = {.name = "check", .maxFiles = SIZE_MAX,
                 .filesRule = "mindestens eine Paarungsdatei"},
     .plain = RunCheck},
    {.grammar = {.name = "analyse", .options = kTeamsOption | kByeOption}, .onTable = runAnalyse},
    {.grammar = {.name = "analyze", .options = kTeamsOption | kByeOption}, .onTable = runAnalyse},
    {.grammar = {.name = "show", .options = kTeamsOption}, .onTable = runShow},
    {.grammar = {.name = "export", .options = kOutputOption}, .onTable = RunExport},
    {.grammar = {.name = "import", .options = kOutputOption, .required = kOutputOption,
                 .filesRule = "genau eine CSV-Datei"},
     .plain = RunImport},
    {.grammar = {.name = "originals", .options = kOutputOption, .required = kOutputOption,
                 .minFiles = 0, .maxFiles = 0, .filesRule = "keine Eingabedatei"},
     .plain = RunOriginals},
    {.grammar = {.name = "patterns",
                 .options = kTeamsOption | kByeOption | kDoubleOption | kJsonOption,
                 .required = kTeamsOption},
     .onTable = runPatterns},
    {.grammar = {.name = "transform", .options = kTeamsOption | kByeOption | kOutputOption,
                 .required = kTeamsOption | kOutputOption, .maxFiles = SIZE_MAX,
                 .filesRule = "eine Paarungsdatei und Operationen", .operations = true},
     .onTable = runTransform},
    {.grammar = {.name = "assign",
                 .options = kSeedOption | kLimitOption | kKeepOption | kOutputOption | kJsonOption,
                 .filesRule = kOnePlan},
     .onPlan = RunAssign, .writesIntoItsPlan = true},
    {.grammar = {.name = "verify", .filesRule = kOnePlan}, .onPlan = RunVerify},
    {.grammar = {.name = "publish",
                 .options = kFormatOption | kLeagueOption | kTeamOption | kClubOption |
                            kGroundOption | kChangedSinceOption | kOutputOption,
                 .required = kFormatOption | kOutputOption, .filesRule = kOnePlan,
                 .outputRule = "-o AUSGABE (oder -o - für die Standardausgabe)"},
     .onPlan = RunPublish},
    {.grammar = {.name = "move",
                 .options = kLeagueOption | kHomeOption | kAwayOption | kDateOption |
                            kTimeOption | kVenueOption | kGroundOption | kCancelOption |
                            kUndoOption | kNoteOption | kOutputOption,
                 .filesRule = kOnePlan, .outputRule = "-o AUSGABE.saison"},
     .onPlan = RunMove, .writesIntoItsPlan = true, .checkLine = MoveLineProblem},
};
// clang-format on

const Command* commandNamed(const std::string& name) {
    // The match is exact and case-sensitive, so "Check" finds nothing. "analyse" and "analyze" are
    // two rows with the same handler; a change to one row has to be made in the other too. The
    // returned pointer stays valid because the table lives as long as the program.
    for (const Command& command : kCommands)
        if (name == command.grammar.name)
            return &command;
    return nullptr;
}

// Refuses an output that would overwrite one of `inputs` or break the rules on endings.
bool outputRefused(const Command& command, const CommandLine& line,
                   const std::vector<std::string>& inputs, std::ostream& err) {
    // No -o means no path to judge; what happens then, such as export writing to standard output,
    // is up to the handler.
    if (!line.output)
        return false;
    // The website is a folder of files that no input can be.
    const std::optional<std::string> refusal =
        line.format == kWebsiteFormatName
            ? FolderOutputRefusal(*line.output)
            : OutputRefusal(command.grammar.name, inputs, *line.output, line.force);
    // An unset format compares unequal to the website's name, so commands without --format took
    // the OutputRefusal branch above. The code ReportUsageError returns is dropped because both
    // callers return kExitUsage themselves.
    if (refusal)
        ReportUsageError({*refusal}, err);
    return refusal.has_value();
}

// Loads the plan before judging the output, because the table files that must not be overwritten
// are known only from the loaded plan.
int runOnPlan(const Command& command, const CommandLine& line, std::ostream& out,
              std::ostream& err) {
    // front() needs at least one file: the plan commands leave minFiles and maxFiles at their
    // default of 1.
    const std::string& planPath = line.files.front();
    const LoadedPlan loaded = LoadPlan(planPath);
    if (!loaded.loaded()) {
        // All problems go out in one message under the plan's path, and the handler is not called.
        err << TerminalMessage("Der Saisonplan " + planPath + " kann nicht geladen werden:\n" +
                               ProblemsText(loaded.problems));
        return kExitUsage;
    }
    // Warnings do not stop the command. They go to err so that they stay out of a result written
    // to standard output with -o -.
    for (const std::string& warning : loaded.warnings)
        err << TerminalMessage("Warnung: " + warning);
    // The plan and the tables it names are read as well.
    std::vector<std::string> inputs;
    // For assign and move the plan is left out of the inputs, so "assign kreis.saison -o
    // kreis.saison" is not refused for naming its own plan. For publish it stays in, and the same
    // output counts as overwriting an input.
    if (!command.writesIntoItsPlan)
        inputs.push_back(planPath);
    // Added for every plan command: even assign and move may not write over a table the plan
    // names.
    inputs.insert(inputs.end(), loaded.tableFiles.begin(), loaded.tableFiles.end());
    if (outputRefused(command, line, inputs, err))
        return kExitUsage;
    return command.onPlan(line, loaded, out, err);
}

// Chooses the handler by the pointer that is set and returns its exit code unchanged.
int run(const Command& command, const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Comes before the output check below, since for a plan line.files lacks the tables it names
    // and would also forbid assign and move to write into their plan.
    if (command.onPlan)
        return runOnPlan(command, line, out, err);
    // Checked before anything is read, so a refused path leaves no work half done. originals has
    // no files, which leaves only the rules on the output itself to apply.
    if (outputRefused(command, line, line.files, err))
        return kExitUsage;
    // These commands have no single pairing file to load first: check takes any number, import
    // reads a CSV file, and originals reads none.
    if (command.plain)
        return command.plain(line, out, err);
    TPaarungMatrix matrix{};
    // Every table command has at least one file, so front() is valid; for transform the words
    // after it went to line.operations. A failed load returns kExitUsage, not kExitFindings, which
    // is kept for faults found in a table that did load.
    if (const Outcome loaded = LoadMatrix(line.files.front(), matrix); !loaded.ok) {
        err << TerminalMessage(loaded.message);
        return kExitUsage;
    }
    return command.onTable(line, matrix, out, err);
}

} // namespace

// The order of the tests matters: the global options come first because they are not in the
// command table, and the empty list must be ruled out before args[0] is used for the lookup.
int RunPaarung(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Catches help only in first place. "paarung patterns --help" gets past this and is answered
    // after parsing.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        out << HelpText();
        return kExitOk;
    }
    if (!args.empty() && (args[0] == "-V" || args[0] == "--version")) {
        out << "paarung " << PAARUNG_VERSION << "\n";
        return kExitOk;
    }
    if (args.empty())
        return ReportUsageError({"Befehl fehlt."}, err);
    const Command* command = commandNamed(args[0]);
    // The first character decides the wording: "--foo" is reported as an unknown option, "foo" as
    // an unknown command.
    if (command == nullptr)
        return ReportUsageError(
            {(args[0].starts_with("-") ? "unbekannte Option \"" : "unbekannter Befehl \"") +
             args[0] + "\"."},
            err);
    CommandLine line;
    // args is passed whole because the parser expects the command's name as its first element.
    if (const std::optional<UsageError> error = ParseCommandLine(command->grammar, args, line))
        return ReportUsageError(*error, err);
    // Must stay ahead of checkLine: with help set the parser checks nothing else, so required
    // options may be missing and the line is not fit for a handler or a further rule.
    if (line.help) {
        out << HelpText();
        return kExitOk;
    }
    // Of the rows above only move sets a check. A refusal here comes before the plan is opened, so
    // a wrong combination of options is reported even if the plan could not be loaded.
    if (command->checkLine)
        if (const std::optional<UsageError> error = command->checkLine(line))
            return ReportUsageError(*error, err);
    return run(*command, line, out, err);
}

} // namespace paarung
