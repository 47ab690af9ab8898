#pragma once

// What the companion needs from the system before its first command: its arguments as UTF-8,
// and standard output and error that pass the bytes it writes unchanged.

#include <string>
#include <vector>

namespace paarung {

// The arguments after the program's name, each in UTF-8. Also prepares the standard streams:
// on Windows the console shows UTF-8, and no "\n" turns into "\r\n" behind the program's
// back, so that an exported CSV keeps exactly its own line ends.
std::vector<std::string> StartProgram(int argc, char** argv);

} // namespace paarung
