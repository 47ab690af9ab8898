#pragma once

// The words that every shown schedule uses (HTML, PDF, iCalendar, the planner's schedule
// and pattern views), so that they read the same everywhere.

#include "publish/schedule.h"

#include <string>

namespace paarung {

// "3. Spieltag".
std::string DayTitle(int day);
// "So., 22.08.2027", or "" without a date.
std::string DayDateText(const std::optional<PlanDate>& date);
// "Hinrunde" or "Rückrunde".
std::string HalfTitle(bool secondHalf);
// Whether the season has two halves, each of which gets its heading.
bool HasHalves(Scheme scheme);
// "Einfache Runde", "Hin- und Rückrunde".
std::string SchemeText(Scheme scheme);
// "Einfache Runde", "Hin- und Rückrunde, gespiegelt": with the kind of second half.
std::string SchemeFullText(Scheme scheme);
// "Heim", "Auswärts" or "" (a bye).
std::string SideText(Side side);
// The remark under a changed game in a league's schedule, whose day shows the fixture date:
// for a moved game its new date first, "Mi., 13.10.2027 · verlegt, ursprünglich So.,
// 05.09.2027"; else GameChangeText ("abgesetzt", or "" for an unchanged game).
std::string LeagueGameChangeText(const ScheduledDay& day, const ScheduledGame& game);

} // namespace paarung
