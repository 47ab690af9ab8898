#include "publish/schedule_csv.h"

namespace paarung {
namespace {

// Quotes a field that holds a comma, a quote or a line break, doubling its quotes.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

void appendRow(std::string& csv, const std::string& league, int day,
               const std::optional<PlanDate>& date, const ScheduledGame& game) {
    csv += csvField(league) + "," + std::to_string(day) + "," + (date ? IsoDateText(*date) : "") +
           "," + csvField(game.home) + "," + csvField(game.isBye() ? kByeText : game.away) + "," +
           (game.isBye() ? "" : game.time) + "," + csvField(game.isBye() ? "" : game.venue) +
           "\r\n";
}

} // namespace

std::string ScheduleCsv(const ScheduleDocument& document) {
    std::string csv = "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz\r\n";
    for (const LeagueSchedule& league : document.leagues)
        for (const ScheduledDay& day : league.days)
            for (const ScheduledGame& game : day.games)
                appendRow(csv, league.league, day.day, day.date, game);
    for (const TeamSchedule& team : document.teams)
        for (const TeamDay& day : team.days)
            appendRow(csv, team.league, day.day, day.date, day.game);
    for (const GatheredSchedule& gathered : document.gathered)
        for (const LeagueGame& game : gathered.games)
            appendRow(csv, game.league, game.day, game.date, game.game);
    return csv;
}

} // namespace paarung
