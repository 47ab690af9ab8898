/*
 * Builds the main parts of the index, league, team, club and ground pages as HTML strings.
 * PageParts turns a name into a link when the links know a page for it and into plain escaped text
 * otherwise. The plan passed in has to be the one the links were made from, because leagues and
 * teams are matched by position. Pages with games go over them twice: Columns first learns which
 * optional cells are needed, then the rows are written with the same cells throughout.
 */
#include "publish/website_pages.h"

#include "publish/schedule_texts.h"
#include "publish/website_page.h"

namespace paarung {
namespace {

std::string pageOf(const std::string& stem) {
    return stem + ".html";
}

// Both branches escape text, so the caller passes it plain. A name without a page, such as a team
// of a withheld league, stays readable as text.
std::string linkOr(const std::optional<std::string>& stem, const std::string& text) {
    return stem ? HtmlLink(pageOf(*stem), text) : HtmlEscaped(text);
}

std::optional<std::string> stemIn(const std::map<std::string, std::string>& stems,
                                  const std::string& name) {
    const auto found = stems.find(name);
    if (found == stems.end())
        return std::nullopt;
    return found->second;
}

std::string cell(const char* cls, const std::string& html) {
    // html goes in as it is, so plain text must be escaped before. An empty string gives a truly
    // empty cell, which the narrow layout hides through td:empty.
    return std::string("<td class=\"") + cls + "\">" + html + "</td>";
}

std::string heading(int level, const std::string& html, const char* cls = nullptr) {
    const std::string tag = "h" + std::to_string(level);
    return "<" + tag + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + html + "</" +
           tag + ">\n";
}

// Returns the first league of that name, so league names need to be unique for a later one to be
// found.
std::optional<std::size_t> leagueIndex(const SeasonPlan& plan, const std::string& name) {
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        if (plan.leagues[l].name == name)
            return l;
    return std::nullopt;
}

// What a changed game shows beside it; "" for a game as the fixtures have it.
std::string changeText(const ScheduledGame& game, const std::optional<PlanDate>& original,
                       int day) {
    // A change count alone is enough to ask GameChangeText for a remark, even if the game is
    // neither moved nor cancelled now.
    if (!game.movedTo && !game.cancelled && game.changeCount == 0)
        return {};
    return GameChangeText(game, original, day);
}

std::string rowStart(const ScheduledGame& game) {
    // The bye is tested first, so its row keeps the class frei whatever its other fields say.
    if (game.isBye())
        return "<tr class=\"frei\">";
    return game.cancelled ? "<tr class=\"abgesetzt\">" : "<tr>";
}

// The calendar of a team or a club, or why it has none.
std::string calendarPart(const std::string& stem, const std::optional<std::string>& gap) {
    // gap is the value that also decides whether the .ics file is made, so the link here does not
    // point to a missing file.
    if (gap)
        return "<p class=\"hinweis\">Kein Kalender: " + HtmlEscaped(*gap) + "</p>\n";
    return "<p class=\"kalender\">Kalender zum Abonnieren: " +
           HtmlLink(stem + ".ics", stem + ".ics") + "</p>\n";
}

std::string withheldPart(const std::vector<std::string>& withheld) {
    std::string html;
    for (const std::string& text : withheld)
        html += "<p class=\"hinweis\">Noch nicht veröffentlicht: " + HtmlEscaped(text) + "</p>\n";
    return html;
}

// Which optional cells the tables of a page need. It must have seen all games before the first row
// is written, because a cell is either in each row or in none.
struct Columns {
    bool times = false;
    bool venues = false;
    bool changes = false;

    // The flags only ever turn on. One game with a venue is enough to give the other rows a venue
    // cell too, empty where they have none.
    void see(const ScheduledGame& game, const std::string& change) {
        times = times || !game.time.empty();
        venues = venues || !game.venue.empty();
        changes = changes || !change.empty();
    }
};

// A table of games; on a narrow screen its rows fold, kick-off beside the rest.
std::string tableStart(const Columns& columns) {
    // The class mit-zeit reserves a narrow first column for the kick-off, so it must be set
    // exactly when the rows start with a zeit cell.
    return columns.times ? "<table class=\"spiele mit-zeit\">\n<tbody>\n"
                         : "<table class=\"spiele\">\n<tbody>\n";
}

// Makes the links for one page. It holds references to the plan and the links and is meant to live
// no longer than the function that creates it.
class PageParts {
public:
    PageParts(const SeasonPlan& plan, const WebsiteLinks& links) : m_plan(plan), m_links(links) {}

    std::string team(const std::string& league, const std::string& name) const {
        return linkOr(m_links.team(m_plan, league, name), name);
    }

