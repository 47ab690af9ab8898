#pragma once

// What `paarung patterns` prints: the German text and the JSON object for scripts.

#include "patterns/pattern_analysis.h"

#include <string>
#include <utility>
#include <vector>

namespace paarung {

// The letters of number n over the season: "H", "A" and "-".
std::string PatternLetters(const PatternAnalysis& analysis, int number);

// The pairs of teams that a relation of NumberPattern holds for, smaller number first, in
// ascending order: PairsOf(analysis, &NumberPattern::complementary).
std::vector<std::pair<int, int>> PairsOf(const PatternAnalysis& analysis,
                                         NumberSet NumberPattern::*relation);

// A heading with class, league and season, one line per team (pattern, home games, breaks,
// longest home and away run, complementary numbers, numbers never at home together with
// it), both lists of pairs, the total of breaks beside the minimum and, for a double round
// robin, the least separation.
std::string PatternsText(const PatternAnalysis& analysis);

// The same as one JSON object: "numbers" (each with "number", "pattern", "home", "breaks",
// "longest_home_run", "longest_away_run"), "complementary" and "never_home_together" (lists
// of pairs), "breaks", "minimum_breaks" and, for a double round robin, "separation".
std::string PatternsJson(const PatternAnalysis& analysis);

} // namespace paarung
