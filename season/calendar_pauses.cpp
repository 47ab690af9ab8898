/*
 * Finds the stretches without games in a league's dates and words them in German. LeaguePauses
 * takes the rhythm from LeagueRhythm and hands it with the dates to CalendarPauses, whose results
 * PauseText turns into text one at a time. Nothing is kept between calls.
 */
#include "season/calendar_pauses.h"

#include "season/league_calendar.h"

#include <map>

namespace paarung {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr int kWeek = 7;

int daysBetween(PlanDate from, PlanDate to) {
    return int((sys_days(to) - sys_days(from)).count());
}

} // namespace

int LeagueRhythm(const League& league) {
    if (const std::optional<LeagueCalendar> rule = LeagueCalendarOf(league))
        return rule->interval;
    // Without a calendar rule the dates decide. Repeated or descending dates give no positive gap
    // and are not counted; with fewer than two dates the week below stands.
    std::map<int, int> frequency;
    for (std::size_t i = 1; i < league.dates.size(); ++i)
        if (const int gap = daysBetween(league.dates[i - 1], league.dates[i]); gap > 0)
            ++frequency[gap];
    int rhythm = kWeek;
    int most = 0;
    // Ascending distances: a tie keeps the shorter one.
    for (const auto& [gap, count] : frequency)
        if (count > most) {
            rhythm = gap;
            most = count;
        }
    return rhythm;
}

std::vector<CalendarPause> CalendarPauses(const std::vector<PlanDate>& dates, int rhythm) {
    std::vector<CalendarPause> pauses;
    if (rhythm < 1)
        return pauses;
    for (std::size_t i = 1; i < dates.size(); ++i) {
        // With a rhythm of 7, a gap of 10 gives 27 / 14 = 1 step and no pause; a gap of 11 gives
        // 29 / 14 = 2 steps, so one date is free.
        const int gap = daysBetween(dates[i - 1], dates[i]);
        // Steps of the rhythm from one date to the next, to the nearest whole step.
        const int steps = (2 * gap + rhythm) / (2 * rhythm);
        if (gap <= kWeek || steps < 2)
            continue;
        const sys_days before{dates[i - 1]};
        // The day before the next game decides on winter: a next game on 1 January leaves the
        // pause within the old year.
        const PlanDate lastFree{sys_days(dates[i]) - days(1)};
        pauses.push_back({PlanDate{before + days(rhythm)},
                          PlanDate{before + days(rhythm * (steps - 1))},
                          lastFree.year() > dates[i - 1].year()});
    }
    return pauses;
}

std::vector<CalendarPause> LeaguePauses(const League& league) {
    return CalendarPauses(league.dates, LeagueRhythm(league));
}

std::string PauseText(const CalendarPause& pause) {
    const std::string name = pause.winter ? "Winterpause" : "Spielfrei";
    if (pause.first == pause.last)
        return name + " am " + GermanDateText(pause.first);
    return name + " vom " + GermanDateText(pause.first) + " bis " + GermanDateText(pause.last);
}

} // namespace paarung