    std::string ground(const std::string& venue) const {
        return linkOr(stemIn(m_links.grounds, venue), venue);
    }

    std::string league(const std::string& name) const {
        // links.leagues runs parallel to the plan's leagues, so the position found in the plan
        // also selects the stem.
        const std::optional<std::size_t> l = leagueIndex(m_plan, name);
        return linkOr(l ? std::optional(m_links.leagues[*l]) : std::nullopt, name);
    }

    std::string club(const std::string& name) const {
        return linkOr(stemIn(m_links.clubs, name), name);
    }

private:
    const SeasonPlan& m_plan;
    const WebsiteLinks& m_links;
};

std::string teamList(const SeasonPlan& plan, const PageParts& parts,
                     const std::vector<TeamPlace>& teams, bool withLeague) {
    std::string html = "<ul class=\"liste\">\n";
    for (const TeamPlace place : teams) {
        const League& league = plan.leagues[std::size_t(place.league)];
        const PlanTeam& team = league.teams[std::size_t(place.team)];
        html += "<li>" + parts.team(league.name, team.name);
        // A club's page names the league beside each team, while a league's page names the club;
        // the page itself already tells the other one.
        if (withLeague)
            html += " <span class=\"nebenbei\">· " + parts.league(league.name) + "</span>";
        else if (!team.club.empty())
            html += " <span class=\"nebenbei\">· Verein " + parts.club(team.club) + "</span>";
        html += "</li>\n";
    }
    return html + "</ul>\n";
}

bool firstOfHalf(const LeagueSchedule& league, const ScheduledDay& day) {
    // Match days count from 1 and are stored without gaps, so day n is at position n - 1. If day
    // 10 is the first of the second half, it sits at 9 and days[8] is still in the first half, so
    // the result is true; for day 11, days[9] is already in the second half and the result is
    // false.
    const std::size_t index = std::size_t(day.day - 1);
    return day.day == 1 || (day.secondHalf && index > 0 && !league.days[index - 1].secondHalf);
}

} // namespace

// Looks the league up first and then the team within it, so teams of the same name in different
// leagues lead to different pages. The stem is read at the same two positions in the nested list.
// The member needs this->, because the local variable teams hides it.
std::optional<std::string> WebsiteLinks::team(const SeasonPlan& plan, const std::string& league,
                                              const std::string& team) const {
    const std::optional<std::size_t> l = leagueIndex(plan, league);
    if (!l)
        return std::nullopt;
    const std::vector<PlanTeam>& teams = plan.leagues[*l].teams;
    for (std::size_t t = 0; t < teams.size(); ++t)
        if (teams[t].name == team)
            return this->teams[*l][t];
    return std::nullopt;
}

std::string IndexMain(const SeasonPlan& plan, const WebsiteLinks& links,
                      const std::vector<std::string>& withheld) {
    const PageParts parts(plan, links);
    std::string html = heading(2, "Staffeln") + "<ul class=\"liste\">\n";
    for (const League& league : plan.leagues)
        html += "<li>" + parts.league(league.name) + " <span class=\"nebenbei\">· " +
                HtmlEscaped(SchemeFullText(league.scheme) + " · " +
                            std::to_string(league.teams.size()) + " Mannschaften") +
                "</span></li>\n";
    html += "</ul>\n" + withheldPart(withheld);
    // A plan whose leagues are all withheld is not called empty, since the notes above already
    // explain the missing pages.
    if (plan.leagues.empty() && withheld.empty())
        html += "<p>Der Saisonplan hat keine Staffeln.</p>\n";
    if (!links.clubs.empty()) {
        html += heading(2, "Vereine") + "<ul class=\"liste\">\n";
        for (const auto& [club, stem] : links.clubs) {
            html += "<li>" + parts.club(club);
            // at() expects an entry for each club, with an empty optional meaning that there is a
            // calendar to link to.
            if (!links.clubCalendarGaps.at(club))
                html += " <span class=\"nebenbei\">· " + HtmlLink(stem + ".ics", "Kalender") +
                        "</span>";
            html += "</li>\n";
        }
        html += "</ul>\n";
    }
    if (!links.grounds.empty()) {
        html += heading(2, "Plätze") + "<ul class=\"liste\">\n";
        for (const auto& [name, stem] : links.grounds) {
            html += "<li>" + parts.ground(name);
            // A ground that the plan does not list, or lists without an address, appears with its
            // name alone.
            if (const Ground* listed = FindGround(plan, name); listed && !listed->address.empty())
                html += " <span class=\"nebenbei\">· " + HtmlEscaped(listed->address) + "</span>";
            html += "</li>\n";
        }
        html += "</ul>\n";
    }
    return html;
}

std::string LeagueMain(const SeasonPlan& plan, std::size_t league, const LeagueSchedule& schedule,
                       const WebsiteLinks& links) {
    const PageParts parts(plan, links);
    std::vector<TeamPlace> teams;
    for (std::size_t t = 0; t < plan.leagues[league].teams.size(); ++t)
        teams.push_back({int(league), int(t)});
    std::string html = heading(2, "Mannschaften") + teamList(plan, parts, teams, false);
    // Collected over the whole season, not day by day, so the tables of all match days have the
    // same columns and line up under the fixed table layout.
    Columns columns;
    for (const ScheduledDay& day : schedule.days)
        for (const ScheduledGame& game : day.games)
            columns.see(game, changeText(game, day.date, day.day));
    html += heading(2, "Spielplan");
    for (const ScheduledDay& day : schedule.days) {
        // The heading stands between the sections, before the first day of each half; a single
        // round gets none.
        if (HasHalves(schedule.scheme) && firstOfHalf(schedule, day))
            html += "<p class=\"runde\">" + HalfTitle(day.secondHalf) + "</p>\n";
        html +=
            "<section class=\"spieltag\">\n" +
            heading(
                3,
                "<span>" + DayTitle(day.day) + "</span>" +
                    (day.date ? " <span class=\"datum\">" + DayDateText(day.date) + "</span>" : ""),
                "kopf") +
            tableStart(columns);
        for (const ScheduledGame& game : day.games) {
            html += rowStart(game);
            if (columns.times)
                html += cell("zeit", HtmlEscaped(game.time));
            // In a bye the team without an opponent stands in game.home. The dash cell stays in
            // the row but empty, so the number of cells does not change.
            html += cell("heim", parts.team(schedule.league, game.home)) +
                    cell("gegen", game.isBye() ? "" : "–") +
                    cell("gast", game.isBye() ? kByeText : parts.team(schedule.league, game.away));
            if (columns.venues)
                html += cell("ort", parts.ground(game.venue));
            if (columns.changes) {
                std::string change = changeText(game, day.date, day.day);
                // The game stays under its original match day, whose heading shows the old date,
                // so the new date has to be in the remark: am Mi., 13.10.2027, verlegt,
                // ursprünglich So., 05.09.2027. A cancelled game gets no new date.
                if (game.movedTo && !game.cancelled)
                    change = "am " + DayDateText(game.movedTo) + ", " + change;
                html += cell("aenderung", HtmlEscaped(change));
            }
            html += "</tr>\n";
        }
        html += "</tbody>\n</table>\n</section>\n";
    }
    return html;
}

// league and team are positions in the plan, and schedule must belong to that same team, since its
// name, club and calendar are read by position but its games come from schedule.
std::string TeamMain(const SeasonPlan& plan, std::size_t league, std::size_t team,
                     const TeamSchedule& schedule, const WebsiteLinks& links) {
    const PageParts parts(plan, links);
    const PlanTeam& planTeam = plan.leagues[league].teams[team];
    std::string html = "<p>Staffel: " + parts.league(schedule.league);
    if (!planTeam.club.empty())
        html += " · Verein: " + parts.club(planTeam.club);
    html +=
        "</p>\n" + calendarPart(links.teams[league][team], links.teamCalendarGaps[league][team]);
    Columns columns;
    for (const TeamDay& day : schedule.days)
        columns.see(day.game, changeText(day.game, day.date, day.day));
    const bool dates = schedule.hasDates();
    html += "<table class=\"termine\">\n<thead><tr><th class=\"tag\">Tag</th>";
    if (dates)
        html += "<th class=\"termin\">Datum</th>";
    if (columns.times)
        html += "<th class=\"zeit\">Anstoß</th>";
    html += "<th class=\"seite\">Heim/Ausw.</th><th class=\"gegner\">Gegner</th>";
    if (columns.venues)
        html += "<th class=\"ort\">Spielort</th>";
    if (columns.changes)
        html += "<th class=\"aenderung\">Hinweis</th>";
    html += "</tr></thead>\n<tbody>\n";
    // The number of cells in a row, for the headings that span the table: day, side and opponent
    // are always there. With dates, times and remarks but no venues it is 3 + 1 + 1 + 0 + 1 = 6. A
    // new column has to be added in the header, in the rows and here.
    const int width =
        3 + int(dates) + int(columns.times) + int(columns.venues) + int(columns.changes);
    for (std::size_t i = 0; i < schedule.days.size(); ++i) {
        const TeamDay& day = schedule.days[i];
        // Compares neighbouring days, so a heading appears at the first row and wherever the half
        // changes. Testing i == 0 first keeps the look at the previous day within the list.
        if (HasHalves(schedule.scheme) &&
            (i == 0 || day.secondHalf != schedule.days[i - 1].secondHalf))
            html += "<tr class=\"runde\"><th colspan=\"" + std::to_string(width) + "\">" +
                    HalfTitle(day.secondHalf) + "</th></tr>\n";
        const bool bye = day.side == Side::Bye;
        html += rowStart(day.game) + cell("tag", std::to_string(day.day) + ".");
        if (dates)
            html += cell("termin", HtmlEscaped(DayDateText(day.playDate())));
        if (columns.times)
            html += cell("zeit", HtmlEscaped(day.game.time));
        // For a bye the opponent is not asked for; the side is empty and kByeText takes its place.
        html += cell("seite", HtmlEscaped(SideText(day.side))) +
                cell("gegner", bye ? kByeText : parts.team(schedule.league, day.opponent()));
        if (columns.venues)
            html += cell("ort", parts.ground(day.game.venue));
        // The remark is made from day.date, not from playDate(), which the date cell shows. No new
        // date is put in front of it as on the league's page.
        if (columns.changes)
            html += cell("aenderung", HtmlEscaped(changeText(day.game, day.date, day.day)));
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// Serves both clubs and grounds; leagues must run parallel to plan.leagues. The notes on withheld
// leagues, the team list and the calendar part are written for a club alone, so withheld has no
// effect for a ground.
std::string GatheredMain(const SeasonPlan& plan, const GatheredSchedule& gathered,
                         const std::vector<LeagueSchedule>& leagues, const WebsiteLinks& links,
                         const std::vector<std::string>& withheld) {
    const PageParts parts(plan, links);
    const bool club = gathered.kind == GatheredKind::Club;
    std::string html;
    if (club) {
        std::vector<TeamPlace> teams;
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            for (std::size_t t = 0; t < plan.leagues[l].teams.size(); ++t)
                if (plan.leagues[l].teams[t].club == gathered.name)
                    teams.push_back({int(l), int(t)});
        html +=
            withheldPart(withheld) + heading(2, "Mannschaften") +
            teamList(plan, parts, teams, true) +
            calendarPart(links.clubs.at(gathered.name), links.clubCalendarGaps.at(gathered.name));
    }
    // A moved game's original date is the date of its day in its league.
    auto original = [&](const LeagueGame& game) -> std::optional<PlanDate> {
        const std::optional<std::size_t> l = leagueIndex(plan, game.league);
        // Day numbers are checked before they become a position: day 12 reads days[11]. If the
        // league is not in the plan or the day is out of range, the game's own date stands in.
        // Testing for less than 1 first matters, since a negative number would turn into a huge
        // unsigned one.
        if (!l || game.day < 1 || std::size_t(game.day) > leagues[*l].days.size())
            return game.date;
        return leagues[*l].days[std::size_t(game.day - 1)].date;
    };
    // One set of columns for all dates, as on the league's page, so the tables line up.
    Columns columns;
    for (const LeagueGame& game : gathered.games)
        columns.see(game.game, changeText(game.game, original(game), game.day));
    html += heading(2, club ? "Spiele" : "Heimspiele");
    for (const GatheredDate& date : GamesByDate(gathered)) {
        html += "<section class=\"spieltag\">\n" +
                heading(3, "<span>" + HtmlEscaped(date.title) + "</span>", "kopf") +
                tableStart(columns);
        for (const LeagueGame* game : date.games) {
            html += rowStart(game->game);
            if (columns.times)
                html += cell("zeit", HtmlEscaped(game->game.time));
            // Unlike the league's table this has no branch for a bye, so it expects games with two
            // teams.
            html += cell("liga", parts.league(game->league)) +
                    cell("heim", parts.team(game->league, game->game.home)) + cell("gegen", "–") +
                    cell("gast", parts.team(game->league, game->game.away));
            // A ground's page leaves the venue out, because it would repeat the page's title in
            // each row.
            if (club && columns.venues)
                html += cell("ort", parts.ground(game->game.venue));
            if (columns.changes)
                html += cell("aenderung",
                             HtmlEscaped(changeText(game->game, original(*game), game->day)));
            html += "</tr>\n";
        }
        html += "</tbody>\n</table>\n</section>\n";
    }
    // Without games the loop above may write nothing, so this sentence keeps the heading from
    // standing alone.
    if (gathered.games.empty())
        html += "<p>Keine Spiele.</p>\n";
    return html;
}

} // namespace paarung
