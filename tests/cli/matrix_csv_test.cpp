#include "cli/matrix_csv.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace paarung {
namespace {

// The exported original tables, line by line without line ends. Line 1 is the header;
// lines 2..7 are the 4-team table: 4,1,1,1,3 / 4,1,2,4,2 / 4,2,1,2,3 / 4,2,2,4,1 /
// 4,3,1,1,2 / 4,3,2,3,4; line 8 is 6,1,1,1,3; line 372, the last, is 16,15,8,15,2.
std::vector<std::string> exportedLines() {
    // Splits at CR LF only, so an export with other line ends would leave text over. `start`
    // reaches csv.size() only when nothing follows the last CR LF. The check is an EXPECT because
    // gtest's ASSERT macros return without a value, which a function with a result can't do.
    const std::string csv = ExportMatrixCsv(OriginalTables);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(csv.substr(start, end - start));
    EXPECT_EQ(start, csv.size()) << "the last line must end in CR LF too";
    return lines;
}

// Every line gets the line end, the last one too, as in the export.
std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

TEST(ExportMatrixCsv, WritesAHeaderAndOneRowPerPairingInMatrixOrder) {
    const std::vector<std::string> lines = exportedLines();
    // A pairing takes two bytes of the matrix, one per team, so there are kMatrixSize / 2 rows
    // besides the header.
    ASSERT_EQ(lines.size(), 1 + kMatrixSize / 2);
    EXPECT_EQ(lines[0], "Teams,Tag,Paarung,Team1,Team2");
    EXPECT_EQ(lines[1], "4,1,1,1,3");
    EXPECT_EQ(lines[6], "4,3,2,3,4");
    EXPECT_EQ(lines[7], "6,1,1,1,3");
    // The tables for 4, 6 and 8 teams hold 6 + 15 + 28 = 49 pairings, or 98 bytes. The first row
    // for 10 teams therefore comes at index 49, plus 1 for the header.
    EXPECT_EQ(lines[98 / 2 + 1], "10,1,1,1,10");
    EXPECT_EQ(lines.back(), "16,15,8,15,2");
}

TEST(ImportMatrixCsv, GivesBackEveryByteThatWasExported) {
    TPaarungMatrix matrix{};
    // 7 and 256 have no common factor, so 256 entries in a row take every byte value once; entry
    // 37 is 259, stored as 3. Many of these are no team of their table, so the import must accept
    // any byte and not just plausible teams.
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        matrix[i] = std::uint8_t(i * 7); // every value 0..255 occurs
    const CsvImport imported = ImportMatrixCsv(ExportMatrixCsv(matrix));
    EXPECT_TRUE(imported.outcome.ok) << imported.outcome.message;
    EXPECT_EQ(imported.outcome.message, "");
    EXPECT_EQ(imported.matrix, matrix);
}

// A table row: the exported original tables with some lines replaced, removed or added, and
// optionally every comma turned into a semicolon and other line ends.
struct LineEdit {
    int line;                        // 1-based line of the export; 0 adds a line at the end
    // May itself contain line ends, so one edit can put several lines in place of one.
    std::optional<std::string> text; // nothing removes the line
};

struct CsvCase {
    // Also becomes the gtest name of the case, so it must be unique in its suite and free of
    // blanks and punctuation.
    const char* name;
    std::vector<LineEdit> edits;
    std::string expected; // the message, or empty when the import succeeds
    bool semicolons = false;
    // Used between the lines only; line ends inside an edit's text stay as written, which is how a
    // case mixes them.
    std::string lineEnd = "\r\n";
};

// gtest finds this through the namespace of CsvCase and prints the name on a failure, where it
// would otherwise dump the object's bytes.
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

std::string caseText(const CsvCase& c) {
    // A removed line stays as an empty slot until all edits are done. Erasing it at once would
    // shift the lines that later edits refer to.
    std::vector<std::optional<std::string>> lines;
    for (const std::string& line : exportedLines())
        lines.emplace_back(line);
    for (const LineEdit& edit : c.edits) {
        if (edit.line == 0)
            lines.push_back(edit.text);
        else
            lines[std::size_t(edit.line - 1)] = edit.text;
    }
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (line)
            kept.push_back(*line);
    std::string text = joined(kept, c.lineEnd);
    // Replaces the commas of the edits as well, so cases with semicolons are written with commas.
    // It runs last, on the joined text, and would also change a comma inside quotes.
    if (c.semicolons)
        std::replace(text.begin(), text.end(), ',', ';');
    return text;
}

class ImportMatrixCsvTest : public ::testing::TestWithParam<CsvCase> {};

// An empty `expected` stands for success, so message, outcome and matrix are all checked from that
// one field.
TEST_P(ImportMatrixCsvTest, ReportsTheFirstProblemOrReadsEveryPairing) {
    const CsvImport imported = ImportMatrixCsv(caseText(GetParam()));
    EXPECT_EQ(imported.outcome.message, GetParam().expected);
    EXPECT_EQ(imported.outcome.ok, GetParam().expected.empty());
    // Every accepted variant spells the original tables; a failed import hands back nothing.
    EXPECT_EQ(imported.matrix, imported.outcome.ok ? OriginalTables : TPaarungMatrix{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Accepted, ImportMatrixCsvTest, ::testing::Values(
    CsvCase{"AsExported", {}, ""},
    CsvCase{"Semicolons", {}, "", true},
    CsvCase{"LineFeedsAlone", {}, "", false, "\n"},
    // Older spreadsheet programs on the Mac end lines with a carriage return alone.
    CsvCase{"CarriageReturnsAlone", {}, "", false, "\r"},
    CsvCase{"CarriageReturnsAloneWithSemicolons", {}, "", true, "\r"},
    CsvCase{"EveryLineEndMixed", {{2, "4,1,1,1,3\r4,1,2,4,2\n4,2,1,2,3"}, {3, std::nullopt},
                                  {4, std::nullopt}}, ""},
    CsvCase{"EmptyLinesOfCarriageReturns", {{3, "\r\r\n\r4,1,2,4,2"}}, "", false, "\r"},
    CsvCase{"QuotedCellsAndHeader",
            {{1, "\"Teams\",Tag,\"Paarung\",Team1,\"Team2\""}, {2, "\"4\",\"1\",\"1\",\"1\",\"3\""}}, ""},
    CsvCase{"EmptyLinesSkipped", {{3, "\r\n\n4,1,2,4,2"}, {0, ""}, {0, ""}}, ""},
    CsvCase{"RowsInAnyOrder", {{2, "4,3,2,3,4"}, {7, "4,1,1,1,3"}}, ""},
    CsvCase{"LeadingZerosInKeys", {{2, "04,01,001,1,3"}}, ""}
), [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rejected, ImportMatrixCsvTest, ::testing::Values(
    CsvCase{"HeaderInOtherCase", {{1, "teams,tag,paarung,team1,team2"}},
            "Zeile 1: Kopfzeile Teams,Tag,Paarung,Team1,Team2 erwartet (getrennt durch Komma "
            "oder Semikolon)."},
    CsvCase{"HeaderWithTrailingBlank", {{1, "Teams,Tag,Paarung,Team1,Team2 "}},
            "Zeile 1: Kopfzeile Teams,Tag,Paarung,Team1,Team2 erwartet (getrennt durch Komma "
            "oder Semikolon)."},
    CsvCase{"HeaderWithMixedSeparators", {{1, "Teams,Tag;Paarung,Team1,Team2"}},
            "Zeile 1: Kopfzeile Teams,Tag,Paarung,Team1,Team2 erwartet (getrennt durch Komma "
            "oder Semikolon)."},
    CsvCase{"TooFewCells", {{4, "4,2,1,2"}}, "Zeile 4: 5 Zellen erwartet, nicht 4."},
    CsvCase{"TrailingSeparator", {{4, "4,2,1,2,3,"}}, "Zeile 4: 5 Zellen erwartet, nicht 6."},
    CsvCase{"RowWithTheOtherSeparator", {{3, "4;1;2;4;2"}}, "Zeile 3: 5 Zellen erwartet, nicht 1."},
    CsvCase{"OddTeamCount", {{5, "5,2,2,4,1"}},
            "Zeile 5: Teams \"5\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeysAreNotTrimmed", {{5, " 4,2,2,4,1"}},
            "Zeile 5: Teams \" 4\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeyWithAnUmlaut", {{5, "Zw\xC3\xB6lf,2,2,4,1"}},
            "Zeile 5: Teams \"Zw\xC3\xB6lf\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeyWithATerminalControlSequence", {{5, "4\x1B[2J\x07,2,2,4,1"}},
            "Zeile 5: Teams \"4?[2J?\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeyWithADeleteCharacter", {{5, "4\x7F\x7F,2,2,4,1"}},
            "Zeile 5: Teams \"4??\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeyWithALineBreakInQuotes", {{5, "\"4\r\n\",2,2,4,1"}},
            "Zeile 5: Teams \"4??\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"KeyInAnotherEncoding", {{5, "Zw\xF6lf\xC2\x9B,2,2,4,1"}},
            "Zeile 5: Teams \"Zw?lf?\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16."},
    CsvCase{"LongKeyIsCut", {{5, "4," + std::string(100000, '9') + ",2,4,1"}},
            "Zeile 5: Tag \"99999999999999999999\xE2\x80\xA6\" gibt es bei 4 Teams nicht "
            "(1 bis 3)."},
    CsvCase{"DayBeyondTheClass", {{5, "4,4,2,4,1"}},
            "Zeile 5: Tag \"4\" gibt es bei 4 Teams nicht (1 bis 3)."},
    CsvCase{"DayZero", {{372, "16,0,8,15,2"}},
            "Zeile 372: Tag \"0\" gibt es bei 16 Teams nicht (1 bis 15)."},
    CsvCase{"PairingNoNumber", {{8, "6,1,+1,1,3"}},
            "Zeile 8: Paarung \"+1\" gibt es bei 6 Teams nicht (1 bis 3)."},
    CsvCase{"DoubledRow", {{0, "4,2,1,2,3"}},
            "Zeile 373: Teams=4, Tag=2, Paarung=1 steht schon in Zeile 4."},
    CsvCase{"TrailingBlankInTeamCell", {{4, "4,2,1,2,3 "}},
            "Zeile 4: Das Feld Tag=2, Paarung=1, Team=2 bei \"3-4 Teams\" ist keine Zahl ! "},
    CsvCase{"EmptyTeamCell", {{372, "16,15,8,,2"}},
            "Zeile 372: Das Feld Tag=15, Paarung=8, Team=1 bei \"15-16 Teams\" ist keine Zahl ! "},
    CsvCase{"FirstNonNumberInFileOrder", {{2, "16,15,8,15,x"}, {372, "4,1,1,y,3"}},
            "Zeile 2: Das Feld Tag=15, Paarung=8, Team=2 bei \"15-16 Teams\" ist keine Zahl ! "},
    CsvCase{"NonNumberBeforeADoubledRow", {{3, "4,1,2,4,?"}, {0, "4,1,1,1,3"}},
            "Zeile 3: Das Feld Tag=1, Paarung=2, Team=2 bei \"3-4 Teams\" ist keine Zahl ! "},
    CsvCase{"DoubledRowBeforeANonNumber", {{3, "4,1,1,1,3"}, {4, "4,2,1,2,?"}},
            "Zeile 3: Teams=4, Tag=1, Paarung=1 steht schon in Zeile 2."},
    CsvCase{"SemicolonsWithANonNumber", {{6, "4,3,1,1,2.0"}},
            "Zeile 6: Das Feld Tag=3, Paarung=1, Team=2 bei \"3-4 Teams\" ist keine Zahl ! ", true},
    CsvCase{"OneMissingRow", {{5, std::nullopt}},
            "Es fehlt die Paarung Teams=4, Tag=2, Paarung=2 (beim Export Zeile 5)."},
    CsvCase{"SeveralMissingRows", {{372, std::nullopt}, {96, std::nullopt}},
            "Es fehlen 2 Paarungen, zuerst Teams=12, Tag=1, Paarung=1 (beim Export Zeile 96)."},
    CsvCase{"ErrorRowBeforeMissingRows", {{5, std::nullopt}, {0, "4,9,9,9,9"}},
            "Zeile 372: Tag \"9\" gibt es bei 4 Teams nicht (1 bis 3)."},
    CsvCase{"UnclosedQuote", {{0, "4,1,1,\"1,3"}},
            "Zeile 373: Das Anführungszeichen wird nicht geschlossen."},
    CsvCase{"TextAfterClosingQuote", {{6, "4,3,1,\"1\"1,2"}},
            "Zeile 6: Nach dem schließenden Anführungszeichen folgt noch Text."},
    CsvCase{"QuoteSpanningLinesCountsThem", {{3, "4,1,2,\"4\n\n\"x,2"}},
            "Zeile 5: Nach dem schließenden Anführungszeichen folgt noch Text."},
    CsvCase{"DoubledQuoteIsPartOfTheCell", {{3, "4,1,2,\"\"\"4\",2"}},
            "Zeile 3: Das Feld Tag=1, Paarung=2, Team=1 bei \"3-4 Teams\" ist keine Zahl ! "},
    CsvCase{"NonNumberWithCarriageReturnsAlone", {{7, "4,3,2,3,vier"}},
            "Zeile 7: Das Feld Tag=3, Paarung=2, Team=2 bei \"3-4 Teams\" ist keine Zahl ! ",
            false, "\r"},
    CsvCase{"RowOutOfRangeWithCarriageReturnsAlone", {{372, "16,16,8,15,2"}},
            "Zeile 372: Tag \"16\" gibt es bei 16 Teams nicht (1 bis 15).", false, "\r"},
    CsvCase{"LineEndsInQuotesAreCounted", {{3, "4,1,2,\"4\r\r\n\n\r\"x,2"}},
            "Zeile 7: Nach dem schließenden Anführungszeichen folgt noch Text."},
    // The file holds bytes 0 to 255; anything else would be stored as another team.
    CsvCase{"TeamAbove255", {{4, "4,2,1,2,256"}},
            "Zeile 4: Team2 \"256\" liegt nicht zwischen 0 und 255."},
    CsvCase{"TeamWhoseLowByteIsATeam", {{4, "4,2,1,257,3"}},
            "Zeile 4: Team1 \"257\" liegt nicht zwischen 0 und 255."},
    CsvCase{"NegativeTeam", {{6, "4,3,1,-255,2"}},
            "Zeile 6: Team1 \"-255\" liegt nicht zwischen 0 und 255."},
    CsvCase{"MinusOne", {{6, "4,3,1,1,-1"}},
            "Zeile 6: Team2 \"-1\" liegt nicht zwischen 0 und 255."},
    CsvCase{"HexadecimalWithDollar", {{372, "16,15,8,15,$101"}},
            "Zeile 372: Team2 \"$101\" liegt nicht zwischen 0 und 255."},
    CsvCase{"HexadecimalWithZeroX", {{2, "4,1,1,0x101,3"}},
            "Zeile 2: Team1 \"0x101\" liegt nicht zwischen 0 und 255."},
    CsvCase{"Int32Maximum", {{2, "4,1,1,2147483647,3"}},
            "Zeile 2: Team1 \"2147483647\" liegt nicht zwischen 0 und 255."},
    CsvCase{"OutOfRangeBeforeANonNumber", {{2, "4,1,1,300,x"}},
            "Zeile 2: Team1 \"300\" liegt nicht zwischen 0 und 255."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ImportMatrixCsv, ReadsTeamCellsWithTheEditorsNumberSyntaxFrom0To255) {
    // Team cells are read more freely than keys: "+2" is a number here, while "+1" as a pairing is
    // rejected above. The value needn't fit the table either, as 7 and 255 are accepted for 4
    // teams.
    std::vector<std::string> lines = exportedLines();
    lines[1] = "4,1,1, 7,-0";    // leading blanks count; minus zero is zero
    lines[2] = "4,1,2,$FF,0x10"; // hexadecimal
    lines[3] = "4,2,1,\"255\",\"+2\"";
    const CsvImport imported = ImportMatrixCsv(joined(lines));
    ASSERT_TRUE(imported.outcome.ok) << imported.outcome.message;
    TPaarungMatrix expected = OriginalTables;
    // The three changed rows are the first three pairings, so they fill the first six bytes, two
    // per row, Team1 before Team2. $FF gives 255 and 0x10 gives 16; all later bytes must stay as
    // in the original tables.
    const std::uint8_t stored[] = {7, 0, 255, 16, 255, 2};
    std::copy(std::begin(stored), std::end(stored), expected.begin());
    EXPECT_EQ(imported.matrix, expected);
}

TEST(ImportMatrixCsv, SkipsAByteOrderMarkOnlyAtTheStart) {
    const std::string csv = ExportMatrixCsv(OriginalTables);
    const CsvImport withMark = ImportMatrixCsv("\xEF\xBB\xBF" + csv);
    EXPECT_TRUE(withMark.outcome.ok) << withMark.outcome.message;
    EXPECT_EQ(withMark.matrix, OriginalTables);

    std::vector<std::string> lines = exportedLines();
    // Behind the header the mark is no longer skipped but belongs to the first cell, whose key
    // then isn't "4".
    lines[1] = "\xEF\xBB\xBF" + lines[1];
    // The expected text is split after \xBF because a hexadecimal escape takes in every hex digit
    // that follows, and the 4 would become part of it.
    EXPECT_EQ(ImportMatrixCsv(joined(lines)).outcome.message,
              "Zeile 2: Teams \"\xEF\xBB\xBF"
              "4\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 und 16.");
}

TEST(ImportMatrixCsv, AcceptsALastLineWithoutLineEnd) {
    std::string csv = ExportMatrixCsv(OriginalTables);
    // Cuts off the final CR LF, two bytes, and leaves the last row itself whole.
    csv.resize(csv.size() - 2);
    const CsvImport imported = ImportMatrixCsv(csv);
    EXPECT_TRUE(imported.outcome.ok) << imported.outcome.message;
    EXPECT_EQ(imported.matrix, OriginalTables);
}

TEST(ImportMatrixCsv, NamesEveryPairingMissingWhenOnlyTheHeaderIsGiven) {
    // The header alone settles the semicolon and needs no line end. All 371 pairings are then
    // missing, and the first in matrix order is named with the line it has in an export.
    EXPECT_EQ(ImportMatrixCsv("Teams;Tag;Paarung;Team1;Team2").outcome.message,
              "Es fehlen 371 Paarungen, zuerst Teams=4, Tag=1, Paarung=1 (beim Export Zeile 2).");
}

TEST(ImportMatrixCsv, EmptyTextHasNoHeader) {
    for (const char* text : {"", "\r\n\n", "\""})
        EXPECT_EQ(ImportMatrixCsv(text).outcome.message,
                  "Zeile 1: Kopfzeile Teams,Tag,Paarung,Team1,Team2 erwartet (getrennt durch "
                  "Komma oder Semikolon).")
            << "text: " << text;
}

} // namespace
} // namespace paarung
