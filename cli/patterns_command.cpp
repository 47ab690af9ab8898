/*
 * Validates the table as a round robin before deriving home/away patterns, so that a faulty table
 * ends in a list of its faults.
 */
#include "cli/patterns_command.h"

#include "check/round_robin.h"
#include "cli/commands.h"
#include "cli/patterns_text.h"
#include "cli/report_text.h"
#include "patterns/pattern_analysis.h"

#include <ostream>

namespace paarung {

int RunPatterns(const TPaarungMatrix& matrix, const PatternsRequest& request, std::ostream& out,
                std::ostream& err) {
    const RoundRobinAnalysis validity = AnalyseRoundRobin(matrix, request.k, request.bye);
    if (!validity.valid()) {
        (request.json ? err : out) << AnalysisText(matrix, validity);
        return kExitFindings;
    }
    // The same k and bye as in the check above, so the patterns rest on exactly what was
    // validated.
    const PatternAnalysis analysis =
        AnalysePatterns(NumberSchedule(matrix, request.k, request.scheme, request.bye));
    out << (request.json ? PatternsJson(analysis) : PatternsText(analysis));
    return kExitOk;
}

} // namespace paarung
