// `paarung assign`: the key numbers that meet the plan's wishes best, or the wishes that
// clash; as text or as one JSON object, and with -o the plan with its numbers.

#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "cli/season_report.h"
#include "season/key_number_search.h"
#include "season/plan_file.h"
#include "season/plan_json.h"
#include "season/search_texts.h"
#include "season/wish_text.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace paarung {
namespace {

std::string solvedText(const SeasonContext& context, const KeyNumberResult& result,
                       const CommandLine& options) {
    const SeasonPlan& plan = context.plan();
    std::string text = "Saison: " + plan.name + "\n\n" + LeagueTablesText(context, result.numbers);
    if (!plan.wishes.empty()) {
        text += "\nWünsche:\n";
        for (std::size_t w = 0; w < plan.wishes.size(); ++w) {
            const bool broken = std::find(result.violated.begin(), result.violated.end(), int(w)) !=
                                result.violated.end();
            text += WishVerdictLine(plan, w, broken ? "verletzt" : "erfüllt");
        }
    }
    if (result.cost == 0)
        text += "\nAlle Wünsche sind erfüllt.\n";
    else
        text += "\nKosten: " + std::to_string(result.cost) + " (" +
                std::to_string(result.violated.size()) +
                (result.violated.size() == 1 ? " weicher Wunsch" : " weiche Wünsche") +
                " verletzt); besser geht es nicht.\n";
    text += "Optimale Zuordnungen: " + CountText(result) + "\n";
    if (options.seed)
        text += "Auslosung mit Startwert " + std::to_string(*options.seed) + ": " +
                (result.drawExact ? "gleichverteilt unter allen optimalen Zuordnungen.\n"
                                  : "unter allen optimalen Zuordnungen, wegen ihrer Menge "
                                    "nicht exakt gleichverteilt.\n");
    return text;
}

std::string clashText(const SeasonPlan& plan, const KeyNumberResult& result) {
    return "Saison: " + plan.name + "\n\n" +
           ClashText(plan, result.conflict, result.conflictIsSmallest) + "\n" +
           CorrectionText(plan, result.correction, result.correctionIsFewest) + "\n";
}

std::string jsonText(const SeasonContext& context, const KeyNumberResult& result,
                     const CommandLine& options) {
    using Json = nlohmann::ordered_json;
    const SeasonPlan& plan = context.plan();
    const bool feasible = result.status == KeyNumberResult::Status::Solved;
    Json numbers = Json::object();
    if (feasible)
        for (int l = 0; l < context.leagueCount(); ++l) {
            Json league = Json::object();
            const League& planLeague = plan.leagues[std::size_t(l)];
            for (std::size_t t = 0; t < planLeague.teams.size(); ++t)
                league[planLeague.teams[t].name] =
                    result.numbers[std::size_t(context.firstTeam(l)) + t];
            numbers[planLeague.name] = league;
        }
    Json violated = Json::array();
    for (const int w : result.violated)
        violated.push_back(WishLabel(plan, std::size_t(w)));
    Json conflict = Json::array();
    for (const int w : result.conflict)
        conflict.push_back(WishLabel(plan, std::size_t(w)));
    Json correction = Json::array();
    for (const int w : result.correction)
        correction.push_back(WishLabel(plan, std::size_t(w)));
    Json object = {{"feasible", feasible},
                   {"cost", result.cost},
                   {"numbers", numbers},
                   {"violated", violated},
                   {"conflict", conflict},
                   {"count", result.count},
                   {"count_is_lower_bound", result.countIsLowerBound}};
    object["conflict_is_smallest"] = result.conflictIsSmallest;
    object["correction"] = correction;
    object["correction_is_fewest"] = result.correctionIsFewest;
    if (options.seed) {
        object["seed"] = *options.seed;
        object["draw_is_exact"] = result.drawExact;
    }
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace

int RunAssign(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
              std::ostream& err) {
    const SeasonContext context(loaded.plan, loaded.tables);
    KeyNumberOptions search;
    search.drawSeed = options.seed;
    const KeyNumberResult result = SearchKeyNumbers(context, search);
    const bool solved = result.status == KeyNumberResult::Status::Solved;

    std::ostream& report = ReportStream(options.output, out, err);
    if (options.json)
        report << jsonText(context, result, options);
    else
        report << TerminalMessage(solved ? solvedText(context, result, options)
                                         : clashText(loaded.plan, result));
    if (options.output) {
        if (!solved) {
            err << TerminalMessage("Nichts gespeichert: Keine Zuordnung erfüllt alle "
                                   "Muss-Wünsche.");
            return kExitFindings;
        }
        SeasonPlan assigned = loaded.plan;
        ApplyNumbers(context, assigned, result.numbers);
        if (const int code =
                WriteOutput(*options.output, PlanJsonText(assigned), out, err,
                            [&](const std::string& path) { return SavePlan(path, assigned); });
            code != kExitOk)
            return code;
    }
    return solved && result.cost == 0 ? kExitOk : kExitFindings;
}

} // namespace paarung
