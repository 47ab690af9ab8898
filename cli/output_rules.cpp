/*
 * Checks where a command may write, does the writing and picks the stream for the report. The two
 * refusal functions only look at the file system and return a message, or an empty optional when
 * writing may go ahead. WriteOutput repeats none of these checks, so a caller must ask first and
 * stop on a refusal. No state is kept between calls.
 */
#include "cli/output_rules.h"

#include "cli/commands.h"
#include "cli/report_text.h"
#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <span>

namespace paarung {
namespace {

// The last three members are pieces of the sentence in OutputRefusal, for example "export schreibt
// CSV, die Ausgabe plan.par ist aber eine Paarungsdatei (.par)".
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
    // The size test must come first: for a name shorter than the ending, the iterator would point
    // before the start of the name.
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values, which a plain char can
                          // hold for the bytes of an umlaut; hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Same device and same file number: the same file under any of its names.
bool sameFile(const std::string& a, const std::string& b) {
    // The error code overload does not throw. An output that does not exist yet gives false here,
    // so a new file is never taken for an input.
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
    // This comes before the ending rule and ignores `force`: --force lifts only the ending rule,
    // not this refusal or the folder one.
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

std::optional<std::string> FolderOutputRefusal(const std::string& output) {
    if (output == kStandardOutputName)
        return "Eine Website ist ein Ordner von Dateien; -o verlangt einen Ordner, nicht die "
               "Standardausgabe.";
    std::error_code unknown;
    const std::filesystem::path path = Utf8Path(output);
    if (std::filesystem::exists(path, unknown) && !std::filesystem::is_directory(path, unknown))
        return "Die Ausgabe " + output +
               " ist eine Datei; die Website braucht einen Ordner. Es wurde nichts geschrieben.";
    return std::nullopt;
}

int WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out,
                std::ostream& err, const std::function<Outcome(const std::string&)>& save) {
    // `save` is not called for standard output, so `bytes` must already hold the complete output
    // even when `save` is given, as RunMove does.
    if (output == kStandardOutputName) {
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return kExitOk;
    }
    const Outcome written =
        save ? save(output)
             : WriteFileBytes(output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()));
    if (!written.ok) {
        err << TerminalMessage(written.message);
        return kExitFindings;
    }
    return kExitOk;
}

std::ostream& ReportStream(const std::optional<std::string>& output, std::ostream& out,
                           std::ostream& err) {
    // An empty optional equals no string, so without -o the report goes to `out`.
    return output == std::string(kStandardOutputName) ? err : out;
}

} // namespace paarung
