#pragma once

// Operations on one class's pairing table that keep a valid single round robin valid:
// renumbering, reordering the days, and swapping home and away.
//
// Every operation is a pure function of the matrix: it returns a copy in which only the bytes
// of class k may differ. Pairings keep their positions within a day: a day moves as a whole,
// a flip swaps the two slots of a pairing where it stands, and renumbering rewrites the
// numbers in place. Nothing is re-sorted afterwards, so "flip-pairing 3 2" always means the
// pairing that `show` lists second on day 3, and every operation followed by its inverse
// gives the table back byte for byte. Bytes that are no number of the class (0, or above N)
// are left as they are by renumbering and travel with their cell otherwise.
//
// No operation allocates.

#include "pairing/matrix.h"
#include "pairing/outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace paarung {

// A permutation of 1..N (numbers) or 1..D (days), index 0 unused: i becomes map[i].
using Relabelling = std::array<int, kMaxTeams + 1>;

// Number i becomes newNumberOf[i] everywhere in class k.
TPaarungMatrix RenumberedTable(const TPaarungMatrix& matrix, int k, const Relabelling& newNumberOf);
// Numbers a and b trade places.
TPaarungMatrix NumbersSwapped(const TPaarungMatrix& matrix, int k, int a, int b);

// Old day d becomes day newDayOf[d].
TPaarungMatrix DaysReordered(const TPaarungMatrix& matrix, int k, const Relabelling& newDayOf);
TPaarungMatrix DaysSwapped(const TPaarungMatrix& matrix, int k, int d1, int d2);
TPaarungMatrix DaysReversed(const TPaarungMatrix& matrix, int k);
// Old day d becomes day ((d - 1 + shift) mod D) + 1; any shift, also a negative one.
TPaarungMatrix DaysShifted(const TPaarungMatrix& matrix, int k, int shift);

// Home and away swapped: of pairing p of day d, of every pairing of day d, of all pairings.
TPaarungMatrix PairingFlipped(const TPaarungMatrix& matrix, int k, int d, int p);
TPaarungMatrix DayFlipped(const TPaarungMatrix& matrix, int k, int d);
TPaarungMatrix AllFlipped(const TPaarungMatrix& matrix, int k);

// One operation as a value, as the companion's `transform` names them.
enum class OperationKind : std::uint8_t {
    SwapNumbers, // a, b
    Renumber,    // map
    SwapDays,    // a, b
    ReverseDays,
    ShiftDays,   // a = shift
    ReorderDays, // map
    FlipPairing, // a = day, b = pairing
    FlipDay,     // a = day
    FlipAll,
};

// The operation's name on the command line: "swap-numbers", "renumber", "swap-days",
// "reverse-days", "shift-days", "reorder-days", "flip-pairing", "flip-day", "flip-all".
std::string_view OperationName(OperationKind kind);
std::optional<OperationKind> OperationKindFromName(std::string_view name);

struct TableOperation {
    OperationKind kind = OperationKind::FlipAll;
    int a = 0;
    int b = 0;
    Relabelling map{};
};

// Whether the operation's arguments fit class k; otherwise a German message that names
// the operation and the argument.
Outcome CheckOperation(const TableOperation& operation, int k);

// The operation that undoes `operation` on class k.
TableOperation InverseOperation(const TableOperation& operation, int k);

// The table after the operation and the total breaks of class k before and after it, as a
// single round robin with `bye` as the "spielfrei" number (0 for none). An operation that
// CheckOperation refuses leaves the table as it is.
struct OperationResult {
    TPaarungMatrix matrix;
    int breaksBefore;
    int breaksAfter;
};
OperationResult ApplyOperation(const TPaarungMatrix& matrix, int k, const TableOperation& operation,
                               int bye = 0);

// The table after the operation, without the report.
TPaarungMatrix OperationApplied(const TPaarungMatrix& matrix, int k,
                                const TableOperation& operation);

} // namespace paarung
