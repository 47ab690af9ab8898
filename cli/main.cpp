#include "cli/commands.h"
#ifdef PAARUNG_WITH_PDF
#include "cli/pdf_maker.h"
#include "cli/publish_command.h"
#endif

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef PAARUNG_WITH_PDF
    paarung::SetSchedulePdfMaker(paarung::MakeSchedulePdfOffscreen);
#endif
    const int code = paarung::RunPaarung(args, std::cout, std::cerr);
    // A full disk or a closed pipe must not pass as success.
    if (!std::cout.flush()) {
        std::cerr << "paarung: Die Ausgabe konnte nicht geschrieben werden.\n";
        return std::max(code, paarung::kExitFindings);
    }
    return code;
}
