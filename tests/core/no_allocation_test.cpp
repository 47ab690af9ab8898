// The key-number search asks for patterns and applies operations millions of times: none of
// these routines may allocate. Every allocation of this test program is counted here.

#include "check/round_robin.h"
#include "pairing/original_tables.h"
#include "patterns/pattern_analysis.h"
#include "patterns/table_operations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so it can already count when other static objects allocate before main().
std::atomic<long> g_allocations{0};
} // namespace

// Replaces operator new for the whole test program, gtest included. That is why the tests compare
// differences of the count and not the count itself.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array counts once and its memory comes from malloc() too.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// This and the other delete forms must end in free(), because the memory comes from malloc().
// free() accepts null, as delete requires.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace paarung {
namespace {

// Taking the difference leaves out what was allocated earlier. The work must not allocate for its
// own purposes: a failing EXPECT inside it builds a message, which can raise the count as well.
template <class Work> long allocationsOf(Work&& work) {
    const long before = g_allocations.load();
    work();
    return g_allocations.load() - before;
}

TEST(NoAllocation, InTheAnalysisOfPatternsAndBreaks) {
    for (const TeamClass& tc : kTeamClasses)
        for (const Scheme scheme : {Scheme::Single, Scheme::Mirrored, Scheme::English})
            EXPECT_EQ(allocationsOf([&] {
                          const NumberSchedule schedule(OriginalTables, tc.k, scheme, tc.teams);
                          const PatternAnalysis analysis = AnalysePatterns(schedule);
                          EXPECT_GE(TotalBreaks(schedule), analysis.minimumBreaks);
                          EXPECT_TRUE(IsRoundRobin(OriginalTables, tc.k));
                      }),
                      0)
                << tc.caption;
}

TEST(NoAllocation, InTheTableOperations) {
    TableOperation renumber{OperationKind::Renumber};
    // Reverses the numbers: 1 becomes 16 and 16 becomes 1. Index 0 is no team number and keeps its
    // default.
    for (int n = 1; n <= 16; ++n)
        renumber.map[std::size_t(n)] = 17 - n;
    // The arguments fit class 7 with its 16 teams, 15 days and 8 pairings. The list is built
    // outside the measured work.
    const TableOperation operations[] = {
        renumber,
        {OperationKind::SwapNumbers, 1, 2},
        {OperationKind::SwapDays, 1, 15},
        {OperationKind::ReverseDays},
        {OperationKind::ShiftDays, -4},
        {OperationKind::FlipPairing, 3, 8},
        {OperationKind::FlipDay, 15},
        {OperationKind::FlipAll},
    };
    for (const TableOperation& operation : operations)
        EXPECT_EQ(allocationsOf([&] {
                      const OperationResult result = ApplyOperation(OriginalTables, 7, operation);
                      // Applying the inverse must restore the table byte for byte, so the round
                      // trip also shows that the measured calls did real work.
                      const TPaarungMatrix back =
                          OperationApplied(result.matrix, 7, InverseOperation(operation, 7));
                      EXPECT_EQ(back, OriginalTables);
                  }),
                  0)
            << OperationName(operation.kind);
}

} // namespace
} // namespace paarung
