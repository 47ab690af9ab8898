/*
 * Turns a season plan into the complete set of website files and writes them to a folder. Leagues
 * with missing numbers are filtered out first; the remaining plan and its tables then share one
 * numbering, which the later steps rely on. SiteMaker builds the league schedules, then the file
 * names and calendar gaps, and finally the pages and calendars, since pages link to each other by
 * those names. WriteSeasonWebsite has all files in memory before it writes the first one and stops
 * at the first failed write.
 */
#include "publish/season_website.h"

#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"
#include "publish/schedule_formats.h"
#include "publish/schedule_ics.h"
#include "publish/schedule_texts.h"
#include "publish/website_names.h"
#include "publish/website_page.h"
#include "publish/website_pages.h"
#include "season/berlin_time.h"
#include "season/club_ground_edits.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <system_error>

namespace paarung {
namespace {

using namespace std::chrono;

// The plan with the leagues that can be published: those whose teams all have numbers.
struct PublishedPlan {
    SeasonPlan plan;
    // tables[i] belongs to plan.leagues[i], and these positions can differ from the full plan's.
    // With leagues A, B, C and B withheld, C moves from position 2 to 1, so an index from the full
    // plan must not be used here.
    std::vector<TPaarungMatrix> tables;
    std::vector<std::string> withheldLeagues;
    std::vector<std::string> withheldTexts; // MissingNumbersText of each
};

PublishedPlan publishedPart(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables) {
    PublishedPlan published{plan, {}, {}, {}};
    published.plan.leagues.clear();
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        const std::string missing = MissingNumbersText(plan.leagues[l]);
        if (missing.empty()) {
            published.plan.leagues.push_back(plan.leagues[l]);
            // at() throws std::out_of_range if a league to publish has no table at its position;
            // tables must follow the order of plan.leagues.
            published.tables.push_back(tables.at(l));
        } else {
            published.withheldLeagues.push_back(plan.leagues[l].name);
            published.withheldTexts.push_back(missing);
        }
    }
    return published;
}

// The withheld leagues in which the club has a team, as the index names them.
std::vector<std::string> withheldOfClub(const SeasonPlan& plan, const PublishedPlan& published,
                                        const std::string& club) {
    std::vector<std::string> texts;
    // Walks the full plan, because the withheld leagues and their teams are gone from the
    // published one. any_of adds a league's text once, however many teams the club has in it.
    for (std::size_t w = 0; w < published.withheldLeagues.size(); ++w)
        for (const League& league : plan.leagues)
            if (league.name == published.withheldLeagues[w] &&
                std::any_of(league.teams.begin(), league.teams.end(),
                            [&](const PlanTeam& team) { return team.club == club; }))
                texts.push_back(published.withheldTexts[w]);
    return texts;
}

// "Stand: 18.12.2026, 04:13 Uhr", Berlin's wall clock.
std::string standText(sys_seconds now) {
    const LocalMinutes local = BerlinLocalTime(floor<minutes>(now));
    const local_days day = floor<days>(local);
    // The local day count is reused as sys_days purely to split it into day, month and year; no
    // time zone shift happens here.
    const year_month_day date(sys_days(day.time_since_epoch()));
    const minutes inDay = local - day;
    // The text has 28 characters for a four-digit year, plus the terminating zero. At 253 minutes
    // after midnight, 253 / 60 gives 04 and 253 % 60 gives 13.
    char text[40];
    std::snprintf(text, sizeof text, "Stand: %02u.%02u.%04d, %02d:%02d Uhr", unsigned(date.day()),
                  unsigned(date.month()), int(date.year()), int(inDay.count() / 60),
                  int(inDay.count() % 60));
    return text;
}

// Makes one site per object: files() appends to the members and moves the result out, so it is
// meant for a single call. The full plan is held by reference and must outlive the object.
class SiteMaker {
public:
    SiteMaker(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables, sys_seconds now)
        : m_whole(plan), m_published(publishedPart(plan, tables)), m_now(now),
          m_stand(standText(now)) {}

