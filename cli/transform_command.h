#pragma once

// `paarung transform`: table operations on the command line, applied in the order given.
//
// The words, which scripts rely on:
//   swap-numbers A B      numbers A and B trade places everywhere
//   renumber P1,...,PN    number i becomes Pi
//   swap-days D1 D2       two days trade places
//   reverse-days          the days in reverse order
//   shift-days K          old day d becomes day ((d - 1 + K) mod D) + 1; K may be negative
//   reorder-days T1,...,TD
//                         old day d becomes day Td
//   flip-pairing D P      pairing P of day D swaps its two slots
//   flip-day D            every pairing of day D swaps its slots
//   flip-all              every pairing swaps its slots

#include "pairing/matrix.h"
#include "patterns/table_operations.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

struct ParsedOperations {
    std::vector<TableOperation> operations;
    // The first word that was not understood and why; nothing when every word was.
    std::optional<std::string> problem;
};

// Reads the operation words for class k. At the first word that is no operation, an
// argument that is missing, no number or out of range, `problem` names the operation and
// the argument in German.
ParsedOperations ParseOperations(const std::vector<std::string>& words, int k);

// The operation as its words: "swap-days 1 2", "renumber 2,1,4,3".
std::string OperationWords(const TableOperation& operation, int k);

struct TransformRequest {
    int k;   // the class whose table is transformed
    int bye; // the number that stands for "spielfrei" in the break counts, or 0
    std::vector<TableOperation> operations;
    std::string output; // the pairing file to write, or kStandardOutputName
};

// Applies the operations to class k of `matrix`, prints each with the total breaks before
// and after it, and writes the result as -o says (WriteOutput; with "-o -" the report goes
// to `err`). A table that is not a valid round robin is transformed all the same, with a
// warning on `err` and without break counts.
// Returns kExitOk, or kExitFindings when the output cannot be written.
int RunTransform(const TPaarungMatrix& matrix, const TransformRequest& request, std::ostream& out,
                 std::ostream& err);

} // namespace paarung
