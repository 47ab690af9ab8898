#include "season/plan_dates.h"

namespace paarung {
namespace {

constexpr const char* kMonthNames[] = {"Januar",    "Februar", "März",     "April",
                                       "Mai",       "Juni",    "Juli",     "August",
                                       "September", "Oktober", "November", "Dezember"};

int numberAt(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool hasIsoForm(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

std::string IsoDateTextProblem(std::string_view text) {
    if (!hasIsoForm(text))
        return "ist kein Datum der Form JJJJ-MM-TT.";
    const int year = numberAt(text, 0, 4);
    const int month = numberAt(text, 5, 2);
    const int day = numberAt(text, 8, 2);
    if (month < 1 || month > 12)
        return "gibt es nicht: ein Jahr hat die Monate 01 bis 12.";
    const std::chrono::year_month_day_last last{
        std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::last};
    const int days = int(unsigned(last.day()));
    if (day < 1 || day > days)
        return "gibt es nicht: der " + std::string(kMonthNames[month - 1]) + " " +
               std::to_string(year) + " hat " + std::to_string(days) + " Tage.";
    return {};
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
