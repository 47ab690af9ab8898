#include "cli/season_options.h"

#include "cli/commands.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"

#include <charconv>
#include <ostream>

namespace paarung {
namespace {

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
    bool onlyFiles = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (searchOptions && arg == "--json") {
            options.json = true;
        } else if (searchOptions && (arg == "--los" || arg.starts_with("--los=") || arg == "-o" ||
                                     arg == "--output" || arg.starts_with("--output="))) {
            const std::size_t equals = arg.find('=');
            const std::string option = arg.substr(0, equals);
            std::string value;
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return option + (option == "--los" ? " verlangt einen Startwert."
                                                   : " verlangt einen Dateinamen.");
            if (option == "--los") {
                if (options.seed)
                    return std::string("--los ist doppelt angegeben.");
                options.seed = seedOf(value);
                if (!options.seed)
                    return "--los verlangt eine ganze Zahl von 0 bis 18446744073709551615, "
                           "nicht \"" +
                           value + "\".";
            } else {
                if (value.empty())
                    return option + " verlangt einen Dateinamen.";
                if (options.output)
                    return std::string("Die Ausgabedatei ist doppelt angegeben.");
                options.output = value;
            }
        } else {
            return name + " kennt die Option \"" + arg + "\" nicht.";
        }
    }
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
    loaded = LoadPlan(options.plan);
    if (!loaded.loaded()) {
        err << TerminalMessage("Der Saisonplan " + options.plan + " kann nicht geladen werden:\n" +
                               ProblemsText(loaded.problems));
        return kExitUsage;
    }
    return std::nullopt;
}

} // namespace paarung