    std::vector<WebsiteFile> files() {
        const SeasonPlan& plan = m_published.plan;
        // The schedules are stored in league order, because leaguePages and GatheredMain look them
        // up by the league's position.
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            m_schedules.push_back(BuildLeagueSchedule(plan, l, m_published.tables[l]));
        // Names and gaps have to be complete before the first page is built, since even the index
        // links to pages that are made last.
        name();
        m_files.push_back(
            {kWebsiteIndexName, WebsitePage(frame(seasonName(), "Spielpläne der Saison", true),
                                            IndexMain(plan, m_links, m_published.withheldTexts))});
        m_files.push_back({kWebsiteStyleName, std::string(WebsiteStyle())});
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            leaguePages(l);
        for (const auto& [club, stem] : m_links.clubs) {
            const ScheduleDocument document = ClubDocument(plan, m_published.tables, club);
            const GatheredSchedule& gathered = document.gathered.front();
            page(stem, frame(club, GatheredSubtitle(gathered)),
                 GatheredMain(plan, gathered, m_schedules, m_links,
                              withheldOfClub(m_whole, m_published, club)));
            // The same gap decides whether the club's page and the index offer the calendar, so
            // the link appears exactly when the file is made.
            if (!m_links.clubCalendarGaps.at(club))
                m_files.push_back({stem + ".ics", ScheduleIcs(document, m_now)});
        }
        for (const auto& [ground, stem] : m_links.grounds) {
            const GatheredSchedule gathered = BuildGroundSchedule(plan, m_published.tables, ground);
            page(stem, frame(ground, GatheredSubtitle(gathered)),
                 GatheredMain(plan, gathered, m_schedules, m_links, {}));
        }
        return std::move(m_files);
    }

private:
    // Gives every page its file name, in the plan's order, and finds the calendars' gaps.
    void name() {
        const SeasonPlan& plan = m_published.plan;
        // One object names the pages of all kinds, so no stem occurs twice in the site. The order
        // of the calls decides who gets the plain name: with a team FC Nord in each of two
        // leagues, the first gets mannschaft-fc-nord and the second mannschaft-fc-nord-2.
        WebsiteNames names;
        for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
            m_links.leagues.push_back(names.stem("staffel", plan.leagues[l].name));
            // Opens the row for league l; the inner lists are then filled in team order, so [l][t]
            // means the same team here as in the plan.
            m_links.teams.emplace_back();
            m_links.teamCalendarGaps.emplace_back();
            for (std::size_t t = 0; t < plan.leagues[l].teams.size(); ++t) {
                m_links.teams[l].push_back(names.stem("mannschaft", plan.leagues[l].teams[t].name));
                m_links.teamCalendarGaps[l].push_back(MissingDatesText(
                    TeamDocument(plan, m_published.tables, {int(l), int(t)}), ScheduleFormat::Ics));
            }
        }
        for (const std::string& club : ClubNames(plan)) {
            m_links.clubs.emplace(club, names.stem("verein", club));
            // A club gets an entry even without a gap, because later lookups use at(), which
            // throws for a missing key.
            m_links.clubCalendarGaps.emplace(
                club, MissingDatesText(ClubDocument(plan, m_published.tables, club),
                                       ScheduleFormat::Ics));
        }
        for (const std::string& ground : GroundNames(plan))
            m_links.grounds.emplace(ground, names.stem("platz", ground));
    }

    void leaguePages(std::size_t l) {
        const SeasonPlan& plan = m_published.plan;
        const League& league = plan.leagues[l];
        const LeagueSchedule& schedule = m_schedules[l];
        page(m_links.leagues[l],
             frame(league.name, seasonName() + " · Spielplan · " + SchemeFullText(league.scheme)),
             LeagueMain(plan, l, schedule, m_links));
        for (std::size_t t = 0; t < league.teams.size(); ++t) {
            const std::string& stem = m_links.teams[l][t];
            // The team is picked by its number in the league, not by its position t.
            const TeamSchedule team = BuildTeamSchedule(schedule, league.teams[t].number);
            page(stem, frame(league.teams[t].name, league.name + " · " + seasonName()),
                 TeamMain(plan, l, t, team, m_links));
            if (!m_links.teamCalendarGaps[l][t])
                m_files.push_back(
                    {stem + ".ics",
                     ScheduleIcs(TeamDocument(plan, m_published.tables, {int(l), int(t)}), m_now)});
        }
    }

    std::string seasonName() const { return m_whole.name.empty() ? "Spielplan" : m_whole.name; }

    PageFrame frame(const std::string& title, const std::string& subtitle,
                    bool isIndex = false) const {
        return {seasonName(), title, subtitle, m_stand, isIndex};
    }

    void page(const std::string& stem, const PageFrame& frame, const std::string& main) {
        m_files.push_back({stem + ".html", WebsitePage(frame, main)});
    }

    const SeasonPlan& m_whole;
    PublishedPlan m_published;
    sys_seconds m_now;
    std::string m_stand;
    std::vector<LeagueSchedule> m_schedules;
    WebsiteLinks m_links;
    std::vector<WebsiteFile> m_files;
};

std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::vector<WebsiteFile> SeasonWebsiteFiles(const SeasonPlan& plan,
                                            const std::vector<TPaarungMatrix>& tables,
                                            sys_seconds now) {
    return SiteMaker(plan, tables, now).files();
}

Outcome WriteSeasonWebsite(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                           const std::filesystem::path& folder, sys_seconds now) {
    const std::string shown = Utf8Name(folder);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return {false, "Die Ausgabe " + shown +
                           " ist eine Datei; die Website braucht einen Ordner. Es wurde nichts "
                           "geschrieben."};
    // create_directories also returns false, without an error, when the folder is already there,
    // so false alone does not count as a failure.
    if (!std::filesystem::exists(status) && !std::filesystem::create_directories(folder, error) &&
        error)
        return {false, "Der Ordner " + shown + " konnte nicht angelegt werden: " + error.message() +
                           ". Es wurde nichts geschrieben."};
    const std::vector<WebsiteFile> files = SeasonWebsiteFiles(plan, tables, now);
    std::size_t pages = 0;
    std::size_t calendars = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const WebsiteFile& file = files[i];
        const Outcome written = WriteFileBytes(
            Utf8Name(folder / Utf8Path(file.name)),
            std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
        // When file i fails, i files are complete: if the third one fails, i is 2 and the message
        // reports 2 as written. Those stay in the folder.
        if (!written.ok)
            return {false, written.message + "\nVon den " + std::to_string(files.size()) +
                               " Dateien der Website sind " + std::to_string(i) +
                               " geschrieben, die übrigen nicht."};
        pages += file.name.ends_with(".html") ? 1 : 0;
        calendars += file.name.ends_with(".ics") ? 1 : 0;
    }
    std::string message = "Die Website ist im Ordner " + shown + ": " +
                          countText(pages, "Seite", "Seiten") + " und " +
                          countText(calendars, "Kalender", "Kalender") + ".";
    // Reads the full plan, because the withheld leagues are missing from the published one. They
    // are a note in a successful outcome, not a failure.
    for (const League& league : plan.leagues)
        if (const std::string missing = MissingNumbersText(league); !missing.empty())
            message += "\nNicht veröffentlicht: " + missing;
    return {true, message};
}

} // namespace paarung
