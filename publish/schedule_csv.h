#pragma once

// The schedule as CSV (RFC 4180: UTF-8, comma, CR LF, quotes where needed), one row per
// game under the header Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis. Datum is the ISO
// date ("2027-08-22", which spreadsheets read as a date) or empty; Anstoß the kick-off "HH:MM"
// and Platz the ground where the plan gives them, else empty; a bye is a row with "spielfrei"
// as Gast and neither. A moved game has its new date, kick-off and ground, and Hinweis says
// "verlegt, ursprünglich So., 05.09.2027"; a cancelled one keeps its date with "abgesetzt"
// (GameChangeText); Hinweis is empty for every other row. Hinweis came last so that readers
// of the older seven columns keep working.
// A change notice has its own columns: Staffel,Spieltag,Heim,Gast,Änderung ("verlegt",
// "abgesetzt", "Verlegung zurückgenommen"),Datum bisher,Anstoß bisher,Platz bisher,Datum neu,
// Anstoß neu,Platz neu,Hinweis (the change's note),Geändert am (ISO date). Leagues first, then the teams' own rows, then a club's or a ground's
// games in their order (by date, then kick-off).

#include "publish/schedule_document.h"

#include <string>

namespace paarung {

std::string ScheduleCsv(const ScheduleDocument& document);

} // namespace paarung
