// Moved, cancelled and restored games as the schedules and every text format show them, and
// the change notice for the clubs.

#include "pairing/original_tables.h"
#include "publish/change_notice.h"
#include "publish/schedule_csv.h"
#include "publish/schedule_document.h"
#include "publish/schedule_html.h"
#include "publish/schedule_ics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace paarung {
namespace {

using namespace std::chrono;

// Puts game changes into a small one-league plan and compares what the schedules, the CSV,
// calendar and HTML texts and the change notice make of them. A change names its game by the
// teams, so each test first builds the schedule of the unchanged plan, takes a game from it and
// hands that to moveOf(), cancelOf() or restoreOf(). ChangedGameTest runs one game through a table
// of cases. Most later tests share ChangedSeason, which holds one moved and one cancelled game
// together with their fixtures as they were before.
constexpr const char* kLeague = "Kreisliga A";
constexpr const char* kGround = "Sportplatz Am Wäldchen";
constexpr const char* kAddress = "Am Wäldchen 3, 12345 Nordheim";

// The year is fixed, so a case gives month and day alone: date(9, 5) is 05.09.2027.
PlanDate date(unsigned m, unsigned d) {
    return PlanDate{year(2027), month(m), day(d)};
}

// Five teams (a bye each day) on the Sundays from 05.09.2027, at 15:00 on their club's
// ground, FC Nord's being a listed ground with its address.
SeasonPlan changePlan() {
    League league;
    league.name = kLeague;
    league.time = "15:00";
    const std::vector<std::string> names{"FC Nord", "SV Süd", "TuS West", "SC Ost", "VfB Mitte"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        league.teams.push_back({names[i], int(i) + 1, {}, {}, {}, {}, {}});
        // Each team is its own club and has a ground to itself, so a team's name also finds its
        // club, and the schedules of club and ground hold the games of one team.
        league.teams.back().club = names[i];
        league.teams.back().ground = "Platz " + names[i];
    }
    // Replaces "Platz FC Nord" by the name listed in plan.grounds below; the two have to be equal
    // for the address to be found.
    league.teams[0].ground = kGround;
    // Counting in days carries over the end of the month: d = 4 adds 28 days and gives 03.10.2027,
    // the last fixture date. The moves to October and November below therefore lie behind every
    // fixture.
    for (unsigned d = 0; d < 5; ++d)
        league.dates.push_back(PlanDate{sys_days(date(9, 5)) + days(7 * d)});
    SeasonPlan plan;
    plan.name = "Kreis Nord 2027/28";
    plan.leagues = {league};
    plan.grounds.push_back({kGround, 2, kAddress, {}, {}});
    return plan;
}

// One table for the plan's one league; calls that take the whole plan get this list, while
// BuildLeagueSchedule() gets the table itself.
const std::vector<TPaarungMatrix> kTables{OriginalTables};

// Both pointers lead into the schedule that was searched, so it has to outlive them. They are set
// together, or both stay null.
struct Found {
    const ScheduledDay* day = nullptr;
    const ScheduledGame* game = nullptr;
};

// The game of `home` against `away`, or of `home`'s bye with an empty `away`.
Found find(const LeagueSchedule& schedule, const std::string& home, const std::string& away) {
    // The first match wins; home and away have to be in the order of the fixture, as the pair is
    // not tried the other way round.
    for (const ScheduledDay& day : schedule.days)
        for (const ScheduledGame& game : day.games)
            if (game.home == home && game.away == away)
                return {&day, &game};
    return {};
}

// The first game of day `n` and the bye of that day.
const ScheduledGame& firstGame(const LeagueSchedule& schedule, int n) {
    // `n` counts from 1 like the days of play, and at() throws for a day that does not exist. The
    // reference points into the schedule, so a caller that outlives it has to take a copy.
    return schedule.days.at(std::size_t(n - 1)).games.front();
}

// A change of `game` of Kreisliga A, made at `made`.
GameChange changeOf(const ScheduledGame& game, std::string made) {
    // League, home and away identify the game; neither its day nor its date is recorded. What kind
    // of change it is, the callers below add.
    GameChange change;
    change.league = kLeague;
    change.home = game.home;
    change.away = game.away;
    change.made = std::move(made);
    return change;
}

// Sets the new date alone. Kick-off and place are left open, and the game then keeps those of its
// fixture: the case "Moved" still expects 15:00 and the old venue.
GameChange moveOf(const ScheduledGame& game, PlanDate to, std::string made) {
    GameChange change = changeOf(game, std::move(made));
    change.date = to;
    return change;
}

// Gives no date, so a cancelled game still counts under its fixture date.
GameChange cancelOf(const ScheduledGame& game, std::string note, std::string made) {
    GameChange change = changeOf(game, std::move(made));
    change.cancelled = true;
    change.note = std::move(note);
    return change;
}

// Takes back what earlier changes did to the game, yet is a change itself: after a move and a
// restoration the count is 2.
GameChange restoreOf(const ScheduledGame& game, std::string made) {
    GameChange change = changeOf(game, std::move(made));
    change.restored = true;
    return change;
}

// One row of the table: the changes to apply and what the schedule has to show afterwards. The
// changes come from a function because the pairing of day 1 is known only once the schedule has
// been built.
struct ChangeCase {
    const char* name;
    // The changes of the first game of day 1 (So., 05.09.2027), at 15:00 on its home ground.
    std::function<std::vector<GameChange>(const ScheduledGame&)> changes;
    // Empty when the game stands at its fixture date, be it cancelled or restored.
    std::optional<PlanDate> movedTo;
    bool cancelled;
    // Counts every change of the game, including those that a later one has overridden.
    int count;
    std::string time;
    std::string venue; // "" for the home team's ground
    // Compared only when `venue` is given; "" then means that the place has no known address.
    std::string address;
    std::string text; // GameChangeText
};

// GoogleTest finds this by the type's namespace and prints the name in failures instead of the
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no state of its own; it only ties the tests to the type of their parameter.
class ChangedGameTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedGameTest, TheScheduleShowsWhatTheLastChangeMadeOfTheGame) {
    const ChangeCase& c = GetParam();
    SeasonPlan plan = changePlan();
    // Built before any change is in the plan, as the source of the game to change and as the
    // yardstick for all other games.
    const LeagueSchedule before = BuildLeagueSchedule(plan, 0, OriginalTables);
    const ScheduledGame original = firstGame(before, 1);
    plan.changes = c.changes(original);
    const LeagueSchedule after = BuildLeagueSchedule(plan, 0, OriginalTables);
    const Found found = find(after, original.home, original.away);
    // Stops here when the game is gone, as the next line dereferences the pointer.
    ASSERT_NE(found.game, nullptr);
    const ScheduledGame& game = *found.game;
    EXPECT_EQ(found.day->day, 1) << "a changed game stays under its day of play";
    EXPECT_EQ(found.day->date, date(9, 5));
    EXPECT_EQ(game.movedTo, c.movedTo);
    EXPECT_EQ(game.cancelled, c.cancelled);
    EXPECT_EQ(game.changeCount, c.count);
    // The last change in the list supplies stamp and note, so every case has to return at least
    // one change, with the newest at the end.
    EXPECT_EQ(game.changedAt, plan.changes.back().made);
    EXPECT_EQ(game.note, plan.changes.back().note);
    EXPECT_EQ(game.time, c.time);
    // An empty `venue` in the case stands for the fixture's own place, which is then compared with
    // its own address too.
    EXPECT_EQ(game.venue, c.venue.empty() ? original.venue : c.venue);
    EXPECT_EQ(game.venueAddress, c.venue.empty() ? original.venueAddress : c.address);
    EXPECT_EQ(PlayDate(*found.day, game), c.movedTo ? c.movedTo : found.day->date);
    EXPECT_EQ(GameChangeText(game, found.day->date, found.day->day), c.text);

