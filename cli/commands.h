#pragma once

// The command-line tool `paarung` as a function, so that main() stays a one-liner and tests
// can run every command without a process.

#include <iosfwd>
#include <string>
#include <vector>

namespace paarung {

// Exit codes of `paarung`.
inline constexpr int kExitOk = 0;       // success; check: "Alles okay !"; analyse: all valid
inline constexpr int kExitFindings = 1; // check or analyse found a fault; import or a write
                                        // failed
inline constexpr int kExitUsage = 2;    // bad command line, or a pairing file cannot be loaded

// Runs `paarung` with `args`, the arguments after the program name. Results go to `out`,
// messages and usage errors to `err`. Returns the exit code.
int RunPaarung(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace paarung
