/*
 * Lays out leagues and wish verdicts as aligned terminal text. Widths are counted in characters
 * rather than bytes, because names and verdicts may hold umlauts. A team's number is found through
 * its league's offset into one list for the whole plan, and 0 there means that the team has none.
 */
#include "cli/season_report.h"

#include "season/wish_text.h"

#include <algorithm>

namespace paarung {
namespace {

// Characters on the screen: UTF-8 continuation bytes take no column.
std::size_t columns(const std::string& text) {
    // "Süd" has four bytes but counts as 3, since the second byte of "ü" is skipped.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string& text, std::size_t width) {
    // The min keeps the unsigned subtraction from wrapping; a text wider than `width` comes back
    // unpadded and uncut.
    return text + std::string(width - std::min(width, columns(text)), ' ');
}

std::string pattern(const NumberSchedule& schedule, int number) {
    std::string letters;
    for (int day = 1; day <= schedule.seasonDays(); ++day)
        letters += VenueLetter(schedule.venue(number, day));
    return letters;
}

std::string leagueHeading(const League& league) {
    std::string heading = league.name + " (" + std::to_string(league.teams.size()) +
                          " Mannschaften, " + std::string(SchemeName(league.scheme));
    if (const int bye = LeagueBye(league))
        heading += ", spielfrei: " + std::to_string(bye);
    return heading + ")\n";
}

} // namespace

std::string LeagueTablesText(const SeasonContext& context, const std::vector<int>& numbers) {
    std::string text;
    for (int l = 0; l < context.leagueCount(); ++l) {
        const League& league = context.plan().leagues[std::size_t(l)];
        std::size_t width = 0;
        for (const PlanTeam& team : league.teams)
            width = std::max(width, columns(team.name));
        text += (l > 0 ? "\n" : "") + leagueHeading(league);
        for (std::size_t t = 0; t < league.teams.size(); ++t) {
            // `numbers` runs through all leagues in a row: with firstTeam(l) 4, the league's third
            // team (t = 2) reads numbers[6].
            const int number = numbers[std::size_t(context.firstTeam(l)) + t];
            std::string numberText = number == 0 ? "–" : std::to_string(number);
            // A missing number must not reach pattern(), so the schedule is asked only for a
            // nonzero one. The dash takes one column, like a single digit, and gets the same one
            // space before it.
            text += "  " + padded(league.teams[t].name, width) + "  " +
                    std::string(2 - std::min<std::size_t>(2, columns(numberText)), ' ') +
                    numberText + "  " +
                    (number == 0 ? "(keine Schlüsselzahl)" : pattern(context.schedule(l), number)) +
                    "\n";
        }
    }
    return text;
}

std::string WishVerdictLine(const SeasonPlan& plan, std::size_t index, const char* verdict) {
    // Nine columns hold the longest verdict in use, "verletzt" with eight, so the wishes start in
    // the same column.
    return "  " + padded(verdict, 9) + " " + WishLine(plan, index) + "\n";
}

} // namespace paarung
