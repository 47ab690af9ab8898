/*
 * Turns the arguments of one command into a CommandLine or into the first usage error met. A
 * Reader takes them one by one from an ArgumentWalk, looks each option up in kOptions, asks the
 * command's grammar whether it is accepted, and stores a flag or a checked value. Rules that
 * depend on several arguments, such as the bye number, the count of files and the required
 * options, wait until everything is read, because options may come in any order. Errors are
 * returned as text, and ReportUsageError prints them.
 */
#include "cli/command_line.h"

#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/report_text.h"
#include "cli/transform_command.h"
#include "pairing/matrix.h"
#include "publish/schedule_formats.h"
#include "publish/season_website.h"
#include "season/kick_off.h"
#include "season/plan_dates.h"

#include <charconv>
#include <ostream>

namespace paarung {
namespace {

// One option as the user writes it. The bit identifies it in the grammar's sets of accepted and
// required options and in the switches of Reader.
struct OptionSpec {
    unsigned bit;
    std::string_view name;
    std::string_view otherName;
    // What its value must be, for "… verlangt …"; nullptr for an option without a value.
    const char* wants;
};

// A new entry also needs its place in Reader: in flagOf() if it has no value, otherwise in take()
// or textOf(). The default branches there stand for --force and --team, so an option without a
// case of its own would be stored as one of these.
constexpr OptionSpec kOptions[] = {
    {kTeamsOption, "--teams", {}, "eine Teamzahl"},
    {kByeOption, "--bye", {}, "eine Nummer"},
    {kDoubleOption, "--double", {}, "eine Reihenfolge"},
    {kJsonOption, "--json", {}, nullptr},
    {kForceOption, "--force", {}, nullptr},
    {kKeepOption, "--keep", {}, nullptr},
    {kOutputOption, "--output", "-o", "einen Dateinamen"},
    {kSeedOption, "--los", {}, "einen Startwert"},
    {kLimitOption, "--limit", {}, "eine Zahl von Sekunden"},
    {kFormatOption, "--format", {}, "pdf, html, csv, ics oder website"},
    {kLeagueOption, "--league", {}, "den Namen einer Staffel"},
    {kTeamOption, "--team", {}, "den Namen einer Mannschaft"},
    {kClubOption, "--club", {}, "den Namen eines Vereins"},
    {kGroundOption, "--ground", {}, "den Namen eines Platzes"},
    {kChangedSinceOption, "--changed-since", {}, "ein Datum JJJJ-MM-TT"},
    {kHomeOption, "--home", {}, "den Namen der Heimmannschaft"},
    {kAwayOption, "--away", {}, "den Namen der Gastmannschaft"},
    {kDateOption, "--date", {}, "ein Datum JJJJ-MM-TT"},
    {kTimeOption, "--time", {}, "eine Anstoßzeit HH:MM"},
    {kVenueOption, "--venue", {}, "einen Spielort"},
    {kNoteOption, "--note", {}, "einen Text"},
    {kCancelOption, "--cancel", {}, nullptr},
    {kUndoOption, "--undo", {}, nullptr},
};

// "-o" is only ever "-o DATEI": "-o=x" is no option of ours.
const OptionSpec* optionOf(const Argument& arg) {
    // The empty otherName of most entries cannot match, since the text of an option has at least
    // its "-". "--output=x" is accepted through the first comparison.
    for (const OptionSpec& spec : kOptions)
        if (arg.text == spec.name || (arg.text == spec.otherName && !arg.attachedValue))
            return &spec;
    return nullptr;
}

// "-1" is a number for an operation, not an option.
bool isNegativeNumber(const std::string& arg) {
    // The size test leaves "-" alone out. "-1" and "-12" count as numbers, "-1a" does not. The
    // test serves every command, so "-1" is a word, and thus a file name, even where no operations
    // exist.
    return arg.size() > 1 && arg[0] == '-' &&
           arg.find_first_not_of("0123456789", 1) == std::string::npos;
}

// A league of n teams plays the class with N = n or, for an odd n, N = n + 1.
std::optional<int> classOfTeamsOption(const std::string& value) {
    // Comparing with the written number admits just one spelling: "7" and "8" both find the class
    // of 8 teams, while "08", "+8" or "8 " find none.
    for (const TeamClass& tc : kTeamClasses)
        if (value == std::to_string(tc.teams) || value == std::to_string(tc.teams - 1))
            return tc.k;
    return std::nullopt;
}

std::optional<std::uint64_t> seedOf(const std::string& text) {
    std::uint64_t seed = 0;
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12x" would otherwise pass as 12. It takes no sign or leading blank for an unsigned number,
    // and a value beyond 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

// Seconds as "10", "0.5" or "0,5", to the millisecond: at least 1 ms, below 10^7 s.
std::optional<std::chrono::milliseconds> limitOf(const std::string& text) {
    // Without a separator the position is npos, and substr then returns the whole text.
    const std::size_t separator = text.find_first_of(".,");
    const std::string whole = text.substr(0, separator);
    const std::string part = separator == std::string::npos ? "" : text.substr(separator + 1);
    const auto digits = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    // A second separator ends up in the fraction and fails the digit test, as in "1.2.3". ".5" and
    // "5." are refused for their empty half. At most seven digits before the separator keep stoll
    // and the multiplication within range.
    if (whole.empty() || whole.size() > 7 || !digits(whole) || !digits(part) ||
        (separator != std::string::npos && part.empty()))
        return std::nullopt;
    // Padding with zeros and cutting to three digits gives milliseconds: "0,5" becomes "5000",
    // then "500", so 500 ms. Further digits are cut off, not rounded: "1.2345" is 1234 ms, and
    // "0.0005" comes to 0 and is refused below.
    const long long milliseconds =
        std::stoll(whole) * 1000 + std::stoll((part + "000").substr(0, 3));
    if (milliseconds < 1)
        return std::nullopt;
    return std::chrono::milliseconds(milliseconds);
}

// Reads the arguments into a CommandLine, keeping --bye as its text until --teams is known.
class Reader {
public:
    // Keeps references to both arguments, so they must outlive the Reader. `line` should come in
    // with its optional fields empty, because a field that is already set is taken for an option
    // given twice.
    Reader(const CommandGrammar& grammar, CommandLine& line) : m_grammar(grammar), m_line(line) {}

    // Stops at the first error and leaves in the line whatever was stored up to then, so the line
    // is of use only when nothing is returned.
    std::optional<UsageError> read(const std::vector<std::string>& args) {
        ArgumentWalk walk(args, isNegativeNumber);
        while (const std::optional<Argument> arg = walk.next()) {
            if (arg->kind == Argument::Kind::Word) {
                m_line.files.push_back(arg->text);
                continue;
            }
            // Reading goes on after --help, so an unknown option behind it is still reported. Only
            // the closing rules in complete() are skipped, so that help can be asked for without
            // files or required options.
            if (arg->kind == Argument::Kind::Help) {
                m_line.help = true;
                continue;
            }
            const OptionSpec* option = optionOf(*arg);
            // An option that exists but does not belong to this command gets the same answer as an
            // unknown one.
            if (option == nullptr || !takes(option->bit))
                return UsageError{std::string(m_grammar.name) + " kennt die Option \"" +
                                  arg->given + "\" nicht."};
            if (option->wants == nullptr) {
                if (arg->attachedValue)
                    return UsageError{arg->text + " hat keinen Wert."};
                flagOf(option->bit) = true;
                continue;
            }
            // A detached value is the next argument whatever it looks like: in "--note --json" the
            // note is "--json" and the flag is not set.
            const std::optional<std::string> value = walk.value(*arg);
            if (!value)
                return UsageError{arg->text + " verlangt " + option->wants + "."};
            if (std::optional<UsageError> error = take(*option, arg->text, *value))
                return error;
        }
        if (m_line.help)
            return std::nullopt;
        return complete();
    }

private:
    // --force goes with an output whose ending is ruled (see ForcedOutputEnding).
    bool takes(unsigned bit) const {
        // The grammar's option bits are not consulted for --force; the ruling on the output's
        // ending decides alone.
        if (bit == kForceOption)
            return !ForcedOutputEnding(m_grammar.name).empty();
        return (bit & m_grammar.options) != 0;
    }

    // Only for options whose `wants` is nullptr; --force is the one left to the default. Giving a
    // flag twice does no harm, as it is just set again.
    bool& flagOf(unsigned bit) {
        switch (bit) {
        case kJsonOption:
            return m_line.json;
        case kKeepOption:
            return m_line.keep;
        case kCancelOption:
            return m_line.cancel;
        case kUndoOption:
            return m_line.undo;
        default:
            return m_line.force;
        }
    }

    // The fields that keep their value as plain text; --team is the one left to the default.
    std::optional<std::string>& textOf(unsigned bit) {
        switch (bit) {
        case kLeagueOption:
            return m_line.league;
        case kClubOption:
            return m_line.club;
        case kGroundOption:
            return m_line.ground;
        case kHomeOption:
            return m_line.home;
        case kAwayOption:
            return m_line.away;
        case kTimeOption:
            return m_line.time;
        case kVenueOption:
            return m_line.venue;
        case kNoteOption:
            return m_line.note;
        default:
            return m_line.team;
        }
    }

    // Stores the value of `spec`, given as `option`.
    std::optional<UsageError> take(const OptionSpec& spec, const std::string& option,
                                   const std::string& value) {
        // A name is never empty; the other values say what is wrong with "".
        if (value.empty() &&
            (spec.bit & (kOutputOption | kLeagueOption | kTeamOption | kClubOption | kGroundOption |
                         kHomeOption | kAwayOption | kVenueOption)) != 0)
            return UsageError{option + " verlangt " + spec.wants + "."};
        // An option with a value may be given once, and a field or text that is already set shows
        // the repetition. Where a parser fills the field directly, a wrong value leaves it empty,
        // which is the test that follows.
        switch (spec.bit) {
        case kTeamsOption:
            if (m_line.teamClass)
                return UsageError{"--teams ist doppelt angegeben."};
            m_line.teamClass = classOfTeamsOption(value);
            if (!m_line.teamClass)
                return UsageError{"--teams verlangt eine Teamzahl von 3 bis 16, nicht \"" + value +
                                  "\"."};
            // stoi cannot fail here, because the class was found by comparing the value with a
            // plain number. `teams` keeps the count as given, 7 or 8, though both have the same
            // class; settleBye() needs the difference.
            m_line.teams = std::stoi(value);
            return std::nullopt;
        case kByeOption:
            if (m_byeText)
                return UsageError{"--bye ist doppelt angegeben."};
            m_byeText = value;
            return std::nullopt;
        case kDoubleOption:
            if (m_line.scheme)
                return UsageError{"--double ist doppelt angegeben."};
            // Single is a scheme but no double round, so its name is refused like an unknown one.
            m_line.scheme = SchemeFromName(value);
            if (!m_line.scheme || *m_line.scheme == Scheme::Single)
                return UsageError{
                    "--double verlangt gespiegelt, umgekehrt oder englisch, nicht \"" + value +
                    "\"."};
            return std::nullopt;
        case kSeedOption:
            if (m_line.seed)
                return UsageError{"--los ist doppelt angegeben."};
            m_line.seed = seedOf(value);
            if (!m_line.seed)
                return UsageError{
                    "--los verlangt eine ganze Zahl von 0 bis 18446744073709551615, nicht \"" +
                    value + "\"."};
            return std::nullopt;
        case kLimitOption:
            if (m_line.limit)
                return UsageError{"--limit ist doppelt angegeben."};
            m_line.limit = limitOf(value);
            if (!m_line.limit)
                return UsageError{
                    "--limit verlangt eine Zahl von Sekunden von 0,001 bis 9999999, nicht \"" +
                    value + "\"."};
            return std::nullopt;
        case kFormatOption:
            if (m_line.format)
                return UsageError{"--format ist doppelt angegeben."};
            if (!ScheduleFormatNamed(value) && value != kWebsiteFormatName)
                return UsageError{"--format verlangt pdf, html, csv, ics oder website, nicht \"" +
                                  value + "\"."};
            m_line.format = value;
            return std::nullopt;
        case kChangedSinceOption: {
            if (m_line.changedSince)
                return UsageError{"--changed-since ist doppelt angegeben."};
            // The problem is worded to continue the sentence after the quoted value.
            if (const std::optional<std::string> problem = IsoDateTextProblem(value))
                return UsageError{"--changed-since verlangt ein Datum JJJJ-MM-TT; \"" + value +
                                  "\" " + *problem};
            m_line.changedSince = DateFromIsoText(value);
            return std::nullopt;
        }
        case kOutputOption:
            if (m_line.output)
                return UsageError{"Die Ausgabedatei ist doppelt angegeben."};
            m_line.output = value;
            return std::nullopt;
        case kDateOption:
            if (m_line.date)
                return UsageError{"--date ist doppelt angegeben."};
            // A text that IsoDateFields cannot take apart gets the general message. One that
            // passes but is no usable date is refused below with its particular reason, which is
            // that of the plan years when IsoDateTextProblem finds nothing.
            if (!IsoDateFields(value))
                return UsageError{"--date verlangt ein Datum JJJJ-MM-TT, nicht \"" + value + "\"."};
            m_line.date = DateFromIsoText(value);
            if (!m_line.date || !IsPlanYear(*m_line.date))
                return UsageError{"--date: Das Datum \"" + value + "\" " +
                                  IsoDateTextProblem(value).value_or(PlanYearProblemText())};
            return std::nullopt;
        case kTimeOption:
            // The value is checked only for the first --time. A second one goes straight on to the
            // default branch, which reports the repetition even if the value is wrong too. A good
            // value is stored there as its text.
            if (!m_line.time && !KickOffFromText(value))
                return UsageError{"--time verlangt eine Anstoßzeit HH:MM (00:00 bis 23:59), "
                                  "nicht \"" +
                                  value + "\"."};
            [[fallthrough]];
        default: {
            std::optional<std::string>& target = textOf(spec.bit);
            if (target)
                return UsageError{option + " ist doppelt angegeben."};
            target = value;
            return std::nullopt;
        }
        }
    }

    // The rules between the options and the files, once all are read.
    std::optional<UsageError> complete() {
        // The order matters: the team class must be known before the bye number and the operations
        // are settled, and the words are counted while the operations are still among them.
        const std::string name(m_grammar.name);
        if ((m_grammar.required & kTeamsOption) != 0 && !m_line.teamClass)
            return UsageError{name + " verlangt --teams N."};
        if (std::optional<UsageError> error = settleBye())
            return error;
        if (m_line.files.size() < m_grammar.minFiles || m_line.files.size() > m_grammar.maxFiles)
            return UsageError{name + " verlangt " + m_grammar.filesRule + "."};
        if ((m_grammar.required & kFormatOption) != 0 && !m_line.format)
            return UsageError{name + " verlangt --format pdf, html, csv, ics oder website."};
        if ((m_grammar.required & kOutputOption) != 0 && !m_line.output)
            return UsageError{name + " verlangt " + m_grammar.outputRule + "."};
        if (m_grammar.operations) {
            // The first word is the file and the rest are operations. A grammar with operations
            // must therefore ask for at least one word and require --teams, or begin() + 1 and
            // *m_line.teamClass would have nothing to refer to.
            ParsedOperations parsed =
                ParseOperations({m_line.files.begin() + 1, m_line.files.end()}, *m_line.teamClass);
            if (parsed.problem)
                return UsageError{*parsed.problem};
            m_line.operations = std::move(parsed.operations);
            // The operations leave the list, so that `files` again holds nothing but the file.
            m_line.files.resize(1);
        }
        return std::nullopt;
    }

    // The bye number: --bye K for an odd team count, N + 1 by default.
    std::optional<UsageError> settleBye() {
        const bool odd = m_line.teams % 2 == 1;
        if (m_byeText && !odd)
            return UsageError{"--bye gilt nur mit einer ungeraden Teamzahl (--teams 3, 5, …, 15)."};
        if (!odd)
            return std::nullopt;
        // Seven teams play with the numbers 1 to 8: the bye is 8 unless --bye names another number
        // from 1 to 8.
        const int numbers = m_line.teams + 1;
        m_line.bye = numbers;
        if (m_byeText) {
            const std::string& text = *m_byeText;
            // Two digits are enough for the largest number, 16, and keep stoi from overflowing.
            // Any other text becomes 0, which the range test refuses, so "x", "0" and "100" get
            // the same message, while "08" counts as 8.
            m_line.bye = text.size() <= 2 && !text.empty() &&
                                 text.find_first_not_of("0123456789") == std::string::npos
                             ? std::stoi(text)
                             : 0;
            if (m_line.bye < 1 || m_line.bye > numbers)
                return UsageError{"--bye verlangt eine Nummer von 1 bis " +
                                  std::to_string(numbers) + ", nicht \"" + text + "\"."};
        }
        return std::nullopt;
    }

    const CommandGrammar& m_grammar;
    CommandLine& m_line;
    // Set once --bye was given, whatever its value; it shows both a repeated --bye and one that
    // goes with an even team count.
    std::optional<std::string> m_byeText;
};

} // namespace

std::optional<UsageError> ParseCommandLine(const CommandGrammar& grammar,
                                           const std::vector<std::string>& args,
                                           CommandLine& line) {
    return Reader(grammar, line).read(args);
}

// Returns the exit code along with printing, so that a caller can report the error and end in one
// statement.
int ReportUsageError(const UsageError& error, std::ostream& err) {
    err << TerminalMessage("paarung: " + error.text) << "Hilfe: paarung --help\n";
    return kExitUsage;
}

} // namespace paarung
