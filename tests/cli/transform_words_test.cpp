/*
 * Checks how command-line words become table operations, and which German message is given for the
 * first word that does not fit. Each case runs its words through ParseOperations, turns the
 * outcome back into one string and compares that with the expected text. Accepted operations are
 * written out by OperationWords, so a successful case is a round trip from words to operations and
 * back.
 */
#include "cli/transform_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paarung {
namespace {

struct WordsCase {
    // Also becomes the test name's suffix, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    // Sets the table size the arguments are checked against: 2k+2 numbers, 2k+1 days and k+1
    // pairings per day. With k = 1 that is 4 numbers and 3 days; with k = 7, pairings 1 to 8.
    int k;
    std::vector<std::string> words;
    std::string result; // the operations' words joined by "; ", or the problem
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordsCase.
void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

class OperationWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(OperationWordsTest, ReadsTheOperationsOrNamesTheFirstProblem) {
    const WordsCase& c = GetParam();
    const ParsedOperations parsed = ParseOperations(c.words, c.k);
    // A problem's text comes first, so operations returned beside it would lengthen the string and
    // fail the comparison.
    std::string result = parsed.problem.value_or("");
    for (const TableOperation& operation : parsed.operations)
        result += (result.empty() ? "" : "; ") + OperationWords(operation, c.k);
    EXPECT_EQ(result, c.result);
    // A problem must discard the operations read before it too: in UnknownName the valid
    // "flip-all" precedes the bad word, yet no operation may be returned.
    EXPECT_TRUE(!parsed.problem || parsed.operations.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Transform, OperationWordsTest, ::testing::Values(
    WordsCase{"EveryOperation", 1,
              {"swap-numbers", "1", "4", "renumber", "2,1,4,3", "swap-days", "3", "1",
               "reverse-days", "shift-days", "-1", "reorder-days", "3,1,2", "flip-pairing", "2",
               "1", "flip-day", "3", "flip-all"},
              "swap-numbers 1 4; renumber 2,1,4,3; swap-days 3 1; reverse-days; shift-days -1; "
              "reorder-days 3,1,2; flip-pairing 2 1; flip-day 3; flip-all"},
    WordsCase{"None", 1, {}, "transform verlangt mindestens eine Operation."},
    WordsCase{"UnknownName", 1, {"flip-all", "Flip-All"}, "unbekannte Operation \"Flip-All\"."},
    WordsCase{"ArgumentMissingAtTheEnd", 1, {"swap-days", "1"},
              "Bei swap-days fehlt ein Argument (swap-days D1 D2)."},
    WordsCase{"ArgumentMissingBeforeTheNextOperation", 1, {"flip-day", "flip-all"},
              "Bei flip-day fehlt ein Argument (flip-day D)."},
    WordsCase{"ArgumentNoNumber", 1, {"swap-numbers", "1", "zwei"},
              "swap-numbers: \"zwei\" ist keine ganze Zahl."},
    WordsCase{"ArgumentWithASign", 1, {"flip-day", "+1"}, "flip-day: \"+1\" ist keine ganze Zahl."},
    WordsCase{"ArgumentTooLarge", 1, {"shift-days", "99999999999"},
              "shift-days: \"99999999999\" ist zu groß."},
    WordsCase{"ArgumentOutOfRange", 7, {"flip-pairing", "15", "9"},
              "flip-pairing: Paarung 9 gibt es bei \"15-16 Teams\" nicht (1 bis 8)."},
    WordsCase{"ListTooShort", 1, {"renumber", "1,2,3"},
              "renumber: 3 Nummern statt 4 bei \"3-4 Teams\" (renumber P1,P2,…,PN)."},
    WordsCase{"ListTooLong", 1, {"reorder-days", "1,2,3,4"},
              "reorder-days: 4 Tage statt 3 bei \"3-4 Teams\" (reorder-days T1,T2,…,TD)."},
    WordsCase{"ListWithAGap", 1, {"renumber", "1,2,,4"},
              "renumber: \"\" in der Liste ist keine ganze Zahl."},
    WordsCase{"ListNoPermutation", 1, {"renumber", "1,2,3,3"},
              "renumber: Nummer 3 steht zweimal in der Liste."},
    WordsCase{"ListValueBeyondTheBytes", 1, {"renumber", "1,2,3,1000"},
              "renumber: Nummer 1000 gibt es bei \"3-4 Teams\" nicht (1 bis 4)."}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace paarung
