/*
 * Checks how the home and away patterns of the numbers in a pairing table are shown as German text
 * and as JSON. A helper numbers one class of a table under a scheme and analyses it, and the tests
 * pass the result to the text or JSON writer. Small tables are compared with the whole expected
 * text, a long list is joined again from its wrapped lines, and JSON is parsed first, so that
 * layout and key order don't count.
 */
#include "cli/patterns_text.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace paarung {
namespace {

// A bye of 0 leaves no number out; any other value is the number that has no opponent.
PatternAnalysis analysed(const TPaarungMatrix& matrix, int k, Scheme scheme, int bye) {
    return AnalysePatterns(NumberSchedule(matrix, k, scheme, bye));
}

// The 4-team table: day 1 1-3 4-2, day 2 2-3 4-1, day 3 1-2 3-4.
TEST(PatternsText, ShowsEveryNumberBothListsAndTheBreaks) {
    // Number 3 is away on days 1 and 2 (1-3, 2-3) and at home on day 3 (3-4): AAH, with one break
    // on day 2.
    EXPECT_EQ(PatternsText(analysed(OriginalTables, 1, Scheme::Single, 0)),
              "3-4 Teams: 4 Teams, einfache Runde\n"
              "  Nummer  Muster  Heim  Breaks  Heimserie  Auswärtsserie  komplementär  "
              "nie zugleich daheim mit\n"
              "       1  HAH        2       0          1              1  2             2\n"
              "       2  AHA        1       0          1              1  1             1, 3\n"
              "       3  AAH        1       1          1              2  4             2, 4\n"
              "       4  HHA        2       1          2              1  3             3\n"
              "  Komplementäre Paare (2): 1+2, 3+4\n"
              "  Nie zugleich daheim (3): 1+2, 2+3, 3+4\n"
              "  Breaks gesamt: 2, Minimum: 2\n");
}

TEST(PatternsText, ShowsTheSeasonTheByeAndTheSeparation) {
    // Number 2 has its bye on day 3, yet home on day 2 and home on day 4 count as a break and as a
    // home run of 2. A game of day d returns on day d + 3, which leaves two days between.
    EXPECT_EQ(PatternsText(analysed(OriginalTables, 1, Scheme::Mirrored, 1)),
              "3-4 Teams: 3 Teams, Nummer 1 spielfrei, Hin- und Rückrunde gespiegelt\n"
              "  Nummer  Muster  Heim  Breaks  Heimserie  Auswärtsserie  komplementär  "
              "nie zugleich daheim mit\n"
              "       2  AH-HA-     2       1          2              1  3, 4          3, 4\n"
              "       3  -AH-HA     2       1          2              1  2, 4          2, 4\n"
              "       4  H-AA-H     2       1          1              2  2, 3          2, 3\n"
              "  Komplementäre Paare (3): 2+3, 2+4, 3+4\n"
              "  Nie zugleich daheim (3): 2+3, 2+4, 3+4\n"
              "  Breaks gesamt: 3, Minimum: 3\n"
              "  Kleinster Abstand zwischen Hin- und Rückspiel: 2 Spieltage dazwischen\n");
}

// Numbers 1 and 2 of the 16-team table play away wherever they can, so neither is ever at
// home together with another number: a list of pairs too long for one line.
TEST(PatternsText, WrapsLongListsOfPairs) {
    TPaarungMatrix matrix = OriginalTables;
    // Turns 1-14 into 14-1 but leaves 2-1 alone, as both its numbers are at most 2. Who meets whom
    // stays the same.
    for (const Cell& c : Pairings(7))
        if (matrix[c.offset] <= 2 && matrix[c.offset + 1] > 2)
            std::swap(matrix[c.offset], matrix[c.offset + 1]);
    const PatternAnalysis a = analysed(matrix, 7, Scheme::Single, 0);
    const std::string text = PatternsText(a);
    std::istringstream lines(text.substr(text.find("  Nie zugleich daheim")));
    std::string joined;
    int lineCount = 0;
    for (std::string line; std::getline(lines, line) && !line.starts_with("  Breaks");) {
        std::size_t characters = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are
        // skipped, so "ä" counts once.
        for (const char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_LE(characters, 80u) << line;
        // Continuation lines lose three characters of indent; what is left must join up to the
        // unwrapped list.
        joined += lineCount++ == 0 ? line : line.substr(3);
    }
    std::string expected;
    for (const auto& [x, y] : PairsOf(a, &NumberPattern::neverHomeTogether))
        expected += (expected.empty() ? "" : ", ") + std::to_string(x) + "+" + std::to_string(y);
    // Without this, a list that fits on one line would pass without testing the wrapping.
    EXPECT_GT(lineCount, 1);
    EXPECT_EQ(joined, "  Nie zugleich daheim (" +
                          std::to_string(PairsOf(a, &NumberPattern::neverHomeTogether).size()) +
                          "): " + expected);
}

TEST(PatternsJson, HoldsTheKeysScriptsRelyOn) {
    const nlohmann::json single =
        nlohmann::json::parse(PatternsJson(analysed(OriginalTables, 1, Scheme::Single, 0)));
    // Compares the whole object, so a missing, renamed or extra key fails. A single round has no
    // "separation".
    EXPECT_EQ(single, nlohmann::json::parse(R"({
        "numbers": [
          {"number": 1, "pattern": "HAH", "home": 2, "breaks": 0,
           "longest_home_run": 1, "longest_away_run": 1},
          {"number": 2, "pattern": "AHA", "home": 1, "breaks": 0,
           "longest_home_run": 1, "longest_away_run": 1},
          {"number": 3, "pattern": "AAH", "home": 1, "breaks": 1,
           "longest_home_run": 1, "longest_away_run": 2},
          {"number": 4, "pattern": "HHA", "home": 2, "breaks": 1,
           "longest_home_run": 2, "longest_away_run": 1}],
        "complementary": [[1, 2], [3, 4]],
        "never_home_together": [[1, 2], [2, 3], [3, 4]],
        "breaks": 2, "minimum_breaks": 2})"));
    const nlohmann::json english =
        nlohmann::json::parse(PatternsJson(analysed(OriginalTables, 7, Scheme::English, 0)));
    EXPECT_EQ(english["separation"], 0);
    // Two rounds of 15 days give 30 letters, and the least breaks double from 14 to 28.
    EXPECT_EQ(english["numbers"][0]["pattern"].get<std::string>().size(), 30u);
    EXPECT_EQ(english["minimum_breaks"], 28);
}

} // namespace
} // namespace paarung
