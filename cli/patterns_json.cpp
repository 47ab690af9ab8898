/*
 * Turns a pattern analysis into one line of JSON, with letters and pairs from the same helpers
 * that serve the text form.
 */
#include "cli/patterns_text.h"

#include <nlohmann/json.hpp>

namespace paarung {

std::string PatternsJson(const PatternAnalysis& analysis) {
    // Keys in the order in which the help lists them.
    using Json = nlohmann::ordered_json;
    Json numbers = Json::array();
    for (int n = 1; n <= analysis.numbers; ++n) {
        // Skipped numbers leave gaps, so a reader must go by "number" and not by the position in
        // the array.
        if (!analysis.isTeam(n))
            continue;
        const NumberPattern& p = analysis.of[std::size_t(n)];
        numbers.push_back({{"number", n},
                           {"pattern", PatternLetters(analysis, n)},
                           {"home", p.homeGames},
                           {"breaks", p.breaks},
                           {"longest_home_run", p.longestHomeRun},
                           {"longest_away_run", p.longestAwayRun}});
    }
    // Each pair of numbers becomes an array of two, such as [1,2].
    Json object = {
        {"numbers", numbers},
        {"complementary", PairsOf(analysis, &NumberPattern::complementary)},
        {"never_home_together", PairsOf(analysis, &NumberPattern::neverHomeTogether)},
        {"breaks", analysis.totalBreaks},
        {"minimum_breaks", analysis.minimumBreaks},
    };
    // A negative separation means there is none, and the key is then absent.
    if (analysis.separation >= 0)
        object["separation"] = analysis.separation;
    return object.dump() + "\n";
}

} // namespace paarung
