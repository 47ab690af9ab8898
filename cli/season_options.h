#pragma once

// The command line of `assign` and `verify`: one plan file and, for `assign`, --los, -o and
// --json.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

struct SeasonOptions {
    std::string plan;
    std::optional<std::uint64_t> seed; // --los SEED
    std::optional<std::string> output; // -o, --output
    bool json = false;                 // --json
    bool help = false;                 // -h, --help
};

// Reads `args` (args[0] is the command's name). `searchOptions` allows --los, -o and --json.
// Returns the German usage error, if any.
std::optional<std::string> ParseSeasonOptions(const std::vector<std::string>& args,
                                              bool searchOptions, SeasonOptions& options);

// Prints a usage error as the other commands do and returns their exit code for it.
int ReportUsageError(const std::string& text, std::ostream& err);

} // namespace paarung
