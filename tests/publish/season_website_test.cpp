// The season's website: file names from outside names, the pages and their links, leagues
// that cannot be published, and writing into a folder.

#include "pairing/original_tables.h"
#include "publish/season_website.h"
#include "publish/website_names.h"
#include "publish/website_pages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

namespace paarung {
namespace {

using namespace std::chrono;

// 10:00 UTC on 1 July 2027, handed to each build of the site so that the files do not depend on
// the clock.
const sys_seconds kNow = sys_days(year(2027) / 7 / 1) + hours(10);

// The first field becomes part of the test's name, where GoogleTest takes ASCII letters and
// digits, so it cannot be the outside name itself.
struct SlugCase {
    const char* test;
    std::string name;
    std::string slug;
};

class NameSlugTest : public ::testing::TestWithParam<SlugCase> {};

TEST_P(NameSlugTest, IsLowerCaseAsciiWithHyphens) {
    EXPECT_EQ(NameSlug(GetParam().name), GetParam().slug);
}

// A slug holds at most 60 characters: in Long, 40 letters, a hyphen and 19 letters make 60, and
// the rest is cut. In LongEndsAtAGap the cut would fall just behind the hyphen, which is dropped
// too, leaving 59. A run of other characters becomes one hyphen, with none at either end. A name
// with nothing usable gives an empty slug, which the caller has to handle.
INSTANTIATE_TEST_SUITE_P(
    Names, NameSlugTest,
    ::testing::Values(
        SlugCase{"Plain", "FC Nord", "fc-nord"},
        SlugCase{"Punctuation", "Sport & Spiel Heilbronn, Reserve",
                 "sport-spiel-heilbronn-reserve"},
        SlugCase{"Umlauts", "Südstadion Weißenbach ÄÖÜ", "suedstadion-weissenbach-aeoeue"},
        SlugCase{"Accents", "Élan Ñandú", "elan-nandu"}, SlugCase{"PathUp", "../x", "x"},
        SlugCase{"PathInside", "A/B", "a-b"}, SlugCase{"Backslash", "C:\\Windows\\..", "c-windows"},
        SlugCase{"Markup", "<script>alert(1)</script>", "script-alert-1-script"},
        SlugCase{"NoLetter", "☃ … !", ""},
        SlugCase{"Long", std::string(40, 'a') + " " + std::string(40, 'b'),
                 std::string(40, 'a') + "-" + std::string(19, 'b')},
        SlugCase{"LongEndsAtAGap", std::string(59, 'a') + " b", std::string(59, 'a')}),
    [](const auto& info) { return std::string(info.param.test); });

// The object remembers the stems it has given out, so the order of these calls matters. "A B" has
// the slug of "A/B" and gets -2. The outside name "a-b-2" then meets that made-up stem and gets a
// number of its own, while "a.b" goes on to -3.
TEST(WebsiteNamesTest, EqualSlugsGetNumbersAndKindsNeverClash) {
    WebsiteNames names;
    EXPECT_EQ(names.stem("mannschaft", "A/B"), "mannschaft-a-b");
    EXPECT_EQ(names.stem("mannschaft", "A B"), "mannschaft-a-b-2");
    EXPECT_EQ(names.stem("mannschaft", "a-b-2"), "mannschaft-a-b-2-2");
    EXPECT_EQ(names.stem("mannschaft", "a.b"), "mannschaft-a-b-3");
    // The kind is part of the stem, so a club may share its slug with a team and still needs no
    // number.
    EXPECT_EQ(names.stem("verein", "A/B"), "verein-a-b");
    // An empty slug leaves just the kind, so the number starts at 1 here instead of being added
    // from the second name on.
    EXPECT_EQ(names.stem("verein", "☃"), "verein-1");
    EXPECT_EQ(names.stem("verein", "!"), "verein-2");
}

// Two leagues on the built-in tables: Kreisliga A with dates, clubs and a ground, and
// Kreisklasse B without dates; names that look like paths and markup.
SeasonPlan sitePlan() {
    SeasonPlan plan;
    plan.name = "Kreis <Nord> 2027/28";
    plan.grounds.push_back({"Am Wäldchen", 2, "Am Wäldchen 3, 12345 Nordheim", {}, {}});
    League a;
    a.name = "Kreisliga A";
    a.time = "15:00";
    // The last two names both have the slug a-b, so their pages can be told apart only by the
    // added number.
    const std::vector<std::string> teamsA = {"../x", "<script>alert(1)</script>", "A/B", "A B"};
    for (std::size_t i = 0; i < teamsA.size(); ++i)
        a.teams.push_back({teamsA[i], int(i) + 1, {}, {}, "FC \"Nord\" & Co", {}, {}});
    a.teams[0].ground = "Am Wäldchen";
    // Takes the second team out of the club set in the loop. SV Süd then has one team, in the
    // league with dates, and so gets a calendar; the other club also has a team in Kreisklasse B
    // and gets none.
    a.teams[1].club = "SV Süd";
    // 22, 23 and 24 August 2027, the first of them a Sunday.
    for (unsigned d = 0; d < 3; ++d)
        a.dates.push_back(PlanDate{year(2027), month(8), day(22 + d)});
    League b;
    b.name = "Kreisklasse B";
    // The size is read before the team is added, which gives the numbers 1, 2 and 3. With three
    // teams, one is free on each day.
    for (const char* team : {"FC Nord II", "SV Süd II", "TuS West"})
        b.teams.push_back({team, int(b.teams.size()) + 1, {}, {}, {}, {}, {}});
    b.teams[0].club = "FC \"Nord\" & Co";
    plan.leagues = {a, b};
    return plan;
}

// One table for each of the two leagues of sitePlan().
const std::vector<TPaarungMatrix> kTables(2, OriginalTables);

// A name that comes twice would make one file overwrite another on disk, so it fails here and is
// printed. EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that
// returns a value.
std::map<std::string, std::string> filesByName(const std::vector<WebsiteFile>& files) {
    std::map<std::string, std::string> byName;
    for (const WebsiteFile& file : files)
        EXPECT_TRUE(byName.emplace(file.name, file.bytes).second) << file.name;
    return byName;
}

TEST(SeasonWebsiteTest, HasAPageForEveryLeagueTeamClubAndGroundAndCalendarsWithDates) {
    const std::map<std::string, std::string> files =
        filesByName(SeasonWebsiteFiles(sitePlan(), kTables, kNow));
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    // Nineteen files: 13 pages, 5 calendars and the style sheet. The whole set is compared, so a
    // surplus file fails as well as a lacking one.
    const std::set<std::string> expected = {
        "index.html",
        "style.css",
        "staffel-kreisliga-a.html",
        "staffel-kreisklasse-b.html",
        "mannschaft-x.html",
        "mannschaft-x.ics",
        "mannschaft-script-alert-1-script.html",
        "mannschaft-script-alert-1-script.ics",
        "mannschaft-a-b.html",
        "mannschaft-a-b.ics",
        "mannschaft-a-b-2.html",
        "mannschaft-a-b-2.ics",
        // Kreisklasse B has no dates: pages, no calendars.
        "mannschaft-fc-nord-ii.html",
        "mannschaft-sv-sued-ii.html",
        "mannschaft-tus-west.html",
        "verein-fc-nord-co.html",
        "verein-sv-sued.html",
        "verein-sv-sued.ics",
        "platz-am-waeldchen.html",
    };
    EXPECT_EQ(names, expected);
    // Asked of the list itself, since the map above has sorted the names and lost the order.
    EXPECT_EQ(SeasonWebsiteFiles(sitePlan(), kTables, kNow).front().name, "index.html");
    // A page without a calendar gives the reason, with the quotation marks around the league's
    // name escaped.
    EXPECT_NE(files.at("mannschaft-fc-nord-ii.html")
                  .find("Kein Kalender: Die Staffel &quot;Kreisklasse B&quot; hat keine Termine"),
              std::string::npos);
}

TEST(SeasonWebsiteTest, EveryLinkNamesAFileOfTheSiteAndNamesAreEscaped) {
    const std::map<std::string, std::string> files =
        filesByName(SeasonWebsiteFiles(sitePlan(), kTables, kNow));
    // The second group is the bare target. The expression has to be a named object, because the
    // iterators below keep a pointer to it.
    const std::regex link("(href|src)=\"([^\"]*)\"");
    for (const auto& [name, bytes] : files) {
        if (!name.ends_with(".html"))
            continue;
        SCOPED_TRACE(name);
        // Holds for the page's own markup too: a script element on any page would fail here, not
        // just an unescaped team name.
        EXPECT_EQ(bytes.find("<script"), std::string::npos);
        EXPECT_EQ(bytes.find("Kreis <Nord>"), std::string::npos);
        EXPECT_NE(bytes.find("Kreis &lt;Nord&gt; 2027/28"), std::string::npos);
        int links = 0;
        // Each target must be exactly the name of a generated file, so a link to another site, or
        // one with a fragment, would fail.
        for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link);
             it != std::sregex_iterator(); ++it, ++links)
            EXPECT_TRUE(files.contains((*it)[2].str())) << (*it)[2].str();
        // A page whose links the expression did not match would otherwise pass without a single
        // check.
        EXPECT_GT(links, 1);
    }
    // The file name comes from the slug, the heading from the escaped name; both start from the
    // same team name.
    const std::string& team = files.at("mannschaft-script-alert-1-script.html");
    EXPECT_NE(team.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>"), std::string::npos);
    EXPECT_NE(team.find("<a href=\"mannschaft-script-alert-1-script.ics\">"), std::string::npos);
    EXPECT_NE(files.at("staffel-kreisliga-a.html")
                  .find("<a href=\"verein-fc-nord-co.html\">FC &quot;Nord&quot; &amp; Co</a>"),
              std::string::npos);
}

TEST(SeasonWebsiteTest, ALeagueWithoutNumbersIsLeftOutWithANote) {
    SeasonPlan plan = sitePlan();
    // Zero stands for a number not yet given. One such team, here TuS West, keeps its whole league
    // from being published.
    plan.leagues[1].teams[2].number = 0;
    const std::map<std::string, std::string> files =
        filesByName(SeasonWebsiteFiles(plan, kTables, kNow));
    EXPECT_FALSE(files.contains("staffel-kreisklasse-b.html"));
    EXPECT_FALSE(files.contains("mannschaft-tus-west.html"));
    EXPECT_TRUE(files.contains("staffel-kreisliga-a.html"));
    const std::string note = "Noch nicht veröffentlicht: In der Staffel &quot;Kreisklasse "
                             "B&quot; fehlt noch die Schlüsselzahl von &quot;TuS West&quot;.";
    EXPECT_NE(files.at("index.html").find(note), std::string::npos);
    // FC Nord II plays there: its club's page says that its games are missing.
    EXPECT_NE(files.at("verein-fc-nord-co.html").find(note), std::string::npos);
    // The team SV Süd II has no club entered, and its name alone does not tie it to the club SV
    // Süd, so nothing is missing on that club's page.
    EXPECT_EQ(files.at("verein-sv-sued.html").find(note), std::string::npos);
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WriteSeasonWebsiteTest, ReplacesItsFilesInAFolderAndKeepsTheOthers) {
    const testsupport::TempFolder temp;
    // Not created here, so the first call has to make the folder.
    const std::filesystem::path folder = temp.path() / "seite";
    Outcome written = WriteSeasonWebsite(sitePlan(), kTables, folder, kNow);
    ASSERT_TRUE(written.ok) << written.message;
    // The style sheet is written as well but counts neither as a page nor as a calendar.
    EXPECT_EQ(written.message, "Die Website ist im Ordner " + testsupport::utf8Name(folder) +
                                   ": 13 Seiten und 5 Kalender.");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // second call.
    std::ofstream(folder / "index.html") << "alt";
    std::ofstream(folder / "eigen.txt") << "bleibt";
    written = WriteSeasonWebsite(sitePlan(), kTables, folder, kNow);
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_TRUE(contentsOf(folder / "index.html").starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(contentsOf(folder / "eigen.txt"), "bleibt");
    // Nothing may be left beside the folder after the two runs, such as a half-written copy.
    EXPECT_EQ(testsupport::entriesOf(testsupport::utf8Name(temp.path())),
              std::vector<std::string>{"seite"});
}

TEST(WriteSeasonWebsiteTest, RefusesAFileAndWritesNothing) {
    const testsupport::TempFolder temp;
    const std::filesystem::path file = temp.path() / "kreis.html";
    std::ofstream(file) << "alt";
    const Outcome written = WriteSeasonWebsite(sitePlan(), kTables, file, kNow);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.message, "Die Ausgabe " + testsupport::utf8Name(file) +
                                   " ist eine Datei; die Website braucht einen Ordner. Es "
                                   "wurde nichts geschrieben.");
    // The refusal must come before the path is opened for writing, which would have emptied the
    // file.
    EXPECT_EQ(contentsOf(file), "alt");
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"kreis.html"});
}

