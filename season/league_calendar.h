#pragma once

// A league's calendar rule: the first day of play, the days between two days of play, and
// the dates on which the league does not play (holidays, a town festival). The rule gives the
// league's `dates`; the dates may still be edited one by one afterwards.
//
// A plan keeps the rule in the league's field "calendar" (season/FORMAT.md), which programs
// that do not know it keep and write back unchanged.

#include "season/season_plan.h"

#include <optional>
#include <string>
#include <vector>

namespace paarung {

inline constexpr int kDefaultCalendarInterval = 7;
inline constexpr int kMaxCalendarInterval = 366;

struct LeagueCalendar {
    PlanDate first;
    int interval = kDefaultCalendarInterval; // days, 1..kMaxCalendarInterval
    std::vector<PlanDate> skipped;           // ascending, no date twice

    bool operator==(const LeagueCalendar&) const = default;
};

// The first `count` dates of the rule: `first`, then every `interval` days, passing over
// every skipped date (a day of play that would fall on one moves on by the interval).
std::vector<PlanDate> CalendarDates(const LeagueCalendar& calendar, int count);

// The rule stored in `league`, or nothing when it has none or its field cannot be read as a
// rule (then the field stays as it is).
std::optional<LeagueCalendar> LeagueCalendarOf(const League& league);

// Stores `calendar` in `league` (replacing any earlier rule), or removes the rule.
void SetLeagueCalendar(League& league, const std::optional<LeagueCalendar>& calendar);

// Gives `league` the rule and the dates it makes for the league's days of play; without a
// rule the league has no dates at all.
void ApplyCalendar(League& league, const std::optional<LeagueCalendar>& calendar);

// Why `league` cannot take the calendar of `from` ("Kalender übernehmen von …"), nothing when
// it can: `from` has no dates, or fewer than the league's days of play and no rule that
// makes more.
std::optional<std::string> CalendarCopyRefusal(const League& league, const League& from);

// Gives `league` the calendar of `from`, whose refusal is nothing: when `from`'s dates are
// those of its rule, the rule, which makes as many dates as the league has days of play;
// else `from`'s first dates, one per day of play, and its rule, if any, for later changes.
void CopyCalendar(League& league, const League& from);

// Sorted, without repeats: what a rule keeps as its skipped dates.
std::vector<PlanDate> NormalisedSkippedDates(std::vector<PlanDate> dates);

} // namespace paarung
