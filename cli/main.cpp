#include "cli/commands.h"
#include "cli/program_start.h"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args = paarung::StartProgram(argc, argv);
    const int code = paarung::RunPaarung(args, std::cout, std::cerr);
    // A full disk or a closed pipe must not pass as success.
    if (!std::cout.flush()) {
        std::cerr << "paarung: Die Ausgabe konnte nicht geschrieben werden.\n";
        return std::max(code, paarung::kExitFindings);
    }
    return code;
}
