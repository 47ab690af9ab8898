// Fuzz target for the operations of `paarung transform` and the patterns behind them. Any
// text: its first byte picks the class, the rest are the operation words, split at blanks.
// - Parsing never fails silently: either a German problem and no operation, or operations
//   that all pass the core's check.
// - On the built-in table and on a table of arbitrary bytes made from the input, the
//   operations change only their class; undone in reverse order they give every byte back;
//   a valid round robin stays valid, and the quick validity test agrees with the analysis.
// - The patterns of every result hold together for every bye number and season order.

#include "fuzz_require.h"

#include "check/round_robin.h"
#include "cli/transform_command.h"
#include "pairing/original_tables.h"
#include "patterns/pattern_analysis.h"
#include "support/round_robin_tables.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace paarung;

namespace {

void patternsHoldTogether(const TPaarungMatrix& matrix, int k) {
    const bool valid = IsRoundRobin(matrix, k);
    FUZZ_REQUIRE(valid == AnalyseRoundRobin(matrix, k).valid());
    for (const Scheme scheme :
         {Scheme::Single, Scheme::Mirrored, Scheme::Reversed, Scheme::English})
        for (int bye = 0; bye <= teamClass(k).teams; ++bye) {
            const NumberSchedule schedule(matrix, k, scheme, bye);
            const PatternAnalysis a = AnalysePatterns(schedule);
            FUZZ_REQUIRE(a.totalBreaks == TotalBreaks(schedule));
            if (valid)
                FUZZ_REQUIRE(a.totalBreaks >= a.minimumBreaks);
            for (int n = 1; n <= a.numbers; ++n) {
                const NumberPattern& p = a.of[std::size_t(n)];
                FUZZ_REQUIRE((p.complementary & ~p.neverHomeTogether) == 0);
                FUZZ_REQUIRE((p.home & p.away) == 0);
            }
        }
}

void operationsKeepAndUndo(const TPaarungMatrix& start, int k,
                           const std::vector<TableOperation>& operations) {
    TPaarungMatrix matrix = start;
    for (const TableOperation& operation : operations)
        matrix = OperationApplied(matrix, k, operation);
    FUZZ_REQUIRE(testsupport::SameOutsideClass(matrix, start, k));
    FUZZ_REQUIRE(IsRoundRobin(matrix, k) == IsRoundRobin(start, k));
    patternsHoldTogether(matrix, k);
    for (auto operation = operations.rbegin(); operation != operations.rend(); ++operation)
        matrix = OperationApplied(matrix, k, InverseOperation(*operation, k));
    FUZZ_REQUIRE(matrix == start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int k = 1 + data[0] % kClassCount;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::vector<std::string> words;
    for (std::string word; text >> word;)
        words.push_back(word);

    const ParsedOperations parsed = ParseOperations(words, k);
    if (parsed.problem) {
        FUZZ_REQUIRE(parsed.operations.empty());
        return 0;
    }
    FUZZ_REQUIRE(!parsed.operations.empty());
    for (const TableOperation& operation : parsed.operations)
        FUZZ_REQUIRE(CheckOperation(operation, k).ok);

    operationsKeepAndUndo(OriginalTables, k, parsed.operations);
    TPaarungMatrix noise{};
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        noise[i] = data[i % size] ^ std::uint8_t(i % 17);
    operationsKeepAndUndo(noise, k, parsed.operations);
    return 0;
}
