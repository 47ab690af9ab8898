/*
 * Changes the table of one class by moving whole days, relabelling numbers or swapping slots, and
 * gives back a new matrix while the source and the other classes stay as they were. A
 * TableOperation describes such a change as data: CheckOperation tests its arguments against the
 * class, OperationApplied dispatches it to the matching function, and InverseOperation builds the
 * operation that takes it back. ApplyOperation adds the break totals before and after. The direct
 * functions take their arguments unchecked, so values from outside should go through
 * OperationApplied.
 */
#include "patterns/table_operations.h"

#include "patterns/pattern_analysis.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace paarung {
namespace {

struct OperationNaming {
    OperationKind kind;
    std::string_view name;
};

constexpr OperationNaming kOperationNames[] = {
    {OperationKind::SwapNumbers, "swap-numbers"}, {OperationKind::Renumber, "renumber"},
    {OperationKind::SwapDays, "swap-days"},       {OperationKind::ReverseDays, "reverse-days"},
    {OperationKind::ShiftDays, "shift-days"},     {OperationKind::ReorderDays, "reorder-days"},
    {OperationKind::FlipPairing, "flip-pairing"}, {OperationKind::FlipDay, "flip-day"},
    {OperationKind::FlipAll, "flip-all"},
};

// The bytes of day d of class k, 2P of them.
std::uint8_t* dayBytes(TPaarungMatrix& matrix, int k, int d) {
    // The table is day-major, so a day is one unbroken block and can be copied as a whole.
    return matrix.data() + cellOffset(k, d, 1, 1);
}
const std::uint8_t* dayBytes(const TPaarungMatrix& matrix, int k, int d) {
    return matrix.data() + cellOffset(k, d, 1, 1);
}

// Day d moves to newDay(d) for every day of class k.
template <class NewDay>
TPaarungMatrix daysMoved(const TPaarungMatrix& matrix, int k, NewDay&& newDay) {
    // Reads from the untouched source and writes to the copy, so no day is overwritten before it
    // has been read. newDay must map 1..D onto itself one to one: if two days went to the same
    // place, the later one would win and some other day would keep its old bytes.
    const TeamClass& tc = teamClass(k);
    const std::size_t dayLength = std::size_t(tc.pairings) * 2;
    TPaarungMatrix moved = matrix;
    for (int d = 1; d <= tc.days; ++d)
        std::memcpy(dayBytes(moved, k, newDay(d)), dayBytes(matrix, k, d), dayLength);
    return moved;
}

// Slot 1 and slot 2 trade places in the pairings from `first` (slot 1 of a pairing) on.
TPaarungMatrix slotsSwapped(const TPaarungMatrix& matrix, std::size_t first, std::size_t pairings) {
    // The count is in pairings, not bytes: each step covers the two bytes of one pairing.
    TPaarungMatrix flipped = matrix;
    for (std::size_t offset = first; offset < first + 2 * pairings; offset += 2)
        std::swap(flipped[offset], flipped[offset + 1]);
    return flipped;
}

// Builds the German message shown to the user; `what` is the noun for the value and `last` the
// upper end of its range.
std::string notInClass(const TableOperation& operation, int k, const char* what, int value,
                       int last) {
    return std::string(OperationName(operation.kind)) + ": " + what + " " + std::to_string(value) +
           " gibt es bei \"" + std::string(teamClass(k).caption) + "\" nicht (1 bis " +
           std::to_string(last) + ").";
}

// Empty when map[1..count] is a permutation of 1..count, else the message.
std::string checkPermutation(const TableOperation& operation, int k, const char* what, int count) {
    // With count entries, all within 1..count and none repeated, every value must occur, so no
    // separate search for gaps is needed. The list 2, 2, 3 fails at its second entry. kMaxTeams
    // bounds the day lists too, as a class has one day fewer than teams.
    std::array<bool, kMaxTeams + 1> seen{};
    for (int i = 1; i <= count; ++i) {
        const int value = operation.map[std::size_t(i)];
        if (value < 1 || value > count)
            return notInClass(operation, k, what, value, count);
        if (seen[std::size_t(value)])
            return std::string(OperationName(operation.kind)) + ": " + what + " " +
                   std::to_string(value) + " steht zweimal in der Liste.";
        seen[std::size_t(value)] = true;
    }
    return {};
}

// If i goes to map[i], the inverse sends map[i] back to i: 1 to 3, 2 to 1, 3 to 2 becomes 1 to 2,
// 2 to 3, 3 to 1. Images outside 1..count are skipped, and a number that nothing maps to keeps 0.
Relabelling inverted(const Relabelling& map, int count) {
    Relabelling inverse{};
    for (int i = 1; i <= count; ++i)
        if (const int image = map[std::size_t(i)]; image >= 1 && image <= count)
            inverse[std::size_t(image)] = i;
    return inverse;
}

// (d - 1 + shift) mod D, always 0..D-1.
int shiftedIndex(int d, int shift, int days) {
    // The sum is taken in long long so that a large shift cannot overflow. % keeps the sign of a
    // negative sum, hence the added D: d = 1, shift = -2, D = 5 gives -2, then 3, so day 1 moves
    // to day 4.
    return int(((long long)(d - 1) + shift) % days + days) % days;
}

} // namespace

