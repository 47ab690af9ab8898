// `make bench`, second part: the patterns core against plain loops over the 742 bytes.
//
// The key-number search asks for patterns and applies operations millions of times, so what
// matters is how many plain passes over the matrix one call costs. Each sample makes many
// calls, because one call takes well under a microsecond and the clock would dominate it.

#include "bench/interleaved.h"
#include "bench/ratio_table.h"
#include "pairing/original_tables.h"
#include "patterns/pattern_analysis.h"
#include "patterns/table_operations.h"

#include <benchmark/benchmark.h>

#include <array>
#include <numeric>
#include <vector>

using namespace paarung;

namespace {

constexpr int kCallsPerSample = 2000;

// The matrix that both sides read; kept opaque to the optimiser so that no call is hoisted
// out of its loop.
TPaarungMatrix g_matrix = OriginalTables;

// The seconds of kCallsPerSample calls of `call`, the matrix made opaque before each.
template <class Call> double timedCalls(Call&& call) {
    return timed([&] {
        for (int i = 0; i < kCallsPerSample; ++i) {
            benchmark::DoNotOptimize(g_matrix.data());
            auto result = call();
            benchmark::DoNotOptimize(result);
        }
    });
}

// The least a pass over the matrix costs: every byte read once.
double plainPass() {
    return timedCalls([] {
        unsigned sum = 0;
        for (const std::uint8_t byte : g_matrix)
            sum += byte;
        return sum;
    });
}

// A pass that writes a new matrix from the old one, byte by byte through a table: what
// renumbering amounts to, with nothing else.
double plainRelabellingPass() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> identity{};
        std::iota(identity.begin(), identity.end(), std::uint8_t(0));
        return identity;
    }();
    return timedCalls([] {
        TPaarungMatrix out;
        for (std::size_t i = 0; i < kMatrixSize; ++i)
            out[i] = table[g_matrix[i]];
        return out;
    });
}

void BM_PatternsOfAllTables(benchmark::State& state) {
    const auto patterns = [] {
        int breaks = 0;
        for (const TeamClass& tc : kTeamClasses)
            breaks += AnalysePatterns(NumberSchedule(g_matrix, tc.k, Scheme::Single)).totalBreaks;
        return breaks;
    };
    compareInterleaved(
        state, [&] { return timedCalls(patterns); }, plainPass, kCallsPerSample);
}

void BM_BreaksOfAllTables(benchmark::State& state) {
    const auto breaks = [] {
        int total = 0;
        for (const TeamClass& tc : kTeamClasses)
            total += TotalBreaks(NumberSchedule(g_matrix, tc.k, Scheme::Single));
        return total;
    };
    compareInterleaved(
        state, [&] { return timedCalls(breaks); }, plainPass, kCallsPerSample);
}

TableOperation renumberingOfTheLargestTable() {
    TableOperation operation{OperationKind::Renumber};
    for (int n = 1; n <= kMaxTeams; ++n)
        operation.map[std::size_t(n)] = kMaxTeams + 1 - n;
    return operation;
}

void BM_RenumberOperation(benchmark::State& state) {
    const TableOperation operation = renumberingOfTheLargestTable();
    compareInterleaved(
        state, [&] { return timedCalls([&] { return OperationApplied(g_matrix, 7, operation); }); },
        plainRelabellingPass, kCallsPerSample);
}

void BM_OperationWithBreakReport(benchmark::State& state) {
    const TableOperation operation{OperationKind::SwapDays, 1, 2};
    compareInterleaved(
        state,
        [&] {
            return timedCalls([&] { return ApplyOperation(g_matrix, 7, operation).breaksAfter; });
        },
        plainRelabellingPass, kCallsPerSample);
}

const std::vector<Comparison> kComparisons = {
    {"BM_PatternsOfAllTables", "", "patterns of all seven tables", "one pass over 742 bytes",
     std::nullopt},
    {"BM_BreaksOfAllTables", "", "breaks of all seven tables", "one pass over 742 bytes",
     std::nullopt},
    {"BM_RenumberOperation", "", "renumber the 16-team table", "742 bytes copied via a table",
     std::nullopt},
    {"BM_OperationWithBreakReport", "", "swap-days, breaks before and after",
     "742 bytes copied via a table", std::nullopt},
};

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> benchmarks[] = {
        {"BM_PatternsOfAllTables", BM_PatternsOfAllTables},
        {"BM_BreaksOfAllTables", BM_BreaksOfAllTables},
        {"BM_RenumberOperation", BM_RenumberOperation},
        {"BM_OperationWithBreakReport", BM_OperationWithBreakReport},
    };
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->ReportAggregatesOnly(true)
            ->MinTime(0.2)
            ->Repetitions(11)
            ->Unit(benchmark::kNanosecond);
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatioTable(reporter, kComparisons);
    benchmark::Shutdown();
    return reporter.anyFailed() ? 1 : 0;
}
