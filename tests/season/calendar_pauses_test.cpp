/*
 * Checks which gaps between game dates are reported as pauses and in what German wording, and how
 * the usual distance between the dates of a league is found. The table cases pass their dates and
 * a rhythm in days to CalendarPauses and compare the texts of the pauses in order.
 */
#include "season/calendar_pauses.h"

#include "season/league_calendar.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using namespace std::chrono;

PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{year(y), month(m), day(d)};
}

// `count` dates from `first`, `interval` days apart.
std::vector<PlanDate> every(PlanDate first, int interval, int count) {
    return CalendarDates({first, interval, {}}, count);
}

// Takes the first list by value, so it can be extended and returned without changing the caller's.
std::vector<PlanDate> joined(std::vector<PlanDate> dates, const std::vector<PlanDate>& more) {
    dates.insert(dates.end(), more.begin(), more.end());
    return dates;
}

struct PauseCase {
    const char* name;
    std::vector<PlanDate> dates;
    int rhythm;
    std::vector<std::string> texts;
};

class CalendarPausesTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(CalendarPausesTest, NamesTheDatesOfTheRhythmWithoutAGame) {
    std::vector<std::string> texts;
    for (const CalendarPause& pause : CalendarPauses(GetParam().dates, GetParam().rhythm))
        texts.push_back(PauseText(pause));
    EXPECT_EQ(texts, GetParam().texts);
}

// A pause runs from one rhythm after the last game to one rhythm before the next: with 7 days
// between 17.10. and 07.11. it is 24.10. to 31.10. A single free date is worded with "am" instead
// of "vom ... bis". With a rhythm of 7, a gap of 10 days is no pause but one of 13 is; with a
// rhythm of 1, a gap of 3 days is none but one of 9 is. The pause across the turn of the year is
// called "Winterpause".
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarPausesTest,
    ::testing::Values(
        PauseCase{"Weekly", every(date(2027, 8, 22), 7, 6), 7, {}},
        PauseCase{"OneSundayFree",
                  {date(2027, 9, 26), date(2027, 10, 10)},
                  7,
                  {"Spielfrei am 03.10.2027"}},
        PauseCase{"TwoSundaysFree",
                  {date(2027, 10, 17), date(2027, 11, 7)},
                  7,
                  {"Spielfrei vom 24.10.2027 bis 31.10.2027"}},
        PauseCase{"OverTheTurnOfTheYear",
                  joined(every(date(2027, 11, 21), 7, 3), every(date(2028, 2, 27), 7, 2)),
                  7,
                  {"Winterpause vom 12.12.2027 bis 20.02.2028"}},
        PauseCase{"SaturdayInsteadOfSunday",
                  {date(2027, 9, 26), date(2027, 10, 2), date(2027, 10, 10)},
                  7,
                  {}},
        PauseCase{"ABitMoreThanOneWeekIsNoPause", {date(2027, 9, 26), date(2027, 10, 6)}, 7, {}},
        PauseCase{"AlmostTwoWeeksIsOne",
                  {date(2027, 9, 26), date(2027, 10, 9)},
                  7,
                  {"Spielfrei am 03.10.2027"}},
        PauseCase{"EveryTwoWeeksIsTheRhythm", every(date(2027, 8, 22), 14, 4), 14, {}},
        PauseCase{"EveryTwoWeeksWithOneLeftOut",
                  {date(2027, 8, 22), date(2027, 9, 19)},
                  14,
                  {"Spielfrei am 05.09.2027"}},
        PauseCase{"DailyWithAFreeWeekendIsNoPause",
                  {date(2027, 7, 1), date(2027, 7, 2), date(2027, 7, 5)},
                  1,
                  {}},
        PauseCase{"DailyWithMoreThanAWeekFree",
                  {date(2027, 7, 1), date(2027, 7, 10)},
                  1,
                  {"Spielfrei vom 02.07.2027 bis 09.07.2027"}},
        PauseCase{"NoDates", {}, 7, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeagueRhythm, IsTheRulesIntervalElseTheMostFrequentDistance) {
    League league;
    // Without dates or a calendar the rhythm falls back to a week.
    EXPECT_EQ(LeagueRhythm(league), 7);
    // The dates 21.8., 4.9., 18.9. and 25.9. lie 14, 14 and 7 days apart, so 14 wins.
    league.dates = joined(every(date(2027, 8, 21), 14, 3), {date(2027, 9, 25)});
    EXPECT_EQ(LeagueRhythm(league), 14);
    // Adds a second distance of 7 days, which makes it two against two.
    league.dates.push_back(date(2027, 10, 2));
    EXPECT_EQ(LeagueRhythm(league), 7); // as frequent as 14: the shorter one
    // Once a calendar is applied its interval of 3 days decides, not a count of distances.
    ApplyCalendar(league, LeagueCalendar{date(2027, 8, 21), 3, {}});
    EXPECT_EQ(LeagueRhythm(league), 3);
}

} // namespace
} // namespace paarung
