/*
 * Lays out a pattern analysis as German text: a heading, a table with one row per team, two
 * wrapped lists of pairs and the totals. The letters and pairs come from two public helpers that
 * read the analysis without changing it. Table columns are padded by characters, not bytes, so
 * umlauts do not shift them.
 */
#include "cli/patterns_text.h"

#include "cli/report_text.h"

#include <cstdio>

namespace paarung {
namespace {

constexpr std::size_t kLineWidth = 80;

std::string seasonText(Scheme scheme) {
    if (scheme == Scheme::Single)
        return "einfache Runde";
    return "Hin- und Rückrunde " + std::string(SchemeName(scheme));
}

// "2, 5", or "-" for none.
std::string numbersText(NumberSet numbers) {
    std::string text;
    // Bit n stands for number n and bit 0 is not read: with bits 2 and 5 set the text is "2, 5".
    for (int n = 1; n <= kMaxTeams; ++n)
        if (numbers >> n & 1)
            text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text.empty() ? "-" : text;
}

// `text` padded with blanks to `width` characters; umlauts count once.
std::string padded(std::string text, std::size_t width) {
    std::size_t characters = 0;
    // In UTF-8 every byte of the form 10xxxxxx continues a character, so only the others are
    // counted. Text that is already wide enough comes back uncut.
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (characters < width)
        text.append(width - characters, ' ');
    return text;
}

// "  <title> (<count>): 1+2, 3+4, ..." wrapped at kLineWidth, further lines indented by four.
std::string pairsLine(const std::string& title, const std::vector<std::pair<int, int>>& pairs) {
    std::string text = "  " + title + " (" + std::to_string(pairs.size()) + "):";
    if (pairs.empty())
        return text + " keine\n";
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string item = std::to_string(pairs[i].first) + "+" +
                                 std::to_string(pairs[i].second) +
                                 (i + 1 < pairs.size() ? "," : "");
        // The 1 is the blank before the item; the item's own comma is already in its size.
        if (text.size() - lineStart + 1 + item.size() > kLineWidth) {
            // Three blanks plus the one before each item make the indent of four. lineStart then
            // points just behind the line break, so the indent counts towards the width.
            text += "\n   ";
            lineStart = text.size() - 3;
        }
        text += " " + item;
    }
    return text + "\n";
}

std::string numberLine(const PatternAnalysis& analysis, int n, std::size_t patternWidth) {
    const NumberPattern& p = analysis.of[std::size_t(n)];
    char figures[64];
    // Each width is that of its heading with the two blanks before it, as 6 for "  Heim"; a
    // changed heading needs a changed width here.
    std::snprintf(figures, sizeof figures, "%6d%8d%11d%15d", p.homeGames, p.breaks,
                  p.longestHomeRun, p.longestAwayRun);
    char number[16];
    std::snprintf(number, sizeof number, "%8d", n);
    return number + ("  " + padded(PatternLetters(analysis, n), patternWidth)) + figures + "  " +
           padded(numbersText(p.complementary), 12) + "  " + numbersText(p.neverHomeTogether) +
           "\n";
}

} // namespace

std::string PatternLetters(const PatternAnalysis& analysis, int number) {
    std::string letters;
    for (int t = 1; t <= analysis.seasonDays; ++t)
        letters += analysis.of[std::size_t(number)].letter(t);
    return letters;
}

std::vector<std::pair<int, int>> PairsOf(const PatternAnalysis& analysis,
                                         NumberSet NumberPattern::*relation) {
    std::vector<std::pair<int, int>> pairs;
    // Starting b above a yields each pair once and never a number with itself. Only the set of the
    // smaller number is read.
    for (int a = 1; a <= analysis.numbers; ++a)
        for (int b = a + 1; b <= analysis.numbers; ++b)
            if (analysis.of[std::size_t(a)].*relation >> b & 1)
                pairs.emplace_back(a, b);
    return pairs;
}

std::string PatternsText(const PatternAnalysis& analysis) {
    // At least 6, the length of the heading "Muster", for very short seasons.
    const std::size_t patternWidth = std::max<std::size_t>(6, std::size_t(analysis.seasonDays));
    std::string text = std::string(teamClass(analysis.k).caption) + ": " +
                       LeagueText(analysis.k, analysis.bye) + ", " + seasonText(analysis.scheme) +
                       "\n";
    text += "  Nummer  " + padded("Muster", patternWidth) +
            "  Heim  Breaks  Heimserie  Auswärtsserie  komplementär  nie zugleich daheim mit\n";
    for (int n = 1; n <= analysis.numbers; ++n)
        if (analysis.isTeam(n))
            text += numberLine(analysis, n, patternWidth);
    text += pairsLine("Komplementäre Paare", PairsOf(analysis, &NumberPattern::complementary));
    text += pairsLine("Nie zugleich daheim", PairsOf(analysis, &NumberPattern::neverHomeTogether));
    text += "  Breaks gesamt: " + std::to_string(analysis.totalBreaks) +
            ", Minimum: " + std::to_string(analysis.minimumBreaks) + "\n";
    if (analysis.separation >= 0)
        text += "  Kleinster Abstand zwischen Hin- und Rückspiel: " +
                std::to_string(analysis.separation) + " Spieltage dazwischen\n";
    return text;
}

} // namespace paarung
