/*
 * The weekday names start with Sunday because c_encoding() counts from Sunday as 0, so Saturday
 * reads index 6.
 */
#include "publish/german_dates.h"

namespace paarung {

std::string GermanWeekdayText(PlanDate date) {
    static constexpr const char* kNames[] = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    return kNames[std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()];
}

std::string GermanWeekdayDateText(PlanDate date) {
    return GermanWeekdayText(date) + ", " + GermanDateText(date);
}

} // namespace paarung
