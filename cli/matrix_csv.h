#pragma once

// The pairing matrix as CSV, for spreadsheets and scripts: a header line
// "Teams,Tag,Paarung,Team1,Team2" and one row per pairing, for example "4,1,1,1,3"
// (4 teams, day 1, pairing 1, first team 1, second team 3), all seven classes in the
// matrix's order: class, day, pairing.

#include "pairing/matrix.h"
#include "pairing/outcome.h"

#include <string>
#include <string_view>

namespace paarung {

inline constexpr std::string_view kCsvHeader = "Teams,Tag,Paarung,Team1,Team2";

// The whole matrix as CSV after RFC 4180: comma-separated, every line ending in CR LF,
// team cells as the bytes' decimal values "0".."255". Nothing needs quoting.
std::string ExportMatrixCsv(const TPaarungMatrix& matrix);

struct CsvImport {
    Outcome outcome;       // on failure the message names the first problem
    TPaarungMatrix matrix; // every byte set when outcome.ok, all zero otherwise
};

// Reads CSV text back into a matrix. Never throws for any input.
//
// Accepted: an optional UTF-8 byte order mark; lines ending in CR LF, LF or CR alone, also
// mixed; empty lines, which are skipped; comma or semicolon as separator, decided by the
// header line, which must name the five columns exactly; cells in double quotes with "" for
// a quote inside, which may span lines. Cells are taken as they stand, blanks included.
// Teams, Tag and Paarung are decimal digits naming a pairing of the seven tables; the two
// team cells are read with the editor's number syntax and must lie within 0..255, the
// values a pairing file holds. Every pairing must be given exactly once.
//
// The first problem in file order is reported with its line number (a row's number is the
// line on which it starts): a bad header, a row without five cells, a row naming no pairing
// of the tables, a pairing given twice, an unclosed quote, a team cell that is no number
// (NotANumberMessage of its class, day, pairing and slot after the line), or a team value
// outside 0..255. Messages quote a cell with its control characters and bytes that are no
// UTF-8 as "?", cut after 20 characters. When the rows are otherwise good but pairings are
// missing, the first missing one in the matrix's order is named with the line it has in an
// exported file.
CsvImport ImportMatrixCsv(std::string_view text);

} // namespace paarung
