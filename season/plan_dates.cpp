/*
 * Checks the text of a date in steps from form to calendar and words the German end of a sentence
 * for the first step that fails; the range of years is a separate question, which a caller asks
 * through IsPlanYear.
 */
#include "season/plan_dates.h"

namespace paarung {
namespace {

constexpr const char* kMonthNames[] = {"Januar",    "Februar", "März",     "April",
                                       "Mai",       "Juni",    "Juli",     "August",
                                       "September", "Oktober", "November", "Dezember"};

} // namespace

std::optional<std::string> IsoDateTextProblem(std::string_view text) {
    const std::optional<PlanDate> fields = IsoDateFields(text);
    if (!fields)
        return "ist kein Datum der Form JJJJ-MM-TT.";
    // Must come before the check of the day: month 13 would read kMonthNames[12], one past the
    // end.
    if (!fields->month().ok())
        return "gibt es nicht: ein Jahr hat die Monate 01 bis 12.";
    if (!fields->ok()) {
        // The month's last day depends on the year, so 2028-02-30 is told that February has 29
        // days.
        const std::chrono::year_month_day_last last{fields->year() / fields->month() /
                                                    std::chrono::last};
        return "gibt es nicht: der " + std::string(kMonthNames[unsigned(fields->month()) - 1]) +
               " " + std::to_string(int(fields->year())) + " hat " +
               std::to_string(unsigned(last.day())) + " Tage.";
    }
    return std::nullopt;
}

bool IsPlanYear(PlanDate date) {
    const int year = int(date.year());
    return year >= kFirstPlanYear && year <= kLastPlanYear;
}

std::string PlanYearProblemText() {
    return "liegt nicht in den Jahren " + std::to_string(kFirstPlanYear) + " bis " +
           std::to_string(kLastPlanYear) + ".";
}

} // namespace paarung
