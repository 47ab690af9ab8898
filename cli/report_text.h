#pragma once

// The German texts that `paarung` prints for the tables and their analysis.

#include "check/round_robin.h"
#include "pairing/matrix.h"

#include <string>

namespace paarung {

// A message for the terminal: each carriage return becomes a line feed, and the text ends
// with exactly one line feed (the check's report already ends with its CR). Other control
// characters but the tab, which a file name from a folder may carry and which could move
// the cursor or clear the screen, become "?".
std::string TerminalMessage(const std::string& message);

// The league that plays class k: "16 Teams", or with a bye number "7 Teams, Nummer 8
// spielfrei".
std::string LeagueText(int k, int bye);

// The table of class k: its caption, then one line per day, "Tag 1: 1-3 4-2".
std::string TableText(const TPaarungMatrix& matrix, int k);

// The analysis of class k: a first line saying whether the table is a valid round robin,
// then each fault on its own line, or for a valid table each team's home games, breaks and
// longest run, and the total of breaks beside the least possible.
std::string AnalysisText(const TPaarungMatrix& matrix, const RoundRobinAnalysis& analysis);

} // namespace paarung
