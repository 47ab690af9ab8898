#pragma once

// What one published file holds: the schedules of some leagues, of some teams, or the games
// of a club or a ground, of one plan. Every writer (CSV, HTML, iCalendar, and the PDF renderer of publish/print/) takes
// one document, so that the companion and the planner choose the content once and each
// format shows the same.

#include "publish/change_notice.h"
#include "publish/gathered_schedule.h"
#include "publish/schedule.h"

#include <string>
#include <vector>

namespace paarung {

struct ScheduleDocument {
    std::string planName;                // the plan's name, for titles, footers and calendar names
    std::vector<LeagueSchedule> leagues; // each shown as the league's whole schedule
    std::vector<TeamSchedule> teams;     // each shown as the team's own list
    std::vector<GatheredSchedule> gathered; // a club's or a ground's games, by date
    // A change notice instead of schedules: the changed games, old beside new.
    std::optional<ChangeNotice> notice;
};

} // namespace paarung

namespace paarung {

// The schedules of the leagues `leagues` (indices into plan.leagues) of a loaded plan,
// with `tables` the league's pairing tables (LoadedPlan::tables).
ScheduleDocument LeaguesDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                 const std::vector<std::size_t>& leagues);
// The schedule of the team at `team` alone.
ScheduleDocument TeamDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                              TeamPlace team);
// The games of the club `club` (a team's `club`), or the home games on the ground `ground`.
ScheduleDocument ClubDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                              const std::string& club);
ScheduleDocument GroundDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                const std::string& ground);

// The change notice of the games of `document` changed on or after `since`.
ScheduleDocument ChangeNoticeDocument(const SeasonPlan& plan,
                                      const std::vector<TPaarungMatrix>& tables,
                                      const ScheduleDocument& document, PlanDate since);

// What the document is called: the team and its league for one team, the league for one
// league, the club or the ground for one of them, else the plan's name; a change notice
// "Spielplanänderungen", with what it covers unless that is the whole plan.
std::string DocumentTitle(const ScheduleDocument& document);

} // namespace paarung
