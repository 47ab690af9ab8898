#pragma once

// Why a command writes nothing although its command line was right (a league the plan does
// not have, numbers missing, no dates for a calendar), with the exit code that says so. A
// faulty command line is a UsageError instead (command_line.h).

#include "cli/report_text.h"

#include <ostream>
#include <string>

namespace paarung {

struct Refusal {
    std::string text;
    int exitCode;
};

// Prints the refusal's text on `err` and returns its exit code.
inline int ReportRefusal(const Refusal& refusal, std::ostream& err) {
    err << TerminalMessage(refusal.text);
    return refusal.exitCode;
}

} // namespace paarung
