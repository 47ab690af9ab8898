#include "season/plan_file.h"

#include "check/round_robin.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "pairing/platform/file_access.h"
#include "pairing/utf8_path.h"
#include "season/game_changes.h"
#include "season/plan_json.h"

#include <algorithm>
#include <map>

namespace paarung {
namespace {

// A plan of a few leagues has some kilobytes; far beyond this no plan lies.
constexpr std::size_t kMaxPlanBytes = 16 << 20;

// Read like a pairing file, through the platform layer: only a regular file (a FIFO would
// block for ever), at most the cap, and a failure names its cause.
std::optional<std::string> readPlanText(const std::string& path, std::string& problem) {
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(Utf8Path(path), unknown);
    std::size_t room = unknown ? 1 : std::size_t(std::min<std::uintmax_t>(size, kMaxPlanBytes)) + 1;
    for (;;) {
        std::string text(room, '\0');
        const platform::ReadOutcome read = platform::ReadFileHead(
            path, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
        if (read.error != 0) {
            problem = CannotOpenText(path, read.error);
            return std::nullopt;
        }
        if (read.bytesRead > kMaxPlanBytes) {
            problem = "Die Datei " + path + " ist zu groß für einen Saisonplan (mehr als 16 MB).";
            return std::nullopt;
        }
        if (read.bytesRead < room) {
            text.resize(read.bytesRead);
            return text;
        }
        room = kMaxPlanBytes + 1; // the file grew after its size was taken
    }
}

} // namespace

PlanTables ResolvePlanTables(const SeasonPlan& plan, const std::filesystem::path& folder) {
    return ResolvePlanTables(plan, folder, &LoadMatrixNamingCause);
}

PlanTables ResolvePlanTables(const SeasonPlan& plan, const std::filesystem::path& folder,
                             const TableReader& read) {
    PlanTables tables;
    std::map<std::string, Outcome> loads;
    std::map<std::string, TPaarungMatrix> files;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        const League& league = plan.leagues[l];
        tables.matrices.push_back(OriginalTables);
        if (league.table == kOriginalTableName || league.table.empty())
            continue;
        const std::filesystem::path given = Utf8Path(league.table);
        const std::string path = Utf8Name(given.is_absolute() ? given : folder / given);
        if (!loads.contains(path)) {
            TPaarungMatrix matrix{};
            loads[path] = read(path, matrix);
            tables.files.push_back(path);
            files[path] = matrix;
        }
        const Outcome& loaded = loads[path];
        if (!loaded.ok) {
            tables.unreadable.push_back(tables.problems.size());
            tables.problems.push_back(MakeProblem(int(l) + 1, 0, 0, loaded.message));
            continue;
        }
        tables.matrices.back() = files[path];
        const int k = LeagueClass(league);
        if (k != 0 && !AnalyseRoundRobin(files[path], k).valid())
            tables.problems.push_back(
                MakeProblem(int(l) + 1, 0, 0,
                            "Die Tabelle für " + std::to_string(teamClass(k).teams) + " Teams in " +
                                league.table + " ist kein gültiges Rundenturnier."));
    }
    return tables;
}

PlanReading ReadPlanFile(const std::string& path) {
    std::string problem;
    const std::optional<std::string> text = readPlanText(path, problem);
    if (text)
        return ReadPlanJson(*text);
    PlanReading unread;
    unread.problems.push_back(MakeProblem(0, 0, 0, problem));
    unread.problems.back().kind = ProblemKind::File;
    return unread;
}

LoadedPlan LoadPlan(const std::string& path) {
    LoadedPlan loaded;
    PlanReading reading = ReadPlanFile(path); // a file that cannot be read has no leagues
    loaded.plan = std::move(reading.plan);
    loaded.problems = std::move(reading.problems);
    PlanTables tables = ResolvePlanTables(loaded.plan, Utf8Path(path).parent_path());
    loaded.tables = std::move(tables.matrices);
    loaded.tableFiles = std::move(tables.files);
    loaded.problems.insert(loaded.problems.end(), tables.problems.begin(), tables.problems.end());
    // The changes of games are judged against the fixtures, which need the whole plan sound:
    // a change of a league that is faulty would only repeat its fault.
    if (loaded.problems.empty()) {
        ChangeFindings changes = JudgeChanges(loaded.plan, loaded.tables);
        loaded.problems = std::move(changes.problems);
        loaded.warnings = std::move(changes.warnings);
    }
    return loaded;
}

Outcome SavePlan(const std::string& path, const SeasonPlan& plan) {
    const std::string text = PlanJsonText(plan);
    // What is saved must load again.
    if (text.size() > kMaxPlanBytes)
        return {false, "Die Datei " + path +
                           " wurde nicht gespeichert: Der Saisonplan wäre größer als 16 MB und "
                           "ließe sich nicht mehr laden."};
    return WriteFileBytes(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ProblemsText(const std::vector<PlanProblem>& problems) {
    std::string text;
    for (const PlanProblem& problem : problems)
        text += problem.message + "\n";
    return text;
}

} // namespace paarung