TPaarungMatrix RenumberedTable(const TPaarungMatrix& matrix, int k,
                               const Relabelling& newNumberOf) {
    const TeamClass& tc = teamClass(k);
    TPaarungMatrix renumbered = matrix;
    // Looks each value up in the source, so a number is relabelled once even when its new value is
    // itself relabelled. Bytes outside 1..N are no numbers of the class and stay as they are.
    for (std::size_t i = tc.offset; i < tc.offset + tc.tableSize(); ++i)
        if (matrix[i] >= 1 && matrix[i] <= tc.teams)
            renumbered[i] = std::uint8_t(newNumberOf[matrix[i]]);
    return renumbered;
}

TPaarungMatrix NumbersSwapped(const TPaarungMatrix& matrix, int k, int a, int b) {
    // The map is the identity except for a and b; with a == b it changes nothing.
    Relabelling map{};
    for (int n = 1; n <= teamClass(k).teams; ++n)
        map[std::size_t(n)] = n == a ? b : n == b ? a : n;
    return RenumberedTable(matrix, k, map);
}

TPaarungMatrix DaysReordered(const TPaarungMatrix& matrix, int k, const Relabelling& newDayOf) {
    return daysMoved(matrix, k, [&](int d) { return newDayOf[std::size_t(d)]; });
}

TPaarungMatrix DaysSwapped(const TPaarungMatrix& matrix, int k, int d1, int d2) {
    return daysMoved(matrix, k, [=](int d) { return d == d1 ? d2 : d == d2 ? d1 : d; });
}

// Day 1 trades with day D and so on inwards; D is odd, so the middle day stays in place.
TPaarungMatrix DaysReversed(const TPaarungMatrix& matrix, int k) {
    const int days = teamClass(k).days;
    return daysMoved(matrix, k, [=](int d) { return days + 1 - d; });
}

// Days pushed past the end come round to the front: with D = 5 and shift 1, day 5 becomes day 1.
// Shifts that differ by a multiple of D give the same table.
TPaarungMatrix DaysShifted(const TPaarungMatrix& matrix, int k, int shift) {
    const int days = teamClass(k).days;
    return daysMoved(matrix, k, [=](int d) { return shiftedIndex(d, shift, days) + 1; });
}

// For class 2, day 2, pairing 3 the offset is 12 + (1 * 3 + 2) * 2 = 22, so bytes 22 and 23 trade
// places.
TPaarungMatrix PairingFlipped(const TPaarungMatrix& matrix, int k, int d, int p) {
    return slotsSwapped(matrix, cellOffset(k, d, p, 1), 1);
}

TPaarungMatrix DayFlipped(const TPaarungMatrix& matrix, int k, int d) {
    return slotsSwapped(matrix, cellOffset(k, d, 1, 1), std::size_t(teamClass(k).pairings));
}

// A pairing takes two bytes, so half the table size is the number of pairings: 12 / 2 = 6 for
// class 1.
TPaarungMatrix AllFlipped(const TPaarungMatrix& matrix, int k) {
    const TeamClass& tc = teamClass(k);
    return slotsSwapped(matrix, tc.offset, tc.tableSize() / 2);
}

std::string_view OperationName(OperationKind kind) {
    for (const OperationNaming& naming : kOperationNames)
        if (naming.kind == kind)
            return naming.name;
    return {};
}

std::optional<OperationKind> OperationKindFromName(std::string_view name) {
    for (const OperationNaming& naming : kOperationNames)
        if (naming.name == name)
            return naming.kind;
    return std::nullopt;
}

