/*
 * Turns a season command's words into SeasonOptions and then into a loaded plan.
 * PrepareSeasonCommand drives both steps: ParseSeasonOptions reads the words first, and the plan
 * file is opened only when there is neither a usage error nor a request for help.
 * ParseSeasonOptions returns nothing both for usable options and for help, so options.help must be
 * tested before options.plan is used.
 */
#include "cli/season_options.h"

#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"

#include <charconv>
#include <ostream>

namespace paarung {
namespace {

// The whole text must be one unsigned 64-bit number. "12x" stops before the end and
// 18446744073709551616 is out of range, so both give nothing, as does a leading minus, plus or
// space.
std::optional<std::uint64_t> seedOf(const std::string& text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace

std::optional<std::string> ParseSeasonOptions(const std::vector<std::string>& args,
                                              bool searchOptions, SeasonOptions& options) {
    const std::string& name = args.front();
    std::vector<std::string> files;
    ArgumentWalk walk(args);
    while (const std::optional<Argument> arg = walk.next()) {
        const std::string& option = arg->text;
        if (arg->kind == Argument::Kind::Word) {
            files.push_back(arg->text);
        } else if (arg->kind == Argument::Kind::Help) {
            options.help = true;
        } else if (searchOptions && arg->given == "--json") {
            options.json = true;
        } else if (searchOptions && (option == "--los" || option == "-o" || option == "--output") &&
                   !(option == "-o" && arg->attachedValue)) {
            // An -o with its value attached doesn't get here; the condition above leaves it to the
            // unknown-option error.
            const std::optional<std::string> value = walk.value(*arg);
            if (!value)
                return option + (option == "--los" ? " verlangt einen Startwert."
                                                   : " verlangt einen Dateinamen.");
            if (option == "--los") {
                // Tests whether a seed is present, not its value, so "--los 0 --los 5" is refused
                // too.
                if (options.seed)
                    return std::string("--los ist doppelt angegeben.");
                options.seed = seedOf(*value);
                if (!options.seed)
                    return "--los verlangt eine ganze Zahl von 0 bis 18446744073709551615, "
                           "nicht \"" +
                           *value + "\".";
            } else {
                if (value->empty())
                    return option + " verlangt einen Dateinamen.";
                if (options.output)
                    return std::string("Die Ausgabedatei ist doppelt angegeben.");
                options.output = *value;
            }
        } else {
            return name + " kennt die Option \"" + arg->given + "\" nicht.";
        }
    }
    // Help excuses a missing plan, but not a bad option: the loop has already returned the error
    // for that, even if --help came first.
    if (options.help)
        return std::nullopt;
    if (files.size() != 1)
        return name + " verlangt genau einen Saisonplan.";
    options.plan = files.front();
    return std::nullopt;
}

std::optional<int> PrepareSeasonCommand(const std::vector<std::string>& args, bool searchOptions,
                                        SeasonOptions& options, LoadedPlan& loaded,
                                        std::ostream& err) {
    if (const std::optional<std::string> error = ParseSeasonOptions(args, searchOptions, options)) {
        err << TerminalMessage("paarung: " + *error) << "Hilfe: paarung --help\n";
        return kExitUsage;
    }
    if (options.help)
        return kShowHelp;
    // Overwrites `loaded` even when loading fails, so its plan counts only if this function
    // returns nothing.
    loaded = LoadPlan(options.plan);
    if (!loaded.loaded()) {
        err << TerminalMessage("Der Saisonplan " + options.plan + " kann nicht geladen werden:\n" +
                               ProblemsText(loaded.problems));
        return kExitUsage;
    }
    return std::nullopt;
}

} // namespace paarung
