/*
 * Reads table operations from words and applies them in order to a copy of the table.
 * ParseOperations lets an OperationReader take one operation at a time: kSyntax says which
 * arguments follow the name, and CheckOperation then tests them against the class. RunTransform
 * feeds each operation the table left by the one before, reports it in the words OperationWords
 * gives, and writes the last table out. The same syntax table serves reading and printing, which
 * keeps the two forms alike.
 */
#include "cli/transform_command.h"

#include "check/round_robin.h"
#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/report_text.h"
#include "pairing/pairing_file.h"
#include "patterns/pattern_analysis.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

namespace paarung {
namespace {

// What follows an operation's name.
enum class Arguments { None, OneNumber, TwoNumbers, List };

struct OperationSyntax {
    OperationKind kind;
    Arguments arguments;
    const char* usage;
};

// Each operation kind needs its row here. For a kind without one, syntaxOf falls back to the first
// row, and the reader would ask for two numbers and show the usage of swap-numbers. The usage text
// appears in the messages about missing arguments and wrong list lengths.
constexpr OperationSyntax kSyntax[] = {
    {OperationKind::SwapNumbers, Arguments::TwoNumbers, "swap-numbers A B"},
    {OperationKind::Renumber, Arguments::List, "renumber P1,P2,…,PN"},
    {OperationKind::SwapDays, Arguments::TwoNumbers, "swap-days D1 D2"},
    {OperationKind::ReverseDays, Arguments::None, "reverse-days"},
    {OperationKind::ShiftDays, Arguments::OneNumber, "shift-days K"},
    {OperationKind::ReorderDays, Arguments::List, "reorder-days T1,T2,…,TD"},
    {OperationKind::FlipPairing, Arguments::TwoNumbers, "flip-pairing D P"},
    {OperationKind::FlipDay, Arguments::OneNumber, "flip-day D"},
    {OperationKind::FlipAll, Arguments::None, "flip-all"},
};

const OperationSyntax& syntaxOf(OperationKind kind) {
    for (const OperationSyntax& syntax : kSyntax)
        if (syntax.kind == kind)
            return syntax;
    return kSyntax[0];
}

// A whole decimal number, optionally negative, or the reason why `word` is none.
struct WholeNumber {
    int value = 0;
    const char* problem = nullptr; // "ist keine ganze Zahl" or "ist zu groß"
};

// On overflow from_chars still moves past all the digits. So "99999999999" reaches the end and is
// too large, while "99999999999x" stops early and is no whole number. An empty word or a leading
// plus is no number either.
WholeNumber wholeNumber(std::string_view word) {
    WholeNumber number;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number.value);
    if (word.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        number.problem = "ist keine ganze Zahl";
    else if (error == std::errc::result_out_of_range)
        number.problem = "ist zu groß";
    return number;
}

// Reads the words of one operation from `words[next]` on.
class OperationReader {
public:
    // Keeps a reference to `words`, which must outlive the reader.
    OperationReader(const std::vector<std::string>& words, int k) : m_words(words), m_k(k) {}

    bool atEnd() const { return m_next == m_words.size(); }

    // The next operation, or nothing with problem() set.
    std::optional<TableOperation> next() {
        // Needs a word to be left; the caller asks atEnd() first.
        const std::string& name = m_words[m_next++];
        const std::optional<OperationKind> kind = OperationKindFromName(name);
        if (!kind) {
            m_problem = "unbekannte Operation \"" + name + "\".";
            return std::nullopt;
        }
        TableOperation operation;
        operation.kind = *kind;
        const OperationSyntax& syntax = syntaxOf(*kind);
        // The short circuits decide how many words are consumed: none for None, one
        // comma-separated word for List. OneNumber stops after `a` and leaves `b` as it was;
        // TwoNumbers goes on to `b` only if `a` was read.
        const bool read =
            syntax.arguments == Arguments::None ||
            (syntax.arguments == Arguments::List
                 ? list(syntax, operation)
                 : number(syntax, operation.a) &&
                       (syntax.arguments == Arguments::OneNumber || number(syntax, operation.b)));
        if (!read)
            return std::nullopt;
        // Up to here only the form was checked. Whether the values suit class m_k is decided now,
        // before the operation is handed out.
        if (const Outcome checked = CheckOperation(operation, m_k); !checked.ok) {
            m_problem = checked.message;
            return std::nullopt;
        }
        return operation;
    }

    const std::string& problem() const { return m_problem; }

private:
    // The next word as the operation's argument; false when there is none.
    bool argument(const OperationSyntax& syntax, std::string& word) {
        // An operation's name ends the arguments of the one before. In "swap-days 1 flip-all" the
        // message is therefore that swap-days lacks an argument, not that "flip-all" is no number.
        if (atEnd() || OperationKindFromName(m_words[m_next])) {
            m_problem = "Bei " + std::string(OperationName(syntax.kind)) + " fehlt ein Argument (" +
                        syntax.usage + ").";
            return false;
        }
        word = m_words[m_next++];
        return true;
    }

    bool number(const OperationSyntax& syntax, int& value) {
        std::string word;
        if (!argument(syntax, word))
            return false;
        const WholeNumber parsed = wholeNumber(word);
        if (parsed.problem == nullptr) {
            value = parsed.value;
            return true;
        }
        m_problem =
            std::string(OperationName(syntax.kind)) + ": \"" + word + "\" " + parsed.problem + ".";
        return false;
    }

