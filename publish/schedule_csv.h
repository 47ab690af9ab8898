#pragma once

// The schedule as CSV (RFC 4180: UTF-8, comma, CR LF, quotes where needed), one row per
// game under the header Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz. Datum is the ISO date
// ("2027-08-22", which spreadsheets read as a date) or empty; Anstoß the kick-off "HH:MM" and
// Platz the ground where the plan gives them, else empty; a bye is a row with "spielfrei" as
// Gast and neither. Leagues first, then the teams' own rows, then a club's or a ground's
// games in their order (by date, then kick-off).

#include "publish/schedule_document.h"

#include <string>

namespace paarung {

std::string ScheduleCsv(const ScheduleDocument& document);

} // namespace paarung
