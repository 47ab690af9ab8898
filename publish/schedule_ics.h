#pragma once

// The schedule as an iCalendar file (RFC 5545) for phones and calendar programs: one event
// per game, none for a bye.
//
// - UID: derived from the plan's name, the league and the two teams in their home and away
//   slots, which name one game of a season (a double round robin meets twice, with the
//   slots swapped). Date, kick-off and ground are not part of it: exporting again after any
//   of them changed, or after the numbers were assigned anew, gives the same game the same
//   UID, and a calendar that imports the file again updates the event instead of adding a
//   second one. The same game has the same UID in a league's, a team's, a club's and a
//   ground's calendar.
// - Without a kick-off time the event lasts the whole day (DTSTART;VALUE=DATE). With one
//   it starts at that time in Europe/Berlin (TZID with its VTIMEZONE, so that a phone in
//   another zone shows the right hour) and lasts two hours.
// - SUMMARY "Heim – Gast", LOCATION the ground (with its address where the plan lists one),
//   DESCRIPTION league and day of play.
// - The season's changes: a moved game is at its new date, kick-off and ground under the same
//   UID, with SEQUENCE the number of changes of the game (so that a calendar replaces the
//   event it holds) and the change text ("verlegt, ursprünglich So., 05.09.2027") in the
//   DESCRIPTION; a cancelled game is still written, at its old date, with STATUS:CANCELLED,
//   so that a calendar drops it. A game put back has its fixture date and its SEQUENCE.
//   An unchanged game has no SEQUENCE (0 by the RFC), as before changes existed.
// Games need dates: a document whose schedules have none gives no events.
// A change notice gives the events of its changed games alone, as above.

#include "publish/schedule_document.h"

#include <chrono>
#include <string>

namespace paarung {

// `stamp` is written as every event's DTSTAMP: the moment of the export, in UTC.
std::string ScheduleIcs(const ScheduleDocument& document, std::chrono::sys_seconds stamp);

// The UID of the game `home` against `away` of `league` in the season `season`.
std::string GameUid(const std::string& season, const std::string& league, const std::string& home,
                    const std::string& away);

} // namespace paarung
