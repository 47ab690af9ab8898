#pragma once

// The command line of `assign` and `verify`: one plan file and, for `assign`, --los, -o and
// --json.

#include "season/plan_file.h"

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

// Reads the command line (see ParseSeasonOptions) and loads its plan. Returns the code to
// end with, after printing why to `err`: a usage error, kShowHelp, or a plan that cannot
// be loaded; nothing when `loaded` holds the loaded plan.
std::optional<int> PrepareSeasonCommand(const std::vector<std::string>& args, bool searchOptions,
                                        SeasonOptions& options, LoadedPlan& loaded,
                                        std::ostream& err);

} // namespace paarung