// Reports the first problem found, or success with an empty message. k itself is not checked and
// must be 1..7.
Outcome CheckOperation(const TableOperation& operation, int k) {
    const TeamClass& tc = teamClass(k);
    std::string problem;
    // Both helpers do nothing once a problem is recorded, so a bad first argument is not hidden by
    // the message for the second.
    const auto number = [&](int n) {
        if (problem.empty() && (n < 1 || n > tc.teams))
            problem = notInClass(operation, k, "Nummer", n, tc.teams);
    };
    const auto day = [&](int d) {
        if (problem.empty() && (d < 1 || d > tc.days))
            problem = notInClass(operation, k, "Tag", d, tc.days);
    };
    switch (operation.kind) {
    case OperationKind::SwapNumbers:
        number(operation.a);
        number(operation.b);
        break;
    case OperationKind::Renumber:
        problem = checkPermutation(operation, k, "Nummer", tc.teams);
        break;
    case OperationKind::SwapDays:
        day(operation.a);
        day(operation.b);
        break;
    case OperationKind::ReorderDays:
        problem = checkPermutation(operation, k, "Tag", tc.days);
        break;
    case OperationKind::FlipPairing:
        // Here a is the day and b the pairing within that day, so b has its own limit, P.
        day(operation.a);
        if (problem.empty() && (operation.b < 1 || operation.b > tc.pairings))
            problem = notInClass(operation, k, "Paarung", operation.b, tc.pairings);
        break;
    case OperationKind::FlipDay:
        day(operation.a);
        break;
    // Nothing to check: these take no argument, or, for the shift, accept any value because it is
    // reduced modulo D.
    case OperationKind::ReverseDays:
    case OperationKind::ShiftDays:
    case OperationKind::FlipAll:
        break;
    }
    return {problem.empty(), problem};
}

// Applying the result after a valid operation restores the table. The copy keeps the kind and the
// arguments, so only the cases below need a change.
TableOperation InverseOperation(const TableOperation& operation, int k) {
    const TeamClass& tc = teamClass(k);
    TableOperation inverse = operation;
    switch (operation.kind) {
    case OperationKind::Renumber:
        inverse.map = inverted(operation.map, tc.teams);
        break;
    case OperationKind::ReorderDays:
        inverse.map = inverted(operation.map, tc.days);
        break;
    case OperationKind::ShiftDays:
        // Day 1 shows how far the shift really moves, as 0..D-1, and the rest of the circle leads
        // back. For D = 5 and shift -2 that is 3, so the inverse is 2; the outer % turns a full
        // circle of D into 0.
        inverse.a = (tc.days - shiftedIndex(1, operation.a, tc.days)) % tc.days;
        break;
    default: // the swaps, the reversal and the flips undo themselves
        break;
    }
    return inverse;
}

TPaarungMatrix OperationApplied(const TPaarungMatrix& matrix, int k,
                                const TableOperation& operation) {
    // Must come before the dispatch, since the arguments are used below as offsets and map
    // entries. A rejected operation gives the matrix back unchanged; a caller who needs the reason
    // asks CheckOperation.
    if (!CheckOperation(operation, k).ok)
        return matrix;
    switch (operation.kind) {
    case OperationKind::SwapNumbers:
        return NumbersSwapped(matrix, k, operation.a, operation.b);
    case OperationKind::Renumber:
        return RenumberedTable(matrix, k, operation.map);
    case OperationKind::SwapDays:
        return DaysSwapped(matrix, k, operation.a, operation.b);
    case OperationKind::ReverseDays:
        return DaysReversed(matrix, k);
    case OperationKind::ShiftDays:
        return DaysShifted(matrix, k, operation.a);
    case OperationKind::ReorderDays:
        return DaysReordered(matrix, k, operation.map);
    case OperationKind::FlipPairing:
        return PairingFlipped(matrix, k, operation.a, operation.b);
    case OperationKind::FlipDay:
        return DayFlipped(matrix, k, operation.a);
    case OperationKind::FlipAll:
        return AllFlipped(matrix, k);
    }
    return matrix;
}

OperationResult ApplyOperation(const TPaarungMatrix& matrix, int k, const TableOperation& operation,
                               int bye) {
    // Both totals are for a single round robin with the same bye number. A rejected operation
    // therefore shows equal totals, and with bye 0 so does a renumbering, which only hands the
    // patterns to other numbers.
    OperationResult result{OperationApplied(matrix, k, operation), 0, 0};
    result.breaksBefore = TotalBreaks(NumberSchedule(matrix, k, Scheme::Single, bye));
    result.breaksAfter = TotalBreaks(NumberSchedule(result.matrix, k, Scheme::Single, bye));
    return result;
}

} // namespace paarung