// A moved game stays under its day in the league's schedule with its new date; a team's
// page has it at the new date; a called-off one is marked where it was.
TEST(SeasonWebsiteTest, MovedAndCalledOffGamesSayWhatBecameOfThem) {
    // With the second league gone, the links below need entries for one league.
    SeasonPlan plan = sitePlan();
    plan.leagues.pop_back();
    LeagueSchedule league = BuildLeagueSchedule(plan, 0, OriginalTables);
    // The changes are put straight into the built schedule, not into the plan. Both references
    // point into its lists, so no day or game may be added while they are in use.
    ScheduledGame& moved = league.days[0].games[0];
    moved.movedTo = PlanDate{year(2027), month(10), day(13)};
    moved.changeCount = 1;
    ScheduledGame& cancelled = league.days[1].games[0];
    cancelled.cancelled = true;
    cancelled.changeCount = 2;
    cancelled.note = "Platz gesperrt";
    // Filled by hand in the order of the plan: an outer entry for the league and, within it, one
    // for each of its four teams.
    WebsiteLinks links;
    links.leagues = {"staffel-kreisliga-a"};
    links.teams = {{"mannschaft-x", "mannschaft-s", "mannschaft-a-b", "mannschaft-a-b-2"}};
    links.teamCalendarGaps = {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    const std::string leaguePage = LeagueMain(plan, 0, league, links);
    EXPECT_NE(leaguePage.find("<td class=\"aenderung\">am Mi., 13.10.2027, verlegt, "
                              "ursprünglich So., 22.08.2027</td>"),
              std::string::npos);
    EXPECT_NE(leaguePage.find("<tr class=\"abgesetzt\">"), std::string::npos);
    EXPECT_NE(leaguePage.find("<td class=\"aenderung\">abgesetzt (Platz gesperrt)</td>"),
              std::string::npos);

    const int number = moved.homeNumber;
    // TeamMain takes the team's place in the plan, BuildTeamSchedule its number. The two differ,
    // as numbers start at 1, so the place is searched for.
    const std::size_t team =
        std::size_t(std::find_if(plan.leagues[0].teams.begin(), plan.leagues[0].teams.end(),
                                 [&](const PlanTeam& t) { return t.number == number; }) -
                    plan.leagues[0].teams.begin());
    const std::string teamPage = TeamMain(plan, 0, team, BuildTeamSchedule(league, number), links);
    // The date cell itself carries the new date here, whereas the league's page keeps the game
    // under its old day and tells the new date in the change cell.
    EXPECT_NE(teamPage.find("<td class=\"termin\">Mi., 13.10.2027</td>"), std::string::npos);
    EXPECT_NE(teamPage.find("verlegt, ursprünglich So., 22.08.2027"), std::string::npos);
}

} // namespace
} // namespace paarung
