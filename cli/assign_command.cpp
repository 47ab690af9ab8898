// `paarung assign`: the key numbers that meet the plan's wishes best, or the wishes that
// clash; as text or as one JSON object, and with -o the plan with its numbers. The search
// ends after --limit seconds (10 by default) with the best numbers found, which are written
// like optimal ones; the text and the JSON say that they are not proven optimal. The plan
// written leaves out the changes of games that the new numbers no longer have and names
// them on standard error.

#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/refusal.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "cli/season_report.h"
#include "season/game_changes.h"
#include "season/judged_season.h"
#include "season/keep_numbers.h"
#include "season/key_number_search.h"
#include "season/plan_file.h"
#include "season/plan_json.h"
#include "season/search_texts.h"
#include "season/wish_text.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace paarung {
namespace {

// "10 s", "500 ms": the time limit.
std::string limitText(std::chrono::milliseconds limit) {
    // Dividing as duration<double> keeps the fraction of a second: 500 ms arrives as 0.5, where
    // whole seconds would give 0.
    return GermanDurationText(std::chrono::duration<double>(limit).count());
}

// Text report for a Solved result, the only status for which the caller uses it, because the
// league tables are built from `result.numbers`. `limit` serves only to say when the search ended.
// The list of numbers changed by --keep is not part of this text; RunAssign appends it.
std::string solvedText(const SeasonContext& context, const KeyNumberResult& result,
                       const CommandLine& options, std::chrono::milliseconds limit) {
    // The plan comes from the context that was searched, because the indices in `result.violated`
    // count the wishes of that plan.
    const SeasonPlan& plan = context.plan();
    std::string text = "Saison: " + plan.name + "\n\n" + LeagueTablesText(context, result.numbers);
    if (!plan.wishes.empty()) {
        text += "\nWünsche:\n";
        for (std::size_t w = 0; w < plan.wishes.size(); ++w) {
            // `violated` holds 0-based wish indices. With violated = {2} the third wish is
            // reported as "verletzt" and the others as "erfüllt".
            const bool broken = std::find(result.violated.begin(), result.violated.end(), int(w)) !=
                                result.violated.end();
            text += WishVerdictLine(plan, w, broken ? "verletzt" : "erfüllt");
        }
    }
    // Shared by the three places below that must explain an unfinished result: the cost without a
    // proof, the unknown count and the draw that did not take place.
    const std::string ended = "die Suche endete nach " + limitText(limit) + " (--limit)";
    // With cost 0 neither `proven` nor `lowerBound` is looked at. Otherwise the sentence is put
    // together from parts: cost 5 with two violated wishes, lower bound 3 and no proof gives
    // "Kosten: 5 (2 weiche Wünsche verletzt); nicht als optimal bewiesen (untere Schranke 3), die
    // Suche endete nach 10 s (--limit)."
    if (result.cost == 0)
        text += "\nAlle Wünsche sind erfüllt.\n";
    else
        text += "\nKosten: " + std::to_string(result.cost) + " (" +
                std::to_string(result.violated.size()) +
                (result.violated.size() == 1 ? " weicher Wunsch" : " weiche Wünsche") +
                " verletzt); " +
                (result.proven ? "besser geht es nicht.\n"
                               : "nicht als optimal bewiesen (untere Schranke " +
                                     std::to_string(result.lowerBound) + "), " + ended + ".\n");
    // With --keep the search counted only the optimal assignments that change as few
    // numbers as the one found.
    text += std::string(options.keep ? "Optimale Zuordnungen mit so wenigen Änderungen: "
                                     : "Optimale Zuordnungen: ") +
            CountText(result) + (result.proven && !result.countKnown ? " (" + ended + ")" : "") +
            "\n";
    // Tests whether a seed was given, not its value, so --los 0 is a draw like any other. `drawn`
    // is asked before `drawExact`, because how even a draw is matters only once there was one.
    if (options.seed)
        text += "Auslosung mit Startwert " + std::to_string(*options.seed) + ": " +
                (!result.drawn
                     ? "nicht ausgelost, " + ended + "; es gilt die beste gefundene Zuordnung.\n"
                 : result.drawExact ? "gleichverteilt unter allen optimalen Zuordnungen.\n"
                                    : "unter allen optimalen Zuordnungen, wegen ihrer Menge "
                                      "nicht exakt gleichverteilt.\n");
    return text;
}

// The third outcome beside solved and clashing: the time ran out with neither an assignment nor a
// contradiction, so there are no numbers or wishes to list. Only the plan's name is read, which is
// why the caller can pass the loaded plan here.
std::string timedOutText(const SeasonPlan& plan, std::chrono::milliseconds limit) {
    return "Saison: " + plan.name + "\n\nIn " + limitText(limit) +
           " fand sich keine Zuordnung, die alle Muss-Wünsche erfüllt, und auch kein "
           "Widerspruch unter ihnen. Mehr Zeit gibt --limit SEKUNDEN.\n";
}

// `plan` must be the plan that was searched, since `conflict` and `correction` refer to its wishes
// by index. The two flags are handed on so that the text can tell a proven minimum from a
// selection that may not be the smallest.
std::string clashText(const SeasonPlan& plan, const KeyNumberResult& result) {
    return "Saison: " + plan.name + "\n\n" +
           ClashText(plan, result.conflict, result.conflictIsSmallest) + "\n" +
           CorrectionText(plan, result.correction, result.correctionIsFewest) + "\n";
}

// One object shape for all three outcomes: a script finds the same keys whether the search solved,
// clashed or timed out, with empty lists or null where there is nothing to say. Only the two keys
// of the draw depend on the options, and RunAssign adds "changed" for --keep. The ordered type
// keeps the keys in the order in which they are inserted here.
nlohmann::ordered_json jsonObject(const SeasonContext& context, const KeyNumberResult& result,
                                const CommandLine& options) {
    using Json = nlohmann::ordered_json;
    const SeasonPlan& plan = context.plan();
    // Guards every read of `result.numbers` below; without a solution "numbers" stays an empty
    // object.
    const bool feasible = result.status == KeyNumberResult::Status::Solved;
    Json numbers = Json::object();
    if (feasible)
        for (int l = 0; l < context.leagueCount(); ++l) {
            Json league = Json::object();
            const League& planLeague = plan.leagues[std::size_t(l)];
            // `result.numbers` is one flat list over all leagues, and firstTeam(l) is where league
            // l begins in it. If the second league begins at 8, its team with index 2 gets
            // numbers[10].
            for (std::size_t t = 0; t < planLeague.teams.size(); ++t)
                league[planLeague.teams[t].name] =
                    result.numbers[std::size_t(context.firstTeam(l)) + t];
            numbers[planLeague.name] = league;
        }
    // Wishes are written by their labels, not by their indices, so that a reader need not count
    // through the plan. The arrays are created explicitly so that an empty list appears as [] and
    // not as null.
    Json violated = Json::array();
    for (const int w : result.violated)
        violated.push_back(WishLabel(plan, std::size_t(w)));
    Json conflict = Json::array();
    for (const int w : result.conflict)
        conflict.push_back(WishLabel(plan, std::size_t(w)));
    Json correction = Json::array();
    for (const int w : result.correction)
        correction.push_back(WishLabel(plan, std::size_t(w)));
    // Kept apart from `feasible`, because "not feasible" alone covers two cases: a proven clash
    // and a search that ran out of time.
    const bool timedOut = result.status == KeyNumberResult::Status::TimedOut;
    // The braces become a JSON object only because each entry is a pair that begins with a string;
    // one entry of another form would turn the whole into an array. Json() is null: "lower_bound"
    // is null without a solution, and "count" is null only for a solution whose count is unknown,
    // while a clash or timeout writes `result.count` as it stands. "proven" is forced to false
    // after a timeout, whatever the result holds.
    Json object = {{"feasible", feasible},
                   {"cost", result.cost},
                   {"proven", !timedOut && result.proven},
                   {"lower_bound", feasible ? Json(result.lowerBound) : Json()},
                   {"timed_out", timedOut},
                   {"numbers", numbers},
                   {"violated", violated},
                   {"conflict", conflict},
                   {"count", feasible && !result.countKnown ? Json() : Json(result.count)},
                   {"count_is_lower_bound", result.countIsLowerBound}};
    object["conflict_is_smallest"] = result.conflictIsSmallest;
    object["correction"] = correction;
    object["correction_is_fewest"] = result.correctionIsFewest;
    // Present only with --los, so the absence of "seed" tells a reader that no draw was asked for.
    if (options.seed) {
        object["seed"] = *options.seed;
        object["draw_is_exact"] = result.drawExact;
    }
    return object;
}

// The "changed" list of --keep. The entries of `kept.changed` are team indices over all leagues,
// the same ones that index `kept.search.numbers`, so the league has to be looked up through the
// context. "from" is the number still in the context's plan, which the search leaves untouched,
// and "to" is the new one.
nlohmann::ordered_json changesJson(const SeasonContext& context, const KeptNumbersResult& kept) {
    // Starts as an array so that a run that changes no number yields [] instead of null.
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const int t : kept.changed)
        changes.push_back({{"league", context.plan().leagues[std::size_t(context.leagueOf(t))].name},
                           {"team", context.team(t).name},
                           {"from", context.team(t).number},
                           {"to", kept.search.numbers[std::size_t(t)]}});
    return changes;
}

