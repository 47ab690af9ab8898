#include "cli/output_rules.h"

#include "pairing/utf8_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace paarung {
namespace {

struct EndingRule {
    std::string_view command;
    std::string_view ending;
    std::string_view writes;      // what the command writes
    std::string_view endingMeans; // the kind of file that the ending names
};

constexpr EndingRule kEndingRules[] = {
    {"export", ".par", "CSV", "eine Paarungsdatei"},
    {"import", ".csv", "eine Paarungsdatei", "eine CSV-Datei"},
};

const EndingRule* endingRuleOf(std::string_view command) {
    for (const EndingRule& rule : kEndingRules)
        if (rule.command == command)
            return &rule;
    return nullptr;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Same device and same file number: the same file under any of its names.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code unknown;
    return std::filesystem::equivalent(Utf8Path(a), Utf8Path(b), unknown) && !unknown;
}

} // namespace

std::string_view ForcedOutputEnding(std::string_view command) {
    const EndingRule* rule = endingRuleOf(command);
    return rule ? rule->ending : std::string_view{};
}

std::optional<std::string> OutputRefusal(std::string_view command,
                                         const std::vector<std::string>& inputs,
                                         const std::string& output, bool force) {
    if (output == kStandardOutputName)
        return std::nullopt;
    for (const std::string& input : inputs)
        if (sameFile(input, output))
            return "Eingabe und Ausgabe sind dieselbe Datei (" + output +
                   "). Es wurde nichts geschrieben.";
    std::error_code unknown;
    if (std::filesystem::is_directory(Utf8Path(output), unknown))
        return "Die Ausgabe " + output + " ist ein Ordner. Es wurde nichts geschrieben.";
    const EndingRule* rule = endingRuleOf(command);
    if (rule && !force && endsWithIgnoringCase(output, rule->ending))
        return std::string(command) + " schreibt " + std::string(rule->writes) + ", die Ausgabe " +
               output + " ist aber " + std::string(rule->endingMeans) + " (" +
               std::string(rule->ending) + "). Mit --force wird sie trotzdem geschrieben.";
    return std::nullopt;
}

std::optional<std::string> OutputRefusal(std::string_view command, const std::string& input,
                                         const std::string& output, bool force) {
    return OutputRefusal(
        command, input.empty() ? std::vector<std::string>{} : std::vector<std::string>{input},
        output, force);
}

} // namespace paarung
