#include "cli/matrix_csv.h"

#include "pairing/field_texts.h"
#include "pairing/number_syntax.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace paarung {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kColumns = 5;

std::string lineMessage(int line, const std::string& text) {
    return "Zeile " + std::to_string(line) + ": " + text;
}

// A cell as a message quotes it. The text comes from any file and goes to a terminal: only
// printable characters are shown as they are, anything else (control characters that could
// move the cursor or clear the screen, bytes that are no UTF-8) as "?", and a long cell is
// cut after kShownCharacters characters.
std::string shownCell(std::string_view cell) {
    constexpr std::size_t kShownCharacters = 20;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(cell[i]); };
    std::string shown;
    std::size_t i = 0;
    for (std::size_t characters = 0; i < cell.size() && characters < kShownCharacters;
         ++characters) {
        const unsigned char lead = byte(i);
        // Length of a well-formed UTF-8 character starting here, 0 when it is none.
        std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= cell.size() || (byte(i + k) & 0xC0) != 0x80)
                length = 0;
        const bool control =
            lead < 0x20 || lead == 0x7F || (lead == 0xC2 && length == 2 && byte(i + 1) < 0xA0);
        if (length == 0 || control) {
            shown += '?';
            i += std::max<std::size_t>(length, 1);
        } else {
            shown.append(cell.substr(i, length));
            i += length;
        }
    }
    if (i < cell.size())
        shown += "…";
    return shown;
}

std::string pairingName(const TeamClass& tc, int d, int p) {
    return "Teams=" + std::to_string(tc.teams) + ", Tag=" + std::to_string(d) +
           ", Paarung=" + std::to_string(p);
}

// Line of pairing (k; d, p) in an exported file: the header is line 1.
int exportLine(const TeamClass& tc, int d, int p) {
    return int(tc.offset / 2) + (d - 1) * tc.pairings + p + 1;
}

struct Record {
    int line = 0; // where the record starts
    std::vector<std::string> cells;
};

// Splits CSV text into records, one at a time.
class CsvReader {
public:
    CsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // The next record, or nothing at the end of the text or after an error (then error()
    // is set). Empty lines are skipped.
    std::optional<Record> next() {
        while (atLineEnd())
            skipLineEnd();
        if (m_pos == m_text.size())
            return std::nullopt;
        Record record;
        record.line = m_line;
        for (;;) {
            std::string cell;
            if (!readCell(cell))
                return std::nullopt;
            record.cells.push_back(std::move(cell));
            if (m_pos == m_text.size())
                return record;
            if (atLineEnd()) {
                skipLineEnd();
                return record;
            }
            ++m_pos; // the separator
        }
    }

    const std::string& error() const { return m_error; }

private:
    // A line ends in CR LF, LF alone, or CR alone (older spreadsheet programs on the Mac).
    bool atLineEnd() const {
        return m_pos < m_text.size() && (m_text[m_pos] == '\n' || m_text[m_pos] == '\r');
    }
    void skipLineEnd() {
        m_pos += m_text.substr(m_pos, 2) == kLineEnd ? 2 : 1;
        ++m_line;
    }
    bool atCellEnd() const {
        return m_pos == m_text.size() || m_text[m_pos] == m_separator || atLineEnd();
    }

    bool readCell(std::string& cell) {
        if (m_pos < m_text.size() && m_text[m_pos] == '"')
            return readQuotedCell(cell);
        // Unquoted: everything up to the separator or the line end, a quote included.
        while (!atCellEnd())
            cell += m_text[m_pos++];
        return true;
    }

