// `paarung verify`: the plan's own numbers against every wish.

#include "cli/commands.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "cli/season_report.h"
#include "season/ground_wishes.h"
#include "season/judged_season.h"
#include "season/plan_file.h"
#include "season/wish_verdicts.h"

#include <algorithm>
#include <ostream>

namespace paarung {
namespace {

// Only a count of 1 takes the singular, so 0 gives "0 Muss-Wünsche".
std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

int RunVerify(const CommandLine&, const LoadedPlan& loaded, std::ostream& out, std::ostream&) {
    // The grounds' capacities are judged like wishes, after the plan's own.
    const JudgedSeason season(loaded.plan, loaded.tables);
    // Taken from the judged season, not from `loaded`: this plan's wish list includes the
    // capacities, and the indices of verdicts and wish lines below refer to it.
    const SeasonPlan& plan = season.plan();
    const SeasonContext& context = season.context();
    const std::vector<int> numbers = context.planNumbers();

    std::string text = "Saison: " + plan.name + "\n\n" + LeagueTablesText(context, numbers);
    std::size_t brokenMust = 0;
    std::size_t brokenSoft = 0;
    int weight = 0;
    std::size_t open = 0;
    if (!plan.wishes.empty())
        text += "\nWünsche:\n";
    const std::vector<WishVerdict> verdicts = JudgeWishes(context, numbers);
    for (std::size_t w = 0; w < plan.wishes.size(); ++w) {
        const Wish& wish = plan.wishes[w];
        // An open wish counts as neither met nor broken, so it skips the weight and the broken
        // counts.
        if (verdicts[w] == WishVerdict::Open) {
            ++open;
            text += WishVerdictLine(plan, w, "offen");
            continue;
        }
        const bool met = verdicts[w] == WishVerdict::Met;
        if (!met) {
            (wish.isMust() ? brokenMust : brokenSoft) += 1;
            // A broken wish without a weight adds nothing here but is still counted above.
            weight += wish.weight.value_or(0);
        }
        text += WishVerdictLine(plan, w, met ? "erfüllt" : "verletzt");
        // Only a broken capacity gets a second line, which tells how it was exceeded.
        if (!met && wish.kind == WishKind::Capacity)
            text += "            " + CapacityBreachText(context, wish, numbers) + "\n";
    }
    // A 0 in `numbers` marks a team without a number.
    const std::size_t unnumbered = std::size_t(std::count(numbers.begin(), numbers.end(), 0));
    text += "\nErgebnis: " + plural(brokenMust, "Muss-Wunsch", "Muss-Wünsche") + " und " +
            plural(brokenSoft, "weicher Wunsch", "weiche Wünsche") + " verletzt (Gewicht " +
            std::to_string(weight) + ")";
    if (open > 0)
        text += ", " + plural(open, "Wunsch", "Wünsche") + " offen";
    if (unnumbered > 0)
        text += ", " + plural(unnumbered, "Mannschaft", "Mannschaften") + " ohne Schlüsselzahl";
    text += ".\n";
    out << TerminalMessage(text);
    // Success needs all four counts at zero. One open wish or one team without a number is enough
    // for kExitFindings, even if no wish is broken; the weight is only printed and has no say.
    return brokenMust + brokenSoft + open + unnumbered == 0 ? kExitOk : kExitFindings;
}

} // namespace paarung
