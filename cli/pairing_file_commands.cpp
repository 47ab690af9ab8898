/*
 * Runs the commands that work on whole pairing matrices: check, analyse, show, export, import and
 * originals. RunCheck and RunImport read their files themselves, while analyse, show and export
 * get a matrix that is already loaded. Each returns an exit code, and whatever produces a file or
 * CSV ends in WriteOutput. RunImport and RunOriginals dereference line.output, so it must be set
 * before they are called.
 */
#include "cli/pairing_file_commands.h"

#include "check/pairing_check.h"
#include "check/round_robin.h"
#include "cli/commands.h"
#include "cli/matrix_csv.h"
#include "cli/output_rules.h"
#include "cli/report_text.h"
#include "pairing/field_texts.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace paarung {
namespace {

// The classes that a command covers: the one of --teams, or all seven.
std::vector<int> chosenClasses(const CommandLine& line) {
    // The result holds class indexes (TeamClass::k), not numbers of teams.
    if (line.teamClass)
        return {*line.teamClass};
    std::vector<int> all;
    for (const TeamClass& tc : kTeamClasses)
        all.push_back(tc.k);
    return all;
}

// A CSV file of all pairings has about 5 KB. Far beyond that no such file lies, and reading
// on would only fill the memory: /dev/zero never ends.
constexpr std::size_t kMaxCsvBytes = 1 << 20;

// TooLarge is kept apart from Unreadable because RunImport words the two differently; `content` is
// filled only for Read.
struct InputFile {
    enum class State { Read, Unreadable, TooLarge } state;
    std::string content;
};

InputFile readCsvFile(const std::string& name) {
    const std::filesystem::path path = Utf8Path(name);
    std::error_code ignored;
    // On some platforms a folder opens as a stream and fails only when read, so it is turned away
    // before opening.
    if (std::filesystem::is_directory(path, ignored))
        return {InputFile::State::Unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {InputFile::State::Unreadable, {}};
    std::string content;
    char chunk[1 << 16];
    // The last, short chunk makes read() fail but still leaves its bytes in gcount(). A file of
    // 70000 bytes comes as 65536, then 4464, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, std::size_t(in.gcount()));
        // Tested after each chunk, so at most one chunk beyond the limit is held in memory. A file
        // of exactly kMaxCsvBytes is still accepted.
        if (content.size() > kMaxCsvBytes)
            return {InputFile::State::TooLarge, {}};
    }
    // The loop ends the same way at the end of the file and on a read error. Without this test,
    // the part read so far would be passed on as the whole file.
    if (in.bad())
        return {InputFile::State::Unreadable, {}};
    return {InputFile::State::Read, std::move(content)};
}

// A view of the matrix's own bytes, not a copy: the matrix must outlive it. The length is passed
// along because zero bytes are ordinary content.
std::string_view textOf(const TPaarungMatrix& matrix) {
    return {reinterpret_cast<const char*>(matrix.data()), matrix.size()};
}

} // namespace

int RunCheck(const CommandLine& line, std::ostream& out, std::ostream& err) {
    int worst = kExitOk;
    // A file that fails to load does not stop the run: the remaining files are still checked, and
    // `worst` only ever grows, so a later good file cannot hide an earlier problem.
    for (const std::string& file : line.files) {
        TPaarungMatrix matrix{};
        if (const Outcome loaded = LoadMatrix(file, matrix); !loaded.ok) {
            err << TerminalMessage(loaded.message);
            worst = std::max(worst, kExitUsage);
            continue;
        }
        if (line.files.size() > 1)
            out << TerminalMessage(file + ":");
        const CheckResult result = CheckFieldTexts(MatrixFieldTexts(matrix));
        out << TerminalMessage(result.message);
        worst = std::max(worst, result.passed ? kExitOk : kExitFindings);
    }
    return worst;
}

int RunAnalyse(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out) {
    const std::vector<int> classes = chosenClasses(line);
    std::size_t valid = 0;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const RoundRobinAnalysis analysis = AnalyseRoundRobin(matrix, classes[i], line.bye);
        out << (i ? "\n" : "") << AnalysisText(matrix, analysis);
        valid += analysis.valid() ? 1 : 0;
    }
    // The total appears only when several tables were analysed. The exit code follows the same
    // count: with 6 of 7 valid, the result is kExitFindings.
    if (classes.size() > 1)
        out << "\nErgebnis: " << valid << " von " << classes.size()
            << " Tabellen sind gültige Rundenturniere.\n";
    return valid == classes.size() ? kExitOk : kExitFindings;
}

int RunShow(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out) {
    const std::vector<int> classes = chosenClasses(line);
    for (std::size_t i = 0; i < classes.size(); ++i)
        out << (i ? "\n" : "") << TableText(matrix, classes[i]);
    return kExitOk;
}

int RunExport(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
              std::ostream& err) {
    // Without -o the CSV goes to standard output.
    return WriteOutput(line.output.value_or(std::string(kStandardOutputName)),
                       ExportMatrixCsv(matrix), out, err);
}

int RunImport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& input = line.files.front();
    const InputFile csv = readCsvFile(input);
    if (csv.state == InputFile::State::Unreadable) {
        err << TerminalMessage("Die Datei " + input + " konnte nicht geöffnet werden");
        return kExitFindings;
    }
    if (csv.state == InputFile::State::TooLarge) {
        err << TerminalMessage("Die Datei " + input +
                               " ist zu groß für eine CSV-Datei der Paarungen (mehr als 1 MB). "
                               "Sie wurde nicht gelesen.");
        return kExitFindings;
    }
    // All rows are parsed before anything is written, so a faulty CSV leaves the output file as it
    // was.
    const CsvImport imported = ImportMatrixCsv(csv.content);
    if (!imported.outcome.ok) {
        err << TerminalMessage(imported.outcome.message);
        return kExitFindings;
    }
    return WriteOutput(*line.output, textOf(imported.matrix), out, err);
}

int RunOriginals(const CommandLine& line, std::ostream& out, std::ostream& err) {
    return WriteOutput(*line.output, textOf(OriginalTables), out, err);
}

} // namespace paarung