    bool readQuotedCell(std::string& cell) {
        const int startLine = m_line;
        ++m_pos;
        for (;;) {
            if (m_pos == m_text.size())
                return fail(startLine, "Das Anführungszeichen wird nicht geschlossen.");
            const char c = m_text[m_pos++];
            if (c == '"') {
                if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                    cell += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            // A line end inside the quotes belongs to the cell but still counts as a line.
            if (c == '\n' || (c == '\r' && (m_pos == m_text.size() || m_text[m_pos] != '\n')))
                ++m_line;
            cell += c;
        }
        if (!atCellEnd())
            return fail(m_line, "Nach dem schließenden Anführungszeichen folgt noch Text.");
        return true;
    }

    bool fail(int line, const std::string& text) {
        m_error = lineMessage(line, text);
        return false;
    }

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::string m_error;
};

// A Teams, Tag or Paarung cell: decimal digits only, no sign, no blanks.
std::optional<int> keyNumber(const std::string& cell) {
    if (cell.empty() || cell.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t firstDigit = std::min(cell.find_first_not_of('0'), cell.size() - 1);
    if (cell.size() - firstDigit > 2) // no key has more than two digits
        return std::nullopt;
    return std::stoi(cell.substr(firstDigit));
}

const TeamClass* classOfTeams(const std::string& cell) {
    const std::optional<int> teams = keyNumber(cell);
    for (const TeamClass& tc : kTeamClasses)
        if (teams == tc.teams)
            return &tc;
    return nullptr;
}

bool isHeader(const std::optional<Record>& record) {
    return record &&
           record->cells == std::vector<std::string>{"Teams", "Tag", "Paarung", "Team1", "Team2"};
}

struct ImportState {
    TPaarungMatrix matrix{};
    // Per pairing the line that gave it.
    std::array<int, kMatrixSize / 2> lineOfPairing{};
};

// Takes one row into `state`; an empty text when it is good, else the message.
std::string takeRow(const Record& row, ImportState& state) {
    if (row.cells.size() != kColumns)
        return lineMessage(row.line, std::to_string(kColumns) + " Zellen erwartet, nicht " +
                                         std::to_string(row.cells.size()) + ".");
    const std::string& teamsCell = row.cells[0];
    const TeamClass* tc = classOfTeams(teamsCell);
    if (tc == nullptr)
        return lineMessage(row.line, "Teams \"" + shownCell(teamsCell) +
                                         "\" ist keine der Teamzahlen 4, 6, 8, 10, 12, 14 "
                                         "und 16.");
    const auto outOfRange = [&](const char* column, const std::string& cell, int last) {
        return lineMessage(row.line, std::string(column) + " \"" + shownCell(cell) +
                                         "\" gibt es bei " + std::to_string(tc->teams) +
                                         " Teams nicht (1 bis " + std::to_string(last) + ").");
    };
    const std::optional<int> d = keyNumber(row.cells[1]);
    if (!d || *d < 1 || *d > tc->days)
        return outOfRange("Tag", row.cells[1], tc->days);
    const std::optional<int> p = keyNumber(row.cells[2]);
    if (!p || *p < 1 || *p > tc->pairings)
        return outOfRange("Paarung", row.cells[2], tc->pairings);

    const std::size_t offset = cellOffset(tc->k, *d, *p, 1);
    int& givenOn = state.lineOfPairing[offset / 2];
    if (givenOn != 0)
        return lineMessage(row.line, pairingName(*tc, *d, *p) + " steht schon in Zeile " +
                                         std::to_string(givenOn) + ".");
    givenOn = row.line;

    for (int s = 1; s <= 2; ++s) {
        const std::string& text = row.cells[std::size_t(2 + s)];
        const NumberConversion team = FieldTextToNumber(text);
        if (!team.ok)
            return lineMessage(row.line, NotANumberMessage(tc->k, *d, *p, s));
        // A pairing file holds bytes: any other value would be stored as another team.
        if (team.value < 0 || team.value > 255)
            return lineMessage(row.line, "Team" + std::to_string(s) + " \"" + shownCell(text) +
                                             "\" liegt nicht zwischen 0 und 255.");
        state.matrix[offset + std::size_t(s - 1)] = std::uint8_t(team.value);
    }
    return {};
}

// The first pairing in the matrix's order that no row gave, or an empty text.
std::string missingPairings(const ImportState& state) {
    int missing = 0;
    std::string first;
    for (const Cell& c : Pairings())
        if (state.lineOfPairing[c.offset / 2] == 0 && missing++ == 0)
            first = pairingName(teamClass(c.k), c.day, c.pairing) + " (beim Export Zeile " +
                    std::to_string(exportLine(teamClass(c.k), c.day, c.pairing)) + ").";
    if (missing == 0)
        return {};
    if (missing == 1)
        return "Es fehlt die Paarung " + first;
    return "Es fehlen " + std::to_string(missing) + " Paarungen, zuerst " + first;
}

} // namespace

std::string ExportMatrixCsv(const TPaarungMatrix& matrix) {
    std::string csv = std::string(kCsvHeader) + std::string(kLineEnd);
    for (const Cell& c : Pairings())
        csv += std::to_string(teamClass(c.k).teams) + ',' + std::to_string(c.day) + ',' +
               std::to_string(c.pairing) + ',' + std::to_string(matrix[c.offset]) + ',' +
               std::to_string(matrix[c.offset + 1]) + std::string(kLineEnd);
    return csv;
}

CsvImport ImportMatrixCsv(std::string_view text) {
    CsvImport result{{false, {}}, {}};
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    std::optional<CsvReader> reader;
    std::optional<Record> header;
    for (const char separator : {',', ';'}) {
        reader.emplace(text, separator);
        header = reader->next();
        if (isHeader(header))
            break;
    }
    if (!isHeader(header)) {
        result.outcome.message =
            lineMessage(header ? header->line : 1, "Kopfzeile " + std::string(kCsvHeader) +
                                                       " erwartet (getrennt durch Komma oder "
                                                       "Semikolon).");
        return result;
    }

    ImportState state;
    while (const std::optional<Record> row = reader->next())
        if (std::string problem = takeRow(*row, state); !problem.empty()) {
            result.outcome.message = std::move(problem);
            return result;
        }
    if (!reader->error().empty()) {
        result.outcome.message = reader->error();
        return result;
    }
    if (std::string missing = missingPairings(state); !missing.empty()) {
        result.outcome.message = std::move(missing);
        return result;
    }

    result.outcome = {true, {}};
    result.matrix = state.matrix;
    return result;
}

} // namespace paarung
