/*
 * Turns a calendar rule into the dates of a league's days of play and keeps the rule as JSON text
 * among the league's extra fields. SetLeagueCalendar writes that text, LeagueCalendarOf reads it
 * back strictly, and CalendarDates steps through the days. Copying between leagues depends on
 * whether the source's dates still equal what its rule makes: if so, the rule is applied afresh,
 * otherwise the dates themselves are copied.
 */
#include "season/league_calendar.h"

#include "season/plan_json_syntax.h"
#include "season/quoted.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCalendarField = "calendar";

std::optional<PlanDate> dateOf(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    return DateFromIsoText(value.get<std::string>());
}

// The rule of `league` when its dates are the ones the rule makes: a rule that goes on.
std::optional<LeagueCalendar> ruleOfItsDates(const League& league) {
    const std::optional<LeagueCalendar> rule = LeagueCalendarOf(league);
    if (rule && CalendarDates(*rule, int(league.dates.size())) == league.dates)
        return rule;
    return std::nullopt;
}

std::string datesText(std::size_t count) {
    return count == 1 ? std::string("einen Termin") : std::to_string(count) + " Termine";
}

} // namespace

// Skipped dates do not count towards `count`: from 22.08.2027 with interval 7, 29.08. skipped and
// a count of 3, the result is 22.08., 05.09. and 12.09. An invalid first day or an interval below
// 1 gives no dates.
std::vector<PlanDate> CalendarDates(const LeagueCalendar& calendar, int count) {
    std::vector<PlanDate> dates;
    if (count <= 0 || !calendar.first.ok() || calendar.interval < 1)
        return dates;
    std::chrono::sys_days day{calendar.first};
    const std::chrono::days step{calendar.interval};
    while (int(dates.size()) < count) {
        const PlanDate date{day};
        // The binary search needs `skipped` in ascending order. The list is finite and the step at
        // least one day, so the loop ends.
        if (!std::binary_search(calendar.skipped.begin(), calendar.skipped.end(), date))
            dates.push_back(date);
        day += step;
    }
    return dates;
}

std::optional<LeagueCalendar> LeagueCalendarOf(const League& league) {
    const auto field = std::find_if(league.extra.begin(), league.extra.end(),
                                    [](const ExtraField& f) { return f.name == kCalendarField; });
    if (field == league.extra.end())
        return std::nullopt;
    // Read as the plan was, in time linear in the number of its fields.
    const Json value = ReadPlanSyntax(field->json).document;
    if (!value.is_object() || !value.contains("first"))
        return std::nullopt;
    LeagueCalendar calendar;
    const std::optional<PlanDate> first = dateOf(value["first"]);
    if (!first)
        return std::nullopt;
    calendar.first = *first;
    if (value.contains("interval")) {
        const Json& interval = value["interval"];
        // Compared as long long before it is narrowed to int, so that a huge number is refused and
        // not cut down to a plausible one. A fraction such as 7.5 is refused as well.
        if (!interval.is_number_integer() || interval.get<long long>() < 1 ||
            interval.get<long long>() > kMaxCalendarInterval)
            return std::nullopt;
        calendar.interval = interval.get<int>();
    }
    if (value.contains("skip")) {
        if (!value["skip"].is_array())
            return std::nullopt;
        for (const Json& entry : value["skip"]) {
            const std::optional<PlanDate> date = dateOf(entry);
            // One unreadable entry makes the whole rule unreadable; leaving it out could put a day
            // of play on a date meant to be free.
            if (!date)
                return std::nullopt;
            calendar.skipped.push_back(*date);
        }
    }
    calendar.skipped = NormalisedSkippedDates(std::move(calendar.skipped));
    return calendar;
}

void SetLeagueCalendar(League& league, const std::optional<LeagueCalendar>& calendar) {
    const auto field = std::find_if(league.extra.begin(), league.extra.end(),
                                    [](const ExtraField& f) { return f.name == kCalendarField; });
    if (!calendar) {
        if (field != league.extra.end())
            league.extra.erase(field);
        return;
    }
    Json value = Json::object();
    value["first"] = IsoDateText(calendar->first);
    value["interval"] = calendar->interval;
    if (!calendar->skipped.empty()) {
        Json skipped = Json::array();
        for (const PlanDate date : NormalisedSkippedDates(calendar->skipped))
            skipped.push_back(IsoDateText(date));
        value["skip"] = skipped;
    }
    // An earlier rule is overwritten in its place, so the order of the extra fields stays.
    if (field != league.extra.end())
        field->json = value.dump();
    else
        league.extra.push_back({kCalendarField, value.dump()});
}

void ApplyCalendar(League& league, const std::optional<LeagueCalendar>& calendar) {
    SetLeagueCalendar(league, calendar);
    // Replaces the dates edited by hand too.
    league.dates =
        calendar ? CalendarDates(*calendar, LeagueSeasonDays(league)) : std::vector<PlanDate>{};
}

std::optional<std::string> CalendarCopyRefusal(const League& league, const League& from) {
    if (from.dates.empty())
        return "Die Staffel " + InQuotes(from.name) + " hat keine Termine.";
    const std::size_t needed = std::size_t(LeagueSeasonDays(league));
    // Too few dates are no obstacle when the rule can go on from them: 14 dates that match their
    // rule serve a league that needs 18.
    if (from.dates.size() >= needed || ruleOfItsDates(from))
        return std::nullopt;
    return "Die Staffel " + InQuotes(from.name) + " hat nur " + datesText(from.dates.size()) +
           "; " + InQuotes(league.name) + " braucht " + datesText(needed) + ", einen je Spieltag.";
}

void CopyCalendar(League& league, const League& from) {
    if (const std::optional<LeagueCalendar> rule = ruleOfItsDates(from)) {
        ApplyCalendar(league, rule);
        return;
    }
    // The dates here differ from the rule or have none. When `from` has no readable rule, this
    // also removes the one `league` had.
    SetLeagueCalendar(league, LeagueCalendarOf(from));
    const std::size_t needed = std::min(from.dates.size(), std::size_t(LeagueSeasonDays(league)));
    league.dates.assign(from.dates.begin(), from.dates.begin() + std::ptrdiff_t(needed));
}

std::vector<PlanDate> NormalisedSkippedDates(std::vector<PlanDate> dates) {
    // std::unique removes only equal neighbours, so the sort must come first.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

} // namespace paarung
