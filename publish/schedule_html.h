#pragma once

// The schedule as one self-contained HTML5 page: no scripts, no files or fonts from
// elsewhere, German, readable on a phone (the games fold into two lines on a narrow
// screen) and printable (A4, a league per sheet, no day split across sheets). Names are
// escaped and wrap where they are too long for their column.
//
// A league shows day by day its games ("Heim – Gast", with kick-off and ground where the
// plan has them) and its bye; a team shows its own days: date, kick-off, home or away,
// opponent and ground; a club or a ground shows date by date its games with kick-off and
// league (and, for a club, the ground).
//
// A changed game gets a line below it: in a league, under its day, a moved game's new date
// and "verlegt, ursprünglich …"; in a team's, club's or ground's list, where it stands at its
// new date, the change text alone. A cancelled game stays in place, struck through, with
// "abgesetzt".

#include "publish/schedule_document.h"

#include <string>

namespace paarung {

std::string ScheduleHtml(const ScheduleDocument& document);

} // namespace paarung
