#pragma once

// The command-line tool `paarung` as a function, so that main() stays a one-liner and tests
// can run every command without a process.

#include <iosfwd>
#include <string>
#include <vector>

namespace paarung {

// Exit codes of `paarung`. Several files for check: the highest of their codes.
// Success; for check "Alles okay !", for analyse only valid round robins.
inline constexpr int kExitOk = 0;
// check or analyse found a fault, import failed (input unreadable or wrong, or output not
// written), or export or originals could not write their output.
inline constexpr int kExitFindings = 1;
// A bad command line, or a pairing file that cannot be loaded.
inline constexpr int kExitUsage = 2;

// Runs `paarung` with `args`, the arguments after the program name. Results go to `out`,
// messages and usage errors to `err`. Returns the exit code.
int RunPaarung(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace paarung
