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

// `date` is the day's date; a moved game's row has its new one.
void appendRow(std::string& csv, const std::string& league, int day,
               const std::optional<PlanDate>& date, const ScheduledGame& game) {
    const std::optional<PlanDate> played = game.movedTo ? game.movedTo : date;
    csv += csvField(league) + "," + std::to_string(day) + "," +
           (played ? IsoDateText(*played) : "") + "," + csvField(game.home) + "," +
           csvField(game.isBye() ? kByeText : game.away) + "," + (game.isBye() ? "" : game.time) +
           "," + csvField(game.isBye() ? "" : game.venue) + "," +
           csvField(GameChangeText(game, date, day)) + "\r\n";
}

std::string isoText(const std::optional<PlanDate>& date) {
    return date ? IsoDateText(*date) : std::string();
}

// The change notice: a row per changed game, the fixtures' date, kick-off and ground beside
// the new ones (empty for a game called off or put back).
std::string noticeCsv(const ChangeNotice& notice) {
    std::string csv = "Staffel,Spieltag,Heim,Gast,Änderung,Datum bisher,Anstoß bisher,"
                      "Platz bisher,Datum neu,Anstoß neu,Platz neu,Hinweis,Geändert am\r\n";
    for (const ChangedGame& changed : notice.games) {
        const ScheduledGame& game = changed.game;
        const bool moved = game.movedTo && !game.cancelled;
        csv += csvField(changed.league) + "," + std::to_string(changed.day) + "," +
               csvField(game.home) + "," + csvField(game.away) + "," +
               csvField(ChangeKindText(game)) + "," + isoText(changed.date) + "," +
               changed.fixture.time + "," + csvField(changed.fixture.venue) + "," +
               (moved ? isoText(game.movedTo) + "," + game.time + "," + csvField(game.venue)
                      : std::string(",,")) +
               "," + csvField(game.note) + "," + isoText(changed.changedOn) + "\r\n";
    }
    return csv;
}

} // namespace

std::string ScheduleCsv(const ScheduleDocument& document) {
    if (document.notice)
        return noticeCsv(*document.notice);
    std::string csv = "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n";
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
