#include "cli/program_start.h"

namespace paarung {

// Names are bytes on POSIX systems and pass as they are; UTF-8 by convention.
std::vector<std::string> StartProgram(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

} // namespace paarung
