#pragma once

// The change notice for the clubs: the games of a publication whose last change was made on
// or after a date, each with its place in the fixtures (date, kick-off, ground) beside what
// holds now: the new date, kick-off and ground, "abgesetzt", or "Verlegung zurückgenommen".
// Every format shows it (schedule_document.h: ScheduleDocument::notice); a calendar gets the
// changed events themselves.
//
// Qt-free.

#include "publish/schedule.h"

#include <optional>
#include <string>
#include <vector>

namespace paarung {

struct ScheduleDocument;

struct ChangedGame {
    std::string league;
    int day = 0;
    std::optional<PlanDate> date; // the day's date in the fixtures
    ScheduledGame fixture;        // kick-off and venue as the fixtures have them
    ScheduledGame game;           // as the changes leave it
    std::optional<PlanDate> changedOn; // the Berlin date of the last change
};

struct ChangeNotice {
    std::string scope; // what the publication was: a league, a team, a club, a ground, the plan
    PlanDate since;
    std::vector<ChangedGame> games; // in the publication's order, each game once
};

// The notice of the games in `document` (built from `plan` on `tables`) changed on or after
// `since`. A change without a readable `made` counts as not recent.
ChangeNotice BuildChangeNotice(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                               const ScheduleDocument& document, PlanDate since);

// What became of the game: "verlegt", "abgesetzt" or "Verlegung zurückgenommen".
std::string ChangeKindText(const ScheduledGame& game);

// "Änderungen seit Fr., 01.10.2027".
std::string ChangesSinceText(PlanDate since);
// "Keine Änderungen seit Fr., 01.10.2027.": the line of a notice without games.
std::string NoChangesText(PlanDate since);

// A date with its kick-off, "So., 05.09.2027, 15:00", or the day of play without a date.
std::string WhenText(const std::optional<PlanDate>& date, const std::string& time, int day);

// The fixture side and the new side of a changed game as a notice prints them: "So.,
// 05.09.2027, 15:00, Sportpark Nord" and "Mi., 13.10.2027, 19:30, Am Wäldchen", or
// "abgesetzt" / "Verlegung zurückgenommen"; the note follows in parentheses.
std::string FixtureSideText(const ChangedGame& changed);
std::string NewSideText(const ChangedGame& changed);

} // namespace paarung
