#pragma once

// The one reader of `paarung`'s arguments after the command's name, for every command: its
// files, the options it takes, and the German usage error when they do not fit.

#include "patterns/season_schedule.h"
#include "patterns/table_operations.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// The options a command may take, as bits of CommandGrammar::options. --force is not
// listed there: it goes with the commands whose output has a forced ending (see
// ForcedOutputEnding).
enum CommandOption : unsigned {
    kTeamsOption = 1u << 0,  // --teams N
    kByeOption = 1u << 1,    // --bye K
    kDoubleOption = 1u << 2, // --double FOLGE
    kJsonOption = 1u << 3,   // --json
    kOutputOption = 1u << 4, // -o, --output DATEI
    kSeedOption = 1u << 5,   // --los STARTWERT
    kFormatOption = 1u << 6, // --format FORMAT
    kLeagueOption = 1u << 7, // --league NAME
    kTeamOption = 1u << 8,   // --team NAME
    kForceOption = 1u << 9,  // --force
    kLimitOption = 1u << 10, // --limit SEKUNDEN
    kKeepOption = 1u << 11,  // --keep
    kClubOption = 1u << 12,  // --club NAME
    kGroundOption = 1u << 13, // --ground NAME
    kChangedSinceOption = 1u << 14, // --changed-since JJJJ-MM-TT
    // move: the game, and what becomes of it
    kHomeOption = 1u << 15,   // --home MANNSCHAFT
    kAwayOption = 1u << 16,   // --away MANNSCHAFT
    kDateOption = 1u << 17,   // --date JJJJ-MM-TT
    kTimeOption = 1u << 18,   // --time HH:MM
    kVenueOption = 1u << 19,  // --venue TEXT
    kNoteOption = 1u << 20,   // --note TEXT
    kCancelOption = 1u << 21, // --cancel
    kUndoOption = 1u << 22,   // --undo
};

struct CommandGrammar {
    std::string_view name;
    unsigned options = 0;  // the CommandOptions it takes
    unsigned required = 0; // the ones it cannot do without
    std::size_t minFiles = 1;
    std::size_t maxFiles = 1;
    const char* filesRule = "genau eine Paarungsdatei"; // what "verlangt" when the count is off
    // What "verlangt" when a required -o is missing.
    const char* outputRule = "-o AUSGABE.par";
    // The words after the first file are table operations (transform).
    bool operations = false;
};

// What the arguments said. Only what the command's grammar allows is ever set.
struct CommandLine {
    std::vector<std::string> files;
    std::vector<TableOperation> operations;
    std::optional<std::string> output;
    std::optional<int> teamClass; // k of --teams N
    int teams = 0;                // N of --teams N, odd for a league with a bye
    int bye = 0;                  // of --bye K, or N + 1 for an odd N without it
    std::optional<Scheme> scheme;
    std::optional<std::uint64_t> seed;
    std::optional<std::chrono::milliseconds> limit; // of --limit SEKUNDEN
    std::optional<std::string> format;              // one of kScheduleFormatNames (publish/)
    std::optional<std::string> league;
    std::optional<std::string> team;
    std::optional<std::string> club;
    std::optional<std::string> ground;
    std::optional<std::chrono::year_month_day> changedSince; // of --changed-since JJJJ-MM-TT
    std::optional<std::string> home;
    std::optional<std::string> away;
    std::optional<std::chrono::year_month_day> date; // a real day of the calendar
    std::optional<std::string> time;                 // "HH:MM", 00:00 to 23:59
    std::optional<std::string> venue;
    std::optional<std::string> note; // may be empty
    bool cancel = false;
    bool undo = false;
    bool json = false;
    bool force = false;
    bool keep = false; // assign: change as few of the plan's numbers as the optimum allows
    bool help = false; // -h or --help: nothing else is checked then
};

// The formats that --format names.

struct UsageError {
    std::string text;
};

// Reads `args`, whose first is the command's name, by `grammar` into `line`. After "--"
// everything is a file, and so are "-" and numbers such as "-1".
std::optional<UsageError> ParseCommandLine(const CommandGrammar& grammar,
                                           const std::vector<std::string>& args, CommandLine& line);

// Prints `error` as "paarung: …" with the pointer to the help, and returns kExitUsage.
int ReportUsageError(const UsageError& error, std::ostream& err);

} // namespace paarung