    // Every other game and every bye are as before, with no change recorded.
    for (std::size_t d = 0; d < after.days.size(); ++d)
        for (std::size_t g = 0; g < after.days[d].games.size(); ++g)
            if (&after.days[d].games[g] != found.game) {
                // The same indices have to name the same game in both schedules, so this also
                // fails if a change shifts games within a day.
                EXPECT_EQ(after.days[d].games[g], before.days[d].games[g]) << d << "/" << g;
            }
}

// The name of a case becomes the end of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedGameTest,
    ::testing::Values(
        ChangeCase{"Moved",
                   [](const ScheduledGame& g) {
                       GameChange move = moveOf(g, date(10, 13), "2027-09-01T10:00:00+02:00");
                       move.note = "Platz gesperrt";
                       return std::vector{move};
                   },
                   date(10, 13), false, 1, "15:00", "", "",
                   "verlegt, ursprünglich So., 05.09.2027 (Platz gesperrt)"},
        ChangeCase{"Cancelled",
                   [](const ScheduledGame& g) {
                       return std::vector{cancelOf(g, "Unwetter", "2027-09-04T20:00:00+02:00")};
                   },
                   std::nullopt, true, 1, "15:00", "", "", "abgesetzt (Unwetter)"},
        ChangeCase{"MovedThenRestored",
                   [](const ScheduledGame& g) {
                       // The restoration comes last and wins: no new date and no text are left,
                       // only the count of 2.
                       return std::vector{moveOf(g, date(10, 13), "2027-09-01T10:00:00+02:00"),
                                          restoreOf(g, "2027-09-02T10:00:00+02:00")};
                   },
                   std::nullopt, false, 2, "15:00", "", "", ""},
        ChangeCase{"CancelledThenMoved",
                   [](const ScheduledGame& g) {
                       // A move after a cancellation brings the game back, so `cancelled` is
                       // expected to be false again.
                       return std::vector{cancelOf(g, "", "2027-09-04T20:00:00+02:00"),
                                          moveOf(g, date(11, 10), "2027-09-06T09:00:00+02:00")};
                   },
                   date(11, 10), false, 2, "15:00", "", "",
                   "verlegt, ursprünglich So., 05.09.2027"},
        ChangeCase{"MovedTwice",
                   [](const ScheduledGame& g) {
                       // The text names the fixture date 05.09., not the 13.10. of the first move,
                       // which the second replaces.
                       return std::vector{moveOf(g, date(10, 13), "2027-09-01T10:00:00+02:00"),
                                          moveOf(g, date(10, 20), "2027-09-03T10:00:00+02:00")};
                   },
                   date(10, 20), false, 2, "15:00", "", "",
                   "verlegt, ursprünglich So., 05.09.2027"},
        ChangeCase{"MovedWithKickOffAndListedGround",
                   [](const ScheduledGame& g) {
                       GameChange move = moveOf(g, date(11, 10), "2027-09-01T10:00:00+02:00");
                       move.time = "19:30";
                       // A ground from the plan's list brings its address along; the free venue in
                       // the next case has none, and the address of the fixture's ground must not
                       // stay behind.
                       move.ground = kGround;
                       return std::vector{move};
                   },
                   date(11, 10), false, 1, "19:30", kGround, kAddress,
                   "verlegt, ursprünglich So., 05.09.2027"},
        ChangeCase{"MovedToAFreeVenue",
                   [](const ScheduledGame& g) {
                       GameChange move = moveOf(g, date(11, 10), "2027-09-01T10:00:00+02:00");
                       move.venue = "Halle Süd";
                       return std::vector{move};
                   },
                   date(11, 10), false, 1, "15:00", "Halle Süd", "",
                   "verlegt, ursprünglich So., 05.09.2027"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameChangeText, NamesTheDayOfPlayWhenTheFixturesHaveNoDate) {
    ScheduledGame game;
    game.homeNumber = 1;
    game.awayNumber = 2;
    game.movedTo = date(10, 13);
    // Without a fixture date the number of the day steps in; with one, as in the next check, the
    // number is not mentioned.
    EXPECT_EQ(GameChangeText(game, std::nullopt, 3), "verlegt, ursprünglich 3. Spieltag");
    game.note = "Pokal";
    EXPECT_EQ(GameChangeText(game, date(9, 5), 1), "verlegt, ursprünglich So., 05.09.2027 (Pokal)");
    // The game is now neither moved nor cancelled, though its note is still "Pokal".
    game.movedTo.reset();
    EXPECT_EQ(GameChangeText(game, date(9, 5), 1), "") << "the note of a change not in force";
}

// The plan with day 1's first game moved behind the last day and day 2's first game off.
struct ChangedSeason {
    // Initialised before the constructor's body runs, which builds the fixtures from it.
    SeasonPlan plan = changePlan();
    ScheduledGame moved;
    ScheduledGame cancelled;

    ChangedSeason() {
        const LeagueSchedule fixtures = BuildLeagueSchedule(plan, 0, OriginalTables);
        // Copies, as `fixtures` ends with the constructor. They keep the old date, 15:00 and the
        // old venue, so tests can use them as the state before the change.
        moved = firstGame(fixtures, 1);
        cancelled = firstGame(fixtures, 2);
        GameChange move = moveOf(moved, date(11, 10), "2027-10-02T18:00:00+02:00");
        move.time = "19:30";
        // The list is not in order of time here: the move is stamped 02.10., the cancellation
        // 30.09. They concern different games, so neither overrides the other.
        plan.changes = {move, cancelOf(cancelled, "Platz gesperrt", "2027-09-30T08:00:00+02:00")};
    }
};

TEST(ChangedTeamSchedule, AMovedGameIsAtItsNewDate) {
    const ChangedSeason season;
    const LeagueSchedule league = BuildLeagueSchedule(season.plan, 0, OriginalTables);
    const TeamSchedule team = BuildTeamSchedule(league, season.moved.homeNumber);
    std::vector<int> days;
    for (std::size_t i = 0; i < team.days.size(); ++i) {
        days.push_back(team.days[i].day);
        if (i > 0) {
            // Equal dates would pass. Each day needs a date to be dereferenced, the day of the bye
            // included.
            EXPECT_LE(*team.days[i - 1].playDate(), *team.days[i].playDate());
        }
    }
    // Days 2 to 5 are on 12.09., 19.09., 26.09. and 03.10.; day 1 follows them because its game is
    // now on 10.11.
    EXPECT_EQ(days, (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_EQ(team.days.back().date, date(9, 5)) << "the day keeps its fixture date";
    EXPECT_EQ(team.days.back().playDate(), date(11, 10));
}

TEST(ChangedTeamSchedule, WithoutDatesTheDaysKeepTheirOrder) {
    ChangedSeason season;
    // The moved game still has its own date, but the other days have none to compare it with, so
    // the order has to stay 1 to 5.
    season.plan.leagues[0].dates.clear();
    const LeagueSchedule league = BuildLeagueSchedule(season.plan, 0, OriginalTables);
    const TeamSchedule team = BuildTeamSchedule(league, season.moved.homeNumber);
    // An empty schedule would pass the loop below without a single comparison.
    ASSERT_EQ(team.days.size(), 5u);
    for (std::size_t i = 0; i < team.days.size(); ++i)
        EXPECT_EQ(team.days[i].day, int(i) + 1);
}

TEST(ChangedGatheredSchedule, ClubAndGroundListAMovedGameAtItsNewDateAndKeepACancelledOne) {
    const ChangedSeason season;
    for (const GatheredSchedule& gathered :
         {BuildClubSchedule(season.plan, kTables, season.moved.home),
          BuildGroundSchedule(season.plan, kTables, season.moved.venue)}) {
        const std::vector<GatheredDate> dates = GamesByDate(gathered);
        ASSERT_FALSE(dates.empty());
        EXPECT_EQ(dates.back().title, "Mi., 10.11.2027") << gathered.name;
        // Each team plays at most once a day, so the moved game stands alone under its new date.
        ASSERT_EQ(dates.back().games.size(), 1u);
        EXPECT_EQ(dates.back().games.front()->game.home, season.moved.home);
        // The fixture date stays with the game; only the heading it is listed under follows the
        // move.
        EXPECT_EQ(dates.back().games.front()->date, date(9, 5));
        for (const GatheredDate& d : dates)
            EXPECT_NE(d.title, "So., 05.09.2027") << "nothing else was played that day";
    }
    // The cancelled game may belong to another club than the moved one, so its home team's
    // schedule is built separately.
    const GatheredSchedule club = BuildClubSchedule(season.plan, kTables, season.cancelled.home);
    const auto off = std::find_if(club.games.begin(), club.games.end(),
                                  [](const LeagueGame& game) { return game.game.cancelled; });
    ASSERT_NE(off, club.games.end()) << "a cancelled game stays in the list";
    // Day 2 is one week after 05.09.; a cancellation leaves the date of play where it was.
    EXPECT_EQ(off->playDate(), date(9, 12));
}

std::vector<std::string> csvRows(const std::string& csv) {
    // Each row has to end in CRLF: "a\r\nb\r\n" gives a and b, while text behind the last CRLF is
    // left out. Quotes are not looked at, so no field may contain a line break.
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; (end = csv.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        rows.push_back(csv.substr(start, end - start));
    return rows;
}

bool hasRow(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(ChangedFormats, CsvHasTheNewDateAndTheHinweis) {
    const ChangedSeason season;
    const std::vector<std::string> rows =
        csvRows(ScheduleCsv(LeaguesDocument(season.plan, kTables, {0})));
    EXPECT_EQ(rows.front(), "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis");
    // The day of play stays 1 while the date is the new one. The note is in quotes because it
    // contains a comma; the note of the cancelled game below has none and stands bare.
    EXPECT_TRUE(hasRow(rows, "Kreisliga A,1,2027-11-10," + season.moved.home + "," +
                                 season.moved.away + ",19:30," + season.moved.venue +
                                 ",\"verlegt, ursprünglich So., 05.09.2027\""));
    EXPECT_TRUE(hasRow(rows, "Kreisliga A,2,2027-09-12," + season.cancelled.home + "," +
                                 season.cancelled.away + ",15:00," + season.cancelled.venue +
                                 ",abgesetzt (Platz gesperrt)"));
}

// The VEVENT of the game `home` – `away` in `ics`.
std::string eventOf(const std::string& ics, const ScheduledGame& game) {
    // Finds the event by its summary, then goes back to the nearest BEGIN and on to the next END.
    // The game has to be in the calendar, and its summary short enough to stand on one unfolded
    // line.
    const std::size_t summary = ics.find("SUMMARY:" + game.home + " – " + game.away + "\r\n");
    const std::size_t begin = ics.rfind("BEGIN:VEVENT", summary);
    return ics.substr(begin, ics.find("END:VEVENT", summary) - begin);
}

TEST(ChangedFormats, CalendarKeepsTheUidAndCountsTheChanges) {
    const ChangedSeason season;
    // A fixed stamp makes two calendars comparable as text, which the check of the unchanged game
    // below relies on.
    const sys_seconds stamp = sys_days(year(2027) / 10 / 3);
    const std::string ics = ScheduleIcs(LeaguesDocument(season.plan, kTables, {0}), stamp);
    // The identifier is made from plan, league and teams without the date, so a calendar program
    // can recognise the moved game as the entry it already has.
    const std::string uid = "UID:" + GameUid(season.plan.name, kLeague, season.moved.home,
                                             season.moved.away) +
                            "\r\n";
    const std::string moved = eventOf(ics, season.moved);
    EXPECT_NE(moved.find(uid), std::string::npos) << moved;
    EXPECT_NE(moved.find("SEQUENCE:1\r\n"), std::string::npos) << moved;
    // 19:30 on a November Wednesday, after the clocks went back: the zone's rules say CET.
    EXPECT_NE(moved.find("DTSTART;TZID=Europe/Berlin:20271110T193000\r\n"), std::string::npos);
    // The event ends two hours after kick-off: 19:30 gives 21:30.
    EXPECT_NE(moved.find("DTEND;TZID=Europe/Berlin:20271110T213000\r\n"), std::string::npos);
    // Commas and line breaks are escaped in calendar texts. With its date the line has at least 79
    // octets, over the 75 at which the format folds; the piece looked for ends after 67, ahead of
    // the fold.
    EXPECT_NE(moved.find("DESCRIPTION:Kreisliga A\\, 1. Spieltag\\nverlegt\\, ursprünglich So.\\"),
              std::string::npos)
        << moved;
    EXPECT_EQ(moved.find("STATUS:"), std::string::npos);

    const std::string off = eventOf(ics, season.cancelled);
    // The event stays in the calendar, marked as cancelled at its old time, instead of vanishing
    // from it.
    EXPECT_NE(off.find("STATUS:CANCELLED\r\n"), std::string::npos) << off;
    EXPECT_NE(off.find("DTSTART;TZID=Europe/Berlin:20270912T150000\r\n"), std::string::npos);
    // Unchanged games are written as before changes existed.
    const LeagueSchedule fixtures = BuildLeagueSchedule(changePlan(), 0, OriginalTables);
    const std::string unchanged = eventOf(ics, firstGame(fixtures, 3));
    EXPECT_EQ(unchanged, eventOf(ScheduleIcs(LeaguesDocument(changePlan(), kTables, {0}), stamp),
                                 firstGame(fixtures, 3)));
    // A calendar program reads a missing SEQUENCE as 0, that is, as never changed.
    EXPECT_EQ(unchanged.find("SEQUENCE"), std::string::npos);
}

TEST(ChangedFormats, HtmlMarksTheChangedGames) {
    const ChangedSeason season;
    const std::string html = ScheduleHtml(LeaguesDocument(season.plan, kTables, {0}));
    // The league's page keeps the game under its day of play, so the new date needs a row of its
    // own; the team's page below has it in the date cell.
    EXPECT_NE(html.find("<tr class=\"hinweis\"><td colspan=\"5\">Mi., 10.11.2027 · verlegt, "
                        "ursprünglich So., 05.09.2027</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr class=\"geaendert abgesetzt\">"), std::string::npos);
    EXPECT_NE(html.find(">abgesetzt (Platz gesperrt)</td>"), std::string::npos);
    const std::string team = ScheduleHtml(
        TeamDocument(season.plan, kTables, FindTeam(season.plan, season.moved.home)));
    EXPECT_NE(team.find("<td class=\"termin\">Mi., 10.11.2027</td>"), std::string::npos);
    EXPECT_NE(team.find(">verlegt, ursprünglich So., 05.09.2027</td>"), std::string::npos);
}

TEST(ChangeNotice, TheGamesChangedSinceTheDateOldBesideNew) {
    ChangedSeason season;
    // The second game now has two changes, of 30.09. and 05.10., which decides both the notice's
    // rows and the sequence numbers.
    season.plan.changes.push_back(restoreOf(season.cancelled, "2027-10-05T09:00:00+02:00"));
    const ScheduleDocument all = LeaguesDocument(season.plan, kTables, {0});

    // The cancellation of 30.09. is undone on 05.10.: from 01.10. on both games count.
    const ScheduleDocument notice = ChangeNoticeDocument(season.plan, kTables, all, date(10, 1));
    // The checks below dereference the notice.
    ASSERT_TRUE(notice.notice);
    EXPECT_EQ(DocumentTitle(notice), "Spielplanänderungen: Kreisliga A");
    const std::vector<std::string> rows = csvRows(ScheduleCsv(notice));
    // The columns "bisher" hold the fixture in both rows. For the restored game the columns "neu"
    // stay empty, as the fixture is in force again, and "Geändert am" gives the day of its last
    // change.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Staffel,Spieltag,Heim,Gast,Änderung,Datum bisher,Anstoß bisher,Platz "
                        "bisher,Datum neu,Anstoß neu,Platz neu,Hinweis,Geändert am",
                        "Kreisliga A,1," + season.moved.home + "," + season.moved.away +
                            ",verlegt,2027-09-05,15:00," + season.moved.venue +
                            ",2027-11-10,19:30," + season.moved.venue + ",,2027-10-02",
                        "Kreisliga A,2," + season.cancelled.home + "," + season.cancelled.away +
                            ",Verlegung zurückgenommen,2027-09-12,15:00," +
                            season.cancelled.venue + ",,,,,2027-10-05"}));
    EXPECT_EQ(NewSideText(notice.notice->games.front()),
              "Mi., 10.11.2027, 19:30, " + season.moved.venue);
    EXPECT_EQ(FixtureSideText(notice.notice->games.front()),
              "So., 05.09.2027, 15:00, " + season.moved.venue);

    // A calendar gets the changed events alone.
    const std::string ics = ScheduleIcs(notice, sys_days(year(2027) / 10 / 6));
    // The sequence counts all changes of the game, not just those since the notice's date: the
    // cancellation of 30.09. is included though the notice starts on 01.10.
    EXPECT_NE(ics.find("SEQUENCE:2\r\n"), std::string::npos); // the restored game
    EXPECT_NE(ics.find("SEQUENCE:1\r\n"), std::string::npos);
    std::size_t events = 0;
    for (std::size_t at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 2u);

    // Changed on the day itself counts; the day after nothing is left.
    EXPECT_EQ(ChangeNoticeDocument(season.plan, kTables, all, date(10, 5)).notice->games.size(),
              1u);
    // The notice exists even with no games in it, and the page then says so in a sentence.
    const ScheduleDocument none = ChangeNoticeDocument(season.plan, kTables, all, date(10, 6));
    EXPECT_TRUE(none.notice->games.empty());
    EXPECT_NE(ScheduleHtml(none).find("<p>Keine Änderungen seit Mi., 06.10.2027.</p>"),
              std::string::npos);

    // A team's notice holds its own games only.
    const ScheduleDocument team = ChangeNoticeDocument(
        season.plan, kTables,
        TeamDocument(season.plan, kTables, FindTeam(season.plan, season.moved.home)),
        date(9, 1));
    // The notice starts on 01.09., before all three changes, so only the choice of team limits it
    // here; the team may be host or guest.
    for (const ChangedGame& changed : team.notice->games)
        EXPECT_TRUE(changed.game.home == season.moved.home ||
                    changed.game.away == season.moved.home);
}

} // namespace
} // namespace paarung
