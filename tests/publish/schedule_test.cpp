// The schedules against the pairing table and the numbering: every published format shows
// what these give.

#include "pairing/original_tables.h"
#include "pairing/team_classes.h"
#include "patterns/season_schedule.h"
#include "publish/german_dates.h"
#include "publish/schedule.h"

#include <gtest/gtest.h>

#include <map>

namespace paarung {
namespace {

// Builds small one-league plans, turns them into league and team schedules, and compares these
// with the pairing table. The parameterized test reads the same table a second way, through
// NumberSchedule, and expects both readings to agree for several league sizes, schemes and byes.
// The other tests fix exact results for dates, kick-off, ground, missing numbers and one team's
// season. A team's name follows its position in the plan and not its number, so a mix-up of the
// two shows up as a wrong name.
PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// A plan of one league whose team i (0-based) holds numbers[i]; 0 leaves it without one.
SeasonPlan planOf(std::vector<int> numbers, Scheme scheme, std::optional<int> bye = {}) {
    League league;
    league.name = "Kreisliga A";
    league.scheme = scheme;
    league.bye = bye;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        league.teams.push_back(
            {"Mannschaft " + std::to_string(i + 1), numbers[i], {}, {}, {}, {}, {}});
    return {"Kreis Nord 2027/28", {league}, {}, {}, {}, {}, {}};
}

// One league for the parameterized test. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits. An empty bye leaves the choice to LeagueBye.
struct NumberingCase {
    const char* name;
    std::vector<int> numbers;
    Scheme scheme;
    std::optional<int> bye;
};

class ScheduleNumberingTest : public ::testing::TestWithParam<NumberingCase> {};

// Each team's games, day by day, are what the table gives its number: checked against
// NumberSchedule, which reads the table per number.
TEST_P(ScheduleNumberingTest, EveryTeamPlaysWhatTheTableGivesItsNumber) {
    const NumberingCase& c = GetParam();
    const SeasonPlan plan = planOf(c.numbers, c.scheme, c.bye);
    const League& league = plan.leagues.front();
    const LeagueSchedule schedule = BuildLeagueSchedule(plan, 0, OriginalTables);
    // Takes class, scheme and bye from the same league as the schedule; with other values the two
    // would describe different seasons.
    const NumberSchedule numbers(OriginalTables, LeagueClass(league), c.scheme, LeagueBye(league));
    ASSERT_TRUE(schedule.complete());
    ASSERT_EQ(int(schedule.days.size()), numbers.seasonDays());
    // Leads from a number back to its team. The lookups below use at(), so a number that no team
    // holds throws instead of passing as an empty name.
    std::map<int, std::string> nameOf;
    for (const PlanTeam& team : league.teams)
        nameOf[team.number] = team.name;

    for (const ScheduledDay& day : schedule.days) {
        // Counts how often each team turns up on this day. A team with a bye is counted through
        // home. With five teams, two games and the bye give five entries of one each.
        std::map<std::string, int> appearances;
        for (std::size_t g = 0; g < day.games.size(); ++g) {
            const ScheduledGame& game = day.games[g];
            ++appearances[game.home];
            EXPECT_EQ(game.home, nameOf.at(game.homeNumber));
            // A bye has no opponent to look up, so the checks on the away side are skipped.
            if (game.isBye()) {
                EXPECT_EQ(g + 1, day.games.size()) << "the bye comes last";
                EXPECT_EQ(numbers.venue(game.homeNumber, day.day), Venue::Bye);
                continue;
            }
            ++appearances[game.away];
            EXPECT_EQ(game.away, nameOf.at(game.awayNumber));
            EXPECT_EQ(numbers.venue(game.homeNumber, day.day), Venue::Home) << day.day;
            EXPECT_EQ(numbers.opponent(game.homeNumber, day.day), game.awayNumber);
        }
        // The size shows that no team is missing, the counts below that none turns up twice; it
        // takes both to prove that each team appears exactly once.
        EXPECT_EQ(appearances.size(), league.teams.size()) << "day " << day.day;
        for (const auto& [team, count] : appearances)
            EXPECT_EQ(count, 1) << team << " on day " << day.day;
        // The class's days cover one half of the season: for four teams that is three, so day 4 is
        // the first of the second half.
        EXPECT_EQ(day.secondHalf, day.day > teamClass(LeagueClass(league)).days);
    }
}

// Where a bye is given, it is the number the teams leave free: 5, 1, 3, 4 and 6 leave 2, and the
// fifteen teams leave 15. The three teams give none, and 4 is the number left over.
INSTANTIATE_TEST_SUITE_P(
    Leagues, ScheduleNumberingTest,
    ::testing::Values(
        NumberingCase{"FourTeamsOnce", {1, 3, 2, 4}, Scheme::Single, {}},
        NumberingCase{"ThreeTeamsMirroredByeFour", {3, 1, 2}, Scheme::Mirrored, {}},
        NumberingCase{"FiveTeamsReversedByeTwo", {5, 1, 3, 4, 6}, Scheme::Reversed, 2},
        NumberingCase{"EightTeamsEnglish", {8, 7, 6, 5, 4, 3, 2, 1}, Scheme::English, {}},
        NumberingCase{"FifteenTeamsMirrored",
                      {2, 4, 6, 8, 10, 12, 14, 16, 1, 3, 5, 7, 9, 11, 13},
                      Scheme::Mirrored,
                      15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeagueSchedule, ListsTheDayInTheTablesPairingOrderWithDatesAndTheSwappedSecondHalf) {
    // The built-in table for four teams plays "1-3 4-2" on its first day.
    SeasonPlan plan = planOf({1, 3, 2, 4}, Scheme::Mirrored);
    League& league = plan.leagues.front();
    // Six weekly dates, one for each day of a mirrored season of four teams. Adding to sys_days
    // carries over the end of the month: the fourth date is 22 August plus 21 days, 12 September.
    for (int d = 0; d < 6; ++d)
        league.dates.push_back(
            PlanDate(std::chrono::sys_days(date(2027, 8, 22)) + std::chrono::days(7 * d)));
    const LeagueSchedule schedule = BuildLeagueSchedule(plan, 0, OriginalTables);
    ASSERT_EQ(schedule.days.size(), 6u);
    const ScheduledDay& first = schedule.days[0];
    EXPECT_EQ(first.date, date(2027, 8, 22));
    ASSERT_EQ(first.games.size(), 2u);
    // Teams 1 to 4 hold the numbers 1, 3, 2 and 4, so the pairing 1-3 is Mannschaft 1 against
    // Mannschaft 2, and 4-2 is Mannschaft 4 against Mannschaft 3.
    EXPECT_EQ(first.games[0].home, "Mannschaft 1");
    EXPECT_EQ(first.games[0].away, "Mannschaft 2");
    EXPECT_EQ(first.games[1].home, "Mannschaft 4");
    EXPECT_EQ(first.games[1].away, "Mannschaft 3");
    // Index 3 is day 4, which repeats day 1 with the sides swapped: 1-3 becomes 3-1.
    const ScheduledDay& fourth = schedule.days[3];
    EXPECT_TRUE(fourth.secondHalf);
    EXPECT_EQ(fourth.date, date(2027, 9, 12));
    EXPECT_EQ(fourth.games[0].home, "Mannschaft 2");
    EXPECT_EQ(fourth.games[0].away, "Mannschaft 1");
    EXPECT_EQ(schedule.season, "Kreis Nord 2027/28");
    EXPECT_EQ(schedule.league, "Kreisliga A");
}

TEST(LeagueSchedule, KickOffAndGroundAreTheHomeTeamsOrElseTheLeagues) {
    SeasonPlan plan = planOf({1, 3, 2, 4}, Scheme::Mirrored);
    League& league = plan.leagues.front();
    league.time = "15:00";
    league.venue = "Kreissportplatz";
    league.teams[0].time = "13:15";
    league.teams[0].venue = "Sportplatz Nord";
    league.teams[2].venue = "Halle West"; // a ground without a time of its own
    const LeagueSchedule schedule = BuildLeagueSchedule(plan, 0, OriginalTables);
    int checked = 0;
    for (const ScheduledDay& day : schedule.days)
        for (const ScheduledGame& game : day.games) {
            // Finds the host by its name, which is unique within the plan.
            const PlanTeam& host = league.teams[std::size_t(
                std::find_if(league.teams.begin(), league.teams.end(),
                             [&](const PlanTeam& t) { return t.name == game.home; }) -
                league.teams.begin())];
            // Time and ground fall back separately: Mannschaft 3 plays at Halle West, but at the
            // league's 15:00.
            EXPECT_EQ(game.time, host.time.empty() ? "15:00" : host.time) << game.home;
            EXPECT_EQ(game.venue, host.venue.empty() ? "Kreissportplatz" : host.venue);
            ++checked;
        }
    // Six days of two games each. The count keeps the test from passing on an empty schedule.
    EXPECT_EQ(checked, 12);
}

TEST(LeagueSchedule, ANumberWithoutTeamIsAPlaceholderAndTheLeagueIsIncomplete) {
    // The second team has no number, so nobody holds 3. The unassigned list names that number, not
    // the team, and the first pairing, 1-3, shows the placeholder as its away side.
    const SeasonPlan plan = planOf({1, 0, 2, 4}, Scheme::Single);
    const LeagueSchedule schedule = BuildLeagueSchedule(plan, 0, OriginalTables);
    EXPECT_FALSE(schedule.complete());
    EXPECT_EQ(schedule.unassigned, std::vector<int>{3});
    EXPECT_EQ(schedule.days[0].games[0].away, "Nr. 3");
}

TEST(MissingNumbersText, NamesTheLeagueOrTheTeamsWithoutANumber) {
    // Three outcomes: nothing missing gives an empty text, all missing names only the league, and
    // some missing lists those teams, with "und" before the last.
    EXPECT_EQ(MissingNumbersText(planOf({1, 3, 2, 4}, Scheme::Single).leagues[0]), "");
    EXPECT_EQ(MissingNumbersText(planOf({0, 0, 0}, Scheme::Single).leagues[0]),
              "Die Staffel \"Kreisliga A\" hat noch keine Schlüsselzahlen.");
    EXPECT_EQ(MissingNumbersText(planOf({0, 3, 0, 0}, Scheme::Single).leagues[0]),
              "In der Staffel \"Kreisliga A\" fehlt noch die Schlüsselzahl von "
              "\"Mannschaft 1\", \"Mannschaft 3\" und \"Mannschaft 4\".");
}

TEST(TeamSchedule, EveryDayOfTheSeasonWithSideOpponentAndBye) {
    const SeasonPlan plan = planOf({3, 1, 2}, Scheme::Mirrored); // bye 4
    const LeagueSchedule league = BuildLeagueSchedule(plan, 0, OriginalTables);
    // The 3 is the number in the table, not a position: the first team holds it.
    const TeamSchedule team = BuildTeamSchedule(league, 3);
    EXPECT_EQ(team.team, "Mannschaft 1");
    EXPECT_EQ(team.league, "Kreisliga A");
    ASSERT_EQ(team.days.size(), 6u);
    std::map<std::string, int> home, away;
    int byes = 0;
    for (std::size_t i = 0; i < team.days.size(); ++i) {
        const TeamDay& day = team.days[i];
        EXPECT_EQ(day.day, int(i) + 1);
        if (day.side == Side::Bye) {
            ++byes;
            EXPECT_EQ(day.opponent(), "");
            continue;
        }
        EXPECT_NE(day.opponent(), "Mannschaft 1");
        // The conditional yields one of the two maps itself, not a copy, so the increment lands in
        // home or away.
        ++(day.side == Side::Home ? home : away)[day.opponent()];
    }
    // Three teams have one bye in each half, so two in six days. The other four days bring each
    // opponent once at home and once away.
    EXPECT_EQ(byes, 2);
    const std::map<std::string, int> once{{"Mannschaft 2", 1}, {"Mannschaft 3", 1}};
    EXPECT_EQ(home, once);
    EXPECT_EQ(away, once);
}

TEST(GermanWeekdayDateText, WritesTheWeekdayAbbreviationAndTheDate) {
    // The first six dates run from Sunday to Friday and 1 January 2028 adds Saturday, so each
    // weekday abbreviation occurs. The last two also cover a leap day and the leading zeros of day
    // and month.
    const std::pair<PlanDate, const char*> cases[] = {
        {date(2027, 8, 22), "So., 22.08.2027"}, {date(2027, 8, 23), "Mo., 23.08.2027"},
        {date(2027, 8, 24), "Di., 24.08.2027"}, {date(2027, 8, 25), "Mi., 25.08.2027"},
        {date(2027, 8, 26), "Do., 26.08.2027"}, {date(2027, 8, 27), "Fr., 27.08.2027"},
        {date(2028, 2, 29), "Di., 29.02.2028"}, {date(2028, 1, 1), "Sa., 01.01.2028"},
    };
    for (const auto& [day, text] : cases)
        EXPECT_EQ(GermanWeekdayDateText(day), text);
}

} // namespace
} // namespace paarung
