#pragma once

// The companion's commands on pairing files and their CSV form: check, analyse, show,
// export, import and originals.

#include "cli/command_line.h"
#include "pairing/matrix.h"

#include <iosfwd>

namespace paarung {

// Checks every file of the command line as the editor's "Check" does.
int RunCheck(const CommandLine& line, std::ostream& out, std::ostream& err);

// Analyses the tables of --teams, or all seven, as round robins.
int RunAnalyse(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out);

// Shows the tables of --teams, or all seven, as text.
int RunShow(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out);

// Writes all tables as CSV to -o, or to standard output without it.
int RunExport(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
              std::ostream& err);

// Reads the CSV file of the command line and writes the pairing file of -o.
int RunImport(const CommandLine& line, std::ostream& out, std::ostream& err);

// Writes the built-in tables to -o.
int RunOriginals(const CommandLine& line, std::ostream& out, std::ostream& err);

} // namespace paarung