    // "P1,P2,...": exactly as many numbers as the class has numbers or days.
    bool list(const OperationSyntax& syntax, TableOperation& operation) {
        std::string word;
        if (!argument(syntax, word))
            return false;
        const TeamClass& tc = teamClass(m_k);
        const bool days = syntax.kind == OperationKind::ReorderDays;
        const int expected = days ? tc.days : tc.teams;
        int count = 0;
        // `start` may equal the size, so that a trailing comma yields one more, empty item, which
        // is refused: "2,1," gives "2", "1" and "". Without it, "2,1" sets `start` to 4 after the
        // second item, past the size of 3, and the loop ends with a count of 2.
        for (std::size_t start = 0; start <= word.size(); ++count) {
            const std::size_t comma = std::min(word.find(',', start), word.size());
            const std::string item = word.substr(start, comma - start);
            const WholeNumber value = wholeNumber(item);
            if (value.problem != nullptr) {
                m_problem = std::string(OperationName(syntax.kind)) + ": \"" + item +
                            "\" in der Liste " + value.problem + ".";
                return false;
            }
            // The map is filled from index 1, so the first item lands in map[1]. Surplus items are
            // still parsed and counted for the message below, but not stored, which keeps the
            // write within the class's entries.
            if (count < expected)
                operation.map[std::size_t(count + 1)] = value.value;
            start = comma + 1;
        }
        if (count != expected) {
            m_problem = std::string(OperationName(syntax.kind)) + ": " + std::to_string(count) +
                        (days ? " Tage" : " Nummern") + " statt " + std::to_string(expected) +
                        " bei \"" + std::string(tc.caption) + "\" (" + syntax.usage + ").";
            return false;
        }
        return true;
    }

    const std::vector<std::string>& m_words;
    int m_k;
    std::size_t m_next = 0;
    std::string m_problem;
};

} // namespace

ParsedOperations ParseOperations(const std::vector<std::string>& words, int k) {
    ParsedOperations parsed;
    if (words.empty()) {
        parsed.problem = "transform verlangt mindestens eine Operation.";
        return parsed;
    }
    OperationReader reader(words, k);
    while (!reader.atEnd()) {
        const std::optional<TableOperation> operation = reader.next();
        if (!operation) {
            parsed.problem = reader.problem();
            // Drops the operations already read, so that a problem never comes with part of the
            // command line.
            parsed.operations.clear();
            return parsed;
        }
        parsed.operations.push_back(*operation);
    }
    return parsed;
}

std::string OperationWords(const TableOperation& operation, int k) {
    std::string words(OperationName(operation.kind));
    switch (syntaxOf(operation.kind).arguments) {
    case Arguments::None:
        break;
    case Arguments::OneNumber:
        words += " " + std::to_string(operation.a);
        break;
    case Arguments::TwoNumbers:
        words += " " + std::to_string(operation.a) + " " + std::to_string(operation.b);
        break;
    case Arguments::List: {
        const TeamClass& tc = teamClass(k);
        const int count = operation.kind == OperationKind::ReorderDays ? tc.days : tc.teams;
        // Starts at 1 as list() does. Only the first entry gets a space before it, the others a
        // comma, so the list stays one word that the reader can take back.
        for (int i = 1; i <= count; ++i)
            words += (i == 1 ? " " : ",") + std::to_string(operation.map[std::size_t(i)]);
        break;
    }
    }
    return words;
}

int RunTransform(const TPaarungMatrix& matrix, const TransformRequest& request, std::ostream& out,
                 std::ostream& err) {
    const TeamClass& tc = teamClass(request.k);
    // Judged once, on the table as given. The answer holds for the whole run: it decides on the
    // warning, the break counts per operation and the total line.
    const bool valid = IsRoundRobin(matrix, request.k);
    std::ostream& report = ReportStream(request.output, out, err);
    if (!valid)
        err << TerminalMessage("Warnung: Die Tabelle \"" + std::string(tc.caption) +
                               "\" ist kein gültiges Rundenturnier (paarung analyse sagt, "
                               "warum). Die Operationen werden trotzdem angewandt, aber es gab "
                               "keine Gültigkeit zu erhalten.");
    report << tc.caption << ": " << LeagueText(request.k, request.bye) << "\n";
    TPaarungMatrix current = matrix;
    // Optional, because 0 breaks is a real count. With no operations it stays empty and the total
    // line is left out. If two operations go from 2 to 4 and from 4 to 3 breaks, the total line
    // shows 2 before and 3 after.
    std::optional<int> firstBreaks;
    int lastBreaks = 0;
    for (const TableOperation& operation : request.operations) {
        const OperationResult result = ApplyOperation(current, request.k, operation, request.bye);
        report << "  " << OperationWords(operation, request.k);
        if (valid)
            report << ": Breaks vorher " << result.breaksBefore << ", nachher "
                   << result.breaksAfter;
        report << "\n";
        if (!firstBreaks)
            firstBreaks = result.breaksBefore;
        lastBreaks = result.breaksAfter;
        // Numbers and days in the next operation refer to this changed table, so swapping the
        // order of operations can change the outcome.
        current = result.matrix;
    }
    if (valid && firstBreaks)
        report << "  Breaks gesamt: vorher " << *firstBreaks << ", nachher " << lastBreaks
               << ", Minimum " << MinimumBreaks(tc.teams, Scheme::Single, request.bye != 0) << "\n";
    // Passes on the table's memory as raw bytes, without converting it to text; the outcome of the
    // writing is the command's exit code.
    return WriteOutput(request.output,
                       {reinterpret_cast<const char*>(current.data()), current.size()}, out, err);
}

} // namespace paarung
