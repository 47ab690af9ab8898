#include "check/pairing_check.h"

#include "pairing/number_syntax.h"
#include "pairing/team_classes.h"

#include <array>
#include <cstdint>

namespace paarung {
namespace {

// Unlike saving's message, the check's field messages end right after the "!".
std::string fieldMessage(const Cell& c, const char* reason) {
    return FieldMessage(c.k, c.day, c.pairing, c.slot, std::string(reason) + " !");
}

// The first field error of the class, or an empty text; counts every valid team number.
std::string scanClass(const TeamClass& tc, const FieldTextSource& fieldText,
                      std::array<std::uint8_t, kMaxTeams + 1>& counters) {
    for (const Cell& c : Cells(tc.k)) {
        const NumberConversion number = FieldTextToNumber(fieldText(c.k, c.day, c.pairing, c.slot));
        if (!number.ok)
            return fieldMessage(c, "keine Zahl");
        if (number.value == 0)
            return fieldMessage(c, "gleich 0");
        if (number.value > tc.teams)
            return fieldMessage(c, "zu groß");
        if (number.value < 0)
            return fieldMessage(c, "negativ");
        ++counters[std::size_t(number.value)];
    }
    return {};
}

// One line per team whose total differs from the number of days, below one header.
std::string totalsReport(const TeamClass& tc,
                         const std::array<std::uint8_t, kMaxTeams + 1>& counters) {
    std::string report;
    for (int team = 1; team <= tc.teams; ++team) {
        const int games = counters[std::size_t(team)];
        if (games == tc.days)
            continue;
        if (report.empty())
            report = "Fehler bei \"" + std::string(tc.caption) + "\" !\r\r";
        report += "Das Team " + std::to_string(team) +
                  (games > tc.days ? " hat zu viele Spiele.\r" : " hat zu wenig Spiele.\r");
    }
    return report;
}

} // namespace

CheckResult CheckFieldTexts(const FieldTextSource& fieldText) {
    for (const TeamClass& tc : kTeamClasses) {
        // A class has at most 240 fields, so an 8-bit counter never wraps.
        std::array<std::uint8_t, kMaxTeams + 1> counters{};
        std::string problem = scanClass(tc, fieldText, counters);
        if (problem.empty())
            problem = totalsReport(tc, counters);
        if (!problem.empty())
            return {false, problem};
    }
    return {true, kCheckPassedMessage};
}

} // namespace paarung