// Drops from `assigned` the changes of games that its new numbers no longer have (in a
// single round robin a game whose teams swap home and away), so that the written plan loads
// again; returns what the planner says of them, one sentence per game.
std::vector<std::string> dropLostChanges(const LoadedPlan& loaded, SeasonPlan& assigned) {
    // The tables are the same on both sides, because assigning changes only the numbers.
    // `assigned` must already carry the new numbers here, and its changes must still be the full
    // list copied from `loaded.plan`, since the indices returned are used on it.
    const std::vector<std::size_t> lost =
        ChangesLostByEdit(loaded.plan, loaded.tables, assigned, loaded.tables);
    // Erases from the back, so that the indices still to come stay right; this relies on `lost`
    // being ascending. With lost = {1, 3}, entry 3 goes first and then entry 1; the other way
    // round, the old entry 3 would have moved to 2 and its neighbour would be erased.
    for (auto place = lost.rbegin(); place != lost.rend(); ++place)
        assigned.changes.erase(assigned.changes.begin() + std::ptrdiff_t(*place));
    // The sentences are made from the loaded plan, because it still has the entries that were just
    // erased from `assigned`.
    return LostChangeConsequences(loaded.plan, lost);
}

} // namespace

// Searches, reports and then saves, in that order: the report is out before the file is written,
// so it is there even when writing fails. Two plans are in play: the judged one, whose wishes the
// search and the reports count, and the loaded one, which is the base of what is saved.
int RunAssign(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err) {
    // Checked before the search, so that a contradictory call neither uses up the time limit nor
    // prints a report or touches the output file.
    if (options.keep && options.seed)
        return ReportRefusal({"--keep und --los schließen einander aus: --keep behält so viele "
                              "Schlüsselzahlen wie möglich, --los lost sie neu aus.",
                              kExitUsage},
                             err);
    // The grounds' capacities are searched and reported like wishes.
    const JudgedSeason season(loaded.plan, loaded.tables);
    const SeasonPlan& judged = season.plan();
    const SeasonContext& context = season.context();
    KeyNumberOptions search;
    search.drawSeed = options.seed;
    // Always set, by --limit or by the default; the report below dereferences it without asking
    // again.
    search.timeLimit = options.limit.value_or(kDefaultSearchLimit);
    std::optional<KeptNumbersResult> kept;
    if (options.keep)
        kept = SearchKeepingNumbers(context, loaded.tables, search);
    // Either way there is one result of the same type, so everything below is written once. It is
    // a copy, and `kept` stays complete for the list of changed teams; `kept` also serves from
    // here on as the sign that --keep was given.
    const KeyNumberResult result = kept ? kept->search : SearchKeyNumbers(context, search);
    // With the next line this splits the outcomes in three: a result that is neither solved nor
    // timed out is treated as a clash of must-wishes.
    const bool solved = result.status == KeyNumberResult::Status::Solved;
    const bool timedOut = result.status == KeyNumberResult::Status::TimedOut;

    // With "-o -" the plan itself goes to standard output, so the report has to move to standard
    // error; mixed into one stream, the plan could not be read back.
    std::ostream& report = ReportStream(options.output, out, err);
    if (options.json) {
        nlohmann::ordered_json object = jsonObject(context, result, options);
        if (kept)
            object["changed"] = changesJson(context, *kept);
        report << object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
               << "\n";
    } else {
        // The text for --keep is added only to a solved result, since it needs the new numbers.
        // The clash text gets the judged plan, because a ground's capacity can be part of the
        // clash and is a wish only there.
        report << TerminalMessage(
            solved ? solvedText(context, result, options, *search.timeLimit) +
                         (kept ? KeptChangesText(context, result.numbers, kept->changed) + "\n"
                               : std::string())
            : timedOut ? timedOutText(loaded.plan, *search.timeLimit)
                       : clashText(judged, result));
    }
    if (options.output) {
        // Without numbers that meet all must-wishes nothing is written, so an existing output
        // file, which may be the plan itself, keeps its content. The reason goes to standard error
        // even though the report has already told the outcome.
        if (!solved) {
            err << TerminalMessage(timedOut ? "Nichts gespeichert: In der Zeit fand sich keine "
                                              "Zuordnung, die alle Muss-Wünsche erfüllt."
                                            : "Nichts gespeichert: Keine Zuordnung erfüllt alle "
                                              "Muss-Wünsche.");
            return kExitFindings;
        }
        // A copy of the loaded plan, not of the judged one: the wishes that stand for the grounds'
        // capacities exist for the search and must not end up in the saved file.
        SeasonPlan assigned = loaded.plan;
        ApplyNumbers(context, assigned, result.numbers);
        // The draw number stays with the numbers it drew, so that the draw can be repeated;
        // numbers found otherwise are no draw's.
        assigned.draw.reset();
        // Both conditions are needed. After a search that hit the limit, a seed was given but
        // nothing was drawn, and storing the seed would claim that these numbers can be drawn
        // again with it.
        if (result.drawn && options.seed)
            assigned.draw = std::uint64_t(*options.seed);
        // Has to come after ApplyNumbers, because which games are lost depends on the new numbers,
        // and before the writing below, because it removes entries from `assigned`.
        const std::vector<std::string> dropped = dropLostChanges(loaded, assigned);
        // The plan is handed over in two forms, as finished text and as a function that saves it
        // to a path. The text is made before the call, so `assigned` must be final here. A failure
        // code is returned as it is, ahead of the code that the search result would give.
        if (const int code =
                WriteOutput(*options.output, PlanJsonText(assigned), out, err,
                            [&](const std::string& path) { return SavePlan(path, assigned); });
            code != kExitOk)
            return code;
        // Named only after the plan has been written: when writing fails, no change has been
        // dropped from any file and the sentences would be wrong.
        for (const std::string& sentence : dropped)
            err << TerminalMessage(sentence);
    }
    // A plan can be saved and the command still return kExitFindings, namely when a soft wish
    // stays violated. Only the cost decides here, not `proven`: an assignment with cost 0 is a
    // success even if the search ended at its limit.
    return solved && result.cost == 0 ? kExitOk : kExitFindings;
}

} // namespace paarung
