// `paarung move`: a game of the plan moved to another date, called off, or put back where
// the fixtures have it, as a change added to the plan's `changes`; the plan is written back
// (or to -o) and one line says what was done.

#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/refusal.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "publish/german_dates.h"
#include "season/game_changes.h"
#include "season/game_venue.h"
#include "season/name_form.h"
#include "season/plan_file.h"
#include "season/plan_json.h"

#include <algorithm>
#include <chrono>
#include <ostream>

namespace paarung {
namespace {

// "--a", "--a und --b", "--a, --b und --c".
std::string listText(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + names[i];
    return text;
}

std::string noteText(const std::string& note) {
    return note.empty() ? std::string() : " (" + note + ")";
}

// " 19:30, Südstadion": the kick-off and venue of the game at its new date, its own or the
// usual ones, as far as the plan names them.
std::string whenAndWhereText(const SeasonPlan& plan, const League& league, const PlanTeam* host,
                             const GameMove& move) {
    const std::string time = move.time.empty() ? HomeGameKickOff(league, host) : move.time;
    const std::string venue = !move.venue.empty()    ? move.venue
                              : !move.ground.empty() ? move.ground
                                                     : HomeGameVenue(plan, league, host).name;
    return (time.empty() ? "" : " " + time) + (venue.empty() ? "" : ", " + venue);
}

std::string doneText(const CommandLine& options, const SeasonPlan& plan,
                     const std::vector<TPaarungMatrix>& tables, const GameKey& key,
                     const GameMove& move, bool wasCancelled) {
    const std::string game = GameKeyText(key);
    const std::string note = noteText(options.note.value_or(""));
    if (options.cancel)
        return "Abgesetzt: " + game + note;
    if (options.undo) {
        // ", wieder am So., 05.09.2027": where the fixtures put the game.
        const auto date = FixtureDate(plan, tables, key);
        const std::string back = date ? ", wieder am " + GermanWeekdayDateText(*date) : "";
        return (wasCancelled ? "Absetzung zurückgenommen: " : "Verlegung zurückgenommen: ") + game +
               back + note;
    }
    const League* league = FindLeague(plan, key.league);
    return "Verlegt: " + game + " auf " + GermanWeekdayDateText(move.date) +
           (league ? whenAndWhereText(plan, *league, FindLeagueTeam(*league, key.home), move) : "") +
           note;
}

} // namespace

std::optional<UsageError> MoveLineProblem(const CommandLine& options) {
    if (!options.league || !options.home || !options.away)
        return UsageError{"move verlangt das Spiel: --league STAFFEL --home HEIM --away GAST."};
    std::vector<std::string> what;
    if (options.date)
        what.emplace_back("--date");
    if (options.cancel)
        what.emplace_back("--cancel");
    if (options.undo)
        what.emplace_back("--undo");
    if (what.empty())
        return UsageError{"move verlangt --date JJJJ-MM-TT, --cancel oder --undo."};
    if (what.size() > 1)
        return UsageError{listText(what) + " schließen einander aus."};
    if (!options.date) {
        std::vector<std::string> onlyWithDate;
        if (options.time)
            onlyWithDate.emplace_back("--time");
        if (options.venue)
            onlyWithDate.emplace_back("--venue");
        if (options.ground)
            onlyWithDate.emplace_back("--ground");
        if (!onlyWithDate.empty())
            return UsageError{listText(onlyWithDate) +
                              (onlyWithDate.size() == 1 ? " gilt" : " gelten") +
                              " nur mit --date."};
    }
    if (options.venue && options.ground)
        return UsageError{"--venue und --ground schließen einander aus."};
    return std::nullopt;
}

int RunMove(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
            std::ostream& err) {
    // Names as the plan keeps them, so that "SV  Süd" finds "SV Süd".
    const GameKey key{NormalisedName(*options.league), NormalisedName(*options.home),
                      NormalisedName(*options.away)};
    const bool wasCancelled = ChangeStateOf(loaded.plan, key).cancelled();
    const std::string made =
        MadeText(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    const std::string note = options.note.value_or("");
    GameMove move;
    SeasonPlan plan = loaded.plan;
    std::optional<std::string> refusal;
    if (options.date) {
        move = {*options.date, options.time.value_or(""),
                NormalisedName(options.venue.value_or("")),
                NormalisedName(options.ground.value_or(""))};
        refusal = MoveGame(plan, loaded.tables, key, move, note, made);
    } else if (options.cancel)
        refusal = CancelGame(plan, loaded.tables, key, note, made);
    else
        refusal = RestoreGame(plan, loaded.tables, key, note, made);
    // The core's edits refuse whatever would keep the plan from loading again, a clash found
    // at an earlier change and what the file's reader refuses included.
    if (refusal)
        return ReportRefusal({"Nichts gespeichert: " + *refusal, kExitFindings}, err);

    const std::string text = PlanJsonText(plan);
    const std::string output = options.output.value_or(options.files.front());
    if (const int code = WriteOutput(output, text, out, err,
                                     [&](const std::string& path) { return SavePlan(path, plan); });
        code != kExitOk)
        return code;
    ReportStream(options.output, out, err)
        << TerminalMessage(doneText(options, plan, loaded.tables, key, move, wasCancelled));
    // A soft ground that the change crowds: the change stands, the organiser learns of it.
    for (const std::string& warning : JudgeChanges(plan, loaded.tables).warnings)
        if (std::ranges::find(loaded.warnings, warning) == loaded.warnings.end())
            err << TerminalMessage("Warnung: " + warning);
    return kExitOk;
}

} // namespace paarung
