/*
 * Builds the whole page as one string, from the head with its inline style down to the footer. A
 * page writer borrows the document, settles title and subtitle, then appends the leagues, the
 * teams, the club and ground lists and last the change notice. Each section first decides which
 * columns its tables have, then writes a row per game and, under a changed game, a second row with
 * the change text. Text from the plan is escaped where it enters the markup, and the class names
 * written there must match the style sheet.
 */
#include "publish/schedule_html.h"

#include "publish/html_escaped.h"
#include "publish/schedule_texts.h"

#include <algorithm>

namespace paarung {
namespace {

// The selectors depend on the class names and the cell order written below. Up to 34rem the
// "spiele" tables become grids: the dash column disappears and a dash is put before the guest
// instead, except on a bye. Empty cells are hidden by td:empty, so a cell without text must not
// hold even a space. The change table loses its head there, so "bisher: " and "jetzt: " come from
// the style sheet. A team's table has no "spiele" class and stays a table, with narrower columns.
// In print, a second league, team or club section starts a new sheet.
constexpr const char* kStyle = R"(
:root { color-scheme: light; --accent: #1f4e79; --line: #d5dbe3; --muted: #5b6470; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 48rem; padding: 1rem; color: #1a1a1a; background: #fff;
  font: 1rem/1.4 "Liberation Sans", Arial, Helvetica, sans-serif; }
header { border-bottom: 3px solid var(--accent); margin-bottom: 1rem; padding-bottom: .4rem; }
h1 { font-size: 1.6rem; margin: 0; overflow-wrap: anywhere; }
.unterzeile { color: var(--muted); margin: .2rem 0 0; }
h2 { font-size: 1.3rem; margin: 1.6rem 0 .6rem; color: var(--accent); overflow-wrap: anywhere; }
.runde { font-size: 1.05rem; text-transform: uppercase; letter-spacing: .06em;
  color: var(--accent); border-bottom: 1px solid var(--accent); margin: 1.4rem 0 .6rem; }
.spieltag { margin: 0 0 1rem; break-inside: avoid; }
.spieltag .kopf { display: flex; flex-wrap: wrap; justify-content: space-between; gap: 0 1rem;
  font-size: 1rem; margin: 0; padding: .3rem .5rem; color: inherit; background: #e9eff6;
  border-left: 4px solid var(--accent); }
.datum { font-weight: normal; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
th, td { padding: .3rem .5rem; text-align: left; vertical-align: top;
  border-bottom: 1px solid var(--line); overflow-wrap: anywhere; hyphens: auto; }
th { font-size: .85rem; color: var(--muted); font-weight: normal; }
.zeit { width: 3.6rem; white-space: nowrap; }
.gegen { width: 1.4rem; text-align: center; padding-left: 0; padding-right: 0; }
.ort { width: 28%; color: var(--muted); font-size: .9rem; }
.liga { width: 24%; color: var(--muted); font-size: .9rem; }
.tag { width: 2.6rem; text-align: right; }
.termin { width: 7.6rem; white-space: nowrap; }
.seite { width: 5.2rem; }
.frei td { color: var(--muted); font-style: italic; }
tr.geaendert td { border-bottom: 0; }
.abgesetzt .heim, .abgesetzt .gast, .abgesetzt .gegner { text-decoration: line-through; }
.hinweis td { padding-top: 0; color: #9c3d00; font-size: .9rem; }
tr.runde th { padding-top: .9rem; border-bottom: 1px solid var(--accent); }
.aenderungen .spiel { width: 40%; }
.aenderungen .wann { display: block; color: var(--muted); font-size: .9rem; }
footer { margin-top: 2rem; color: var(--muted); font-size: .85rem; }
@media (max-width: 34rem) {
  body { padding: .6rem; }
  .spiele, .spiele tbody { display: block; }
  .spiele tr { display: grid; grid-template-columns: auto 1fr; column-gap: .6rem;
    padding: .35rem .5rem; border-bottom: 1px solid var(--line); }
  .spiele td { display: block; border: 0; padding: 0; width: auto; }
  .spiele .zeit { grid-row: span 3; }
  .spiele .gegen { display: none; }
  .spiele .gast::before { content: "– "; }
  .spiele .frei .gast::before { content: ""; }
  .spiele td:empty { display: none; }
  .spiele .ort, .spiele .liga, .spiele .heim, .spiele .gast { grid-column: 2; }
  .spiele tr.geaendert { border-bottom: 0; padding-bottom: 0; }
  .spiele .hinweis td { grid-column: 1 / -1; }
  .termin { width: 5.6rem; white-space: normal; }
  .aenderungen thead { display: none; }
  .aenderungen tr { display: block; padding: .35rem 0; border-bottom: 1px solid var(--line); }
  .aenderungen td { display: block; width: auto; border: 0; padding: .1rem .5rem; }
  .aenderungen td.bisher::before { content: "bisher: "; color: var(--muted); }
  .aenderungen td.neu::before { content: "jetzt: "; color: var(--muted); }
  .seite { width: 4.6rem; }
}
@media print {
  @page { size: A4; margin: 15mm 15mm 18mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  .spieltag .kopf { background: none; border-bottom: 1.5pt solid #000; }
  .staffel + .staffel, .mannschaft + .mannschaft, .verein + .verein { break-before: page; }
  h2, .runde, .spieltag .kopf { break-after: avoid; }
  tr { break-inside: avoid; }
}
)";

// Escapes `text` but not `cls`, so the class has to be a literal from this code and the text must
// be plain: text that is already escaped would show its entities on the page.
std::string cell(const char* cls, const std::string& text) {
    return std::string("<td class=\"") + cls + "\">" + HtmlEscaped(text) + "</td>";
}

// `inner` is put in as markup, because day headings pass <span> elements. Callers therefore escape
// names before they call, unlike with cell(). A null `cls` leaves the attribute out.
std::string heading(int level, const std::string& inner, const char* cls = nullptr) {
    const std::string tag = "h" + std::to_string(level);
    return "<" + tag + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + inner + "</" +
           tag + ">\n";
}

// The opening of a game's row: marked when a change follows it or when it is off.
std::string rowStart(const ScheduledGame& game, const std::string& change) {
    // A bye is settled first and gets "frei" alone, whatever else is set on the game.
    if (game.isBye())
        return "<tr class=\"frei\">";
    // The two marks are independent: a changed and cancelled game gives "geaendert abgesetzt".
    // "geaendert" removes the line under the row so that the game and its change row read as one,
    // so it may be set only when changeRow() gets the same non-empty text.
    std::string classes = change.empty() ? "" : "geaendert";
    if (game.cancelled)
        classes += " abgesetzt";
    return classes.empty() ? "<tr>" : "<tr class=\"" + classes + "\">";
}

// The row under a changed game that says what changed, across all `columns`.
std::string changeRow(const std::string& change, int columns) {
    // An empty text gives no row at all, which lets callers append the result unconditionally.
    // `columns` must equal the number of cells in the game's row, or the text does not span the
    // table.
    if (change.empty())
        return {};
    return "<tr class=\"hinweis\"><td colspan=\"" + std::to_string(columns) + "\">" +
           HtmlEscaped(change) + "</td></tr>\n";
}

// `field` is a pointer to a string member of ScheduledGame, such as &ScheduledGame::time. One game
// with a value is enough to give the column to all the days, so a league's day tables keep the
// same columns and line up below each other.
template <typename Days, typename Field> bool anyGameHas(const Days& days, Field field) {
    for (const auto& day : days)
        for (const ScheduledGame& game : day.games)
            if (!(game.*field).empty())
                return true;
    return false;
}

// Keeps a reference to the document, not a copy, so the document must outlive the writer. The
// section methods return their markup and change no state, so page() alone fixes their order.
class PageWriter {
public:
    explicit PageWriter(const ScheduleDocument& document) : m_document(document) {}

    std::string page() {
        const std::string title = DocumentTitle(m_document);
        // The subtitle is the plan's name unless the title already shows it. The checks that
        // follow are ordered from weak to strong: a lone league adds its scheme to what stands
        // here, while a lone club or ground and then a notice replace it.
        std::string subtitle = m_document.planName == title ? "Spielplan" : m_document.planName;
        if (m_document.leagues.size() == 1 && m_document.teams.empty() &&
            m_document.gathered.empty())
            subtitle += " · Spielplan · " + SchemeText(m_document.leagues.front().scheme);
        // The other two lists must be empty: beside a league or a team, the subtitle of one club
        // or ground would not fit the whole page.
        if (m_document.gathered.size() == 1 && m_document.leagues.empty() &&
            m_document.teams.empty())
            subtitle = GatheredSubtitle(m_document.gathered.front());
        // Stands last because it overrides the earlier choices: with a notice, the reader has to
        // see since when the changes count, even if the document also carries a single league or
        // club.
        if (m_document.notice)
            subtitle = m_document.planName + " · " + ChangesSinceText(m_document.notice->since);
        std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
                           "<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, "
                           "initial-scale=1\">\n"
                           "<meta name=\"generator\" content=\"Paarungseditor\">\n"
                           "<title>" +
                           HtmlEscaped(title) + "</title>\n<style>" + kStyle +
                           "</style>\n</head>\n<body>\n<header>\n" + heading(1, HtmlEscaped(title)) +
                           "<p class=\"unterzeile\">" + HtmlEscaped(subtitle) +
                           "</p>\n</header>\n<main>\n";
        // Counts across all three lists, so one league plus one team already makes two and both
        // get a heading. The notice is not counted, as it has no section heading.
        const bool several =
            m_document.leagues.size() + m_document.teams.size() + m_document.gathered.size() > 1;
        for (const LeagueSchedule& league : m_document.leagues)
            html += leagueSection(league, several);
        for (const TeamSchedule& team : m_document.teams)
            html += teamSection(team, several);
        for (const GatheredSchedule& gathered : m_document.gathered)
            html += gatheredSection(gathered, several);
        if (m_document.notice)
            html += noticeSection(*m_document.notice);
        return html + "</main>\n<footer>" + HtmlEscaped(m_document.planName) +
               "</footer>\n</body>\n</html>\n";
    }

private:
    // With several schedules on the page each gets a heading of its own, one level down.
    std::string leagueSection(const LeagueSchedule& league, bool several) {
        std::string html = "<section class=\"staffel\">\n";
        // Keeps the heading levels without a gap: h1, h2 for the league and h3 for the days when
        // there are several schedules, otherwise h1 and directly h2 for the days.
        const int dayLevel = several ? 3 : 2;
        if (several)
            html += heading(2, HtmlEscaped(league.league + " · " + SchemeText(league.scheme)));
        // Both flags are taken over the whole league before the first day is written. A game
        // without a time in a league that has times still gets its empty cell, otherwise its teams
        // would slip one column to the left.
        const bool times = anyGameHas(league.days, &ScheduledGame::time);
        const bool venues = anyGameHas(league.days, &ScheduledGame::venue);
        for (const ScheduledDay& day : league.days) {
            // A half title goes before day 1 and before the day on which the second half begins.
            // With days 1 to 3 in the first half and 4 to 6 in the second, the titles stand above
            // days 1 and 4. Schemes without halves get none.
            if (HasHalves(league.scheme) && (day.day == 1 || isFirstOfSecondHalf(league, day)))
                html += "<p class=\"runde\">" + HalfTitle(day.secondHalf) + "</p>\n";
            html += "<section class=\"spieltag\">\n" +
                    heading(dayLevel,
                            "<span>" + DayTitle(day.day) + "</span>" +
                                (day.date
                                     ? " <span class=\"datum\">" + DayDateText(day.date) + "</span>"
                                     : ""),
                            "kopf") +
                    "<table class=\"spiele\">\n";
            // A moved game stays under its original day here, so its text comes from
            // LeagueGameChangeText, which is given the whole day, and not from GameChangeText as
            // in the other lists.
            for (const ScheduledGame& game : day.games)
                html += gameRow(game, LeagueGameChangeText(day, game), times, venues);
            html += "</table>\n</section>\n";
        }
        return html + "</section>\n";
    }

    // Relies on league.days being in order and numbered from 1 without gaps, so that day n stands
    // at index n - 1. For day 4 the index is 3 and days[2], day 3, is the one compared. Day 1 has
    // index 0 and no day before it, which the index test catches before days[index - 1] is read.
    static bool isFirstOfSecondHalf(const LeagueSchedule& league, const ScheduledDay& day) {
        const std::size_t index = std::size_t(day.day - 1);
        return day.secondHalf && index > 0 && !league.days[index - 1].secondHalf;
    }

    // The row has three fixed cells, home, dash and away, plus one each for time and ground. With
    // times but no grounds, the change row spans 3 + 1 + 0 = 4 columns.
    static std::string gameRow(const ScheduledGame& game, const std::string& change, bool times,
                               bool venues) {
        std::string row = rowStart(game, change);
        if (times)
            row += cell("zeit", game.time);
        // A bye keeps all three cells so that the columns hold, with an empty dash cell and the
        // bye text in the guest's place.
        row += cell("heim", game.home) + cell("gegen", game.isBye() ? "" : "–") +
               cell("gast", game.isBye() ? kByeText : game.away);
        if (venues)
            row += cell("ort", game.venue);
        return row + "</tr>\n" + changeRow(change, 3 + int(times) + int(venues));
    }

    // Only the date column is optional here. Kick-off and ground always have their columns, even
    // when they are empty for the whole team, so no anyGameHas() is needed.
    std::string teamSection(const TeamSchedule& team, bool several) {
        std::string html = "<section class=\"mannschaft\">\n";
        if (several)
            html += heading(2, HtmlEscaped(team.team + " · " + team.league));
        const bool dates = team.hasDates();
        html += "<table>\n<thead><tr><th class=\"tag\">Tag</th>";
        if (dates)
            html += "<th class=\"termin\">Datum</th>";
        html += "<th class=\"zeit\">Anstoß</th><th class=\"seite\">Platz</th>"
                "<th>Gegner</th><th class=\"ort\">Spielort</th></tr></thead>\n<tbody>\n";
        // Must match the head above: Tag, Anstoß, Platz, Gegner and Spielort make five, Datum is
        // the sixth. The half titles and the change rows both span this number.
        const int columns = dates ? 6 : 5;
        for (std::size_t i = 0; i < team.days.size(); ++i) {
            const TeamDay& day = team.days[i];
            // Compares with the row before instead of looking at day numbers as the league section
            // does, because a moved game can stand out of day order in a team's list. Index 0 is
            // tested first, since it has no row before it.
            if (HasHalves(team.scheme) && (i == 0 || day.secondHalf != team.days[i - 1].secondHalf))
                html += "<tr class=\"runde\"><th colspan=\"" + std::to_string(columns) + "\">" +
                        HalfTitle(day.secondHalf) + "</th></tr>\n";
            const bool bye = day.side == Side::Bye;
            // Gets the day's own date, from which the text can tell where the game was, while the
            // date cell below shows playDate().
            const std::string change = GameChangeText(day.game, day.date, day.day);
            html += rowStart(day.game, change);
            html += cell("tag", std::to_string(day.day));
            if (dates)
                html += cell("termin", DayDateText(day.playDate()));
            // The opponent is asked for only when there is one; a bye shows the bye text in that
            // cell and keeps the cells around it.
            html += cell("zeit", day.game.time) + cell("seite", SideText(day.side)) +
                    cell("gegner", bye ? kByeText : day.opponent()) + cell("ort", day.game.venue) +
                    "</tr>\n" + changeRow(change, columns);
        }
        return html + "</tbody>\n</table>\n</section>\n";
    }

    // A club's or a ground's games date by date: kick-off, league, home – away and, for a
    // club, the ground (a ground's page names its ground once, in the title).
    static std::string gatheredSection(const GatheredSchedule& gathered, bool several) {
        std::string html = "<section class=\"verein\">\n";
        if (several)
            html += heading(2, HtmlEscaped(gathered.name));
        // Collected over all games before the first table, so that the tables of all dates have
        // the same columns.
        bool times = false, venues = false;
        for (const LeagueGame& game : gathered.games) {
            times = times || !game.game.time.empty();
            venues = venues || !game.game.venue.empty();
        }
        venues = venues && gathered.kind == GatheredKind::Club;
        for (const GatheredDate& date : GamesByDate(gathered)) {
            html += "<section class=\"spieltag\">\n" +
                    heading(several ? 3 : 2, "<span>" + HtmlEscaped(date.title) + "</span>", "kopf") +
                    "<table class=\"spiele\">\n";
            // The base is four cells, one more than in a league's row, because the league of each
            // game is named. With time and ground the change row spans 4 + 1 + 1 = 6. There is no
            // bye case: the dash and the away team are written for every game in the list.
            for (const LeagueGame* game : date.games) {
                const std::string change = GameChangeText(game->game, game->date, game->day);
                html += rowStart(game->game, change);
                if (times)
                    html += cell("zeit", game->game.time);
                html += cell("liga", game->league) + cell("heim", game->game.home) +
                        cell("gegen", "–") + cell("gast", game->game.away);
                if (venues)
                    html += cell("ort", game->game.venue);
                html += "</tr>\n" + changeRow(change, 4 + int(times) + int(venues));
            }
            html += "</table>\n</section>\n";
        }
        // Without games there is nothing to group, so this sentence keeps the section from
        // standing empty.
        if (gathered.games.empty())
            html += "<p>Keine Spiele.</p>\n";
        return html + "</section>\n";
    }

    // The change notice: each changed game with its place in the fixtures beside the new.
    static std::string noticeSection(const ChangeNotice& notice) {
        // A notice without changes gets a sentence with its date instead of a table that has only
        // a head.
        if (notice.games.empty())
            return "<p>" + HtmlEscaped(NoChangesText(notice.since)) + "</p>\n";
        std::string html = "<table class=\"aenderungen\">\n<thead><tr><th class=\"spiel\">Spiel"
                           "</th><th>bisher</th><th>jetzt</th></tr></thead>\n<tbody>\n";
        for (const ChangedGame& changed : notice.games) {
            const ScheduledGame& game = changed.game;
            // The row is opened by hand and not with rowStart(), because no change row follows
            // here: "geaendert" would take away the line between two games. Old and new place
            // stand side by side in the cells instead.
            html += std::string(game.cancelled ? "<tr class=\"abgesetzt\">" : "<tr>") +
                    "<td class=\"spiel\">" + HtmlEscaped(game.home + " – " + game.away) +
                    "<span class=\"wann\">" +
                    HtmlEscaped(changed.league + " · " + DayTitle(changed.day)) + "</span></td>" +
                    cell("bisher", FixtureSideText(changed)) + cell("neu", NewSideText(changed)) +
                    "</tr>\n";
        }
        return html + "</tbody>\n</table>\n";
    }

    const ScheduleDocument& m_document;
};

} // namespace

// The writer lives only for this expression, so its reference to `document` cannot outlast the
// call.
std::string ScheduleHtml(const ScheduleDocument& document) {
    return PageWriter(document).page();
}

} // namespace paarung
