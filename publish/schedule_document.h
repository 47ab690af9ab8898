#pragma once

// What one published file holds: the schedules of some leagues, or of some teams, of one
// plan. Every writer (CSV, HTML, iCalendar, and the PDF renderer of publish/print/) takes
// one document, so that the companion and the planner choose the content once and each
// format shows the same.

#include "publish/schedule.h"

#include <string>
#include <vector>

namespace paarung {

struct ScheduleDocument {
    std::string planName;                // the plan's name, for titles, footers and calendar names
    std::vector<LeagueSchedule> leagues; // each shown as the league's whole schedule
    std::vector<TeamSchedule> teams;     // each shown as the team's own list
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

// What the document is called: the team and its league for one team, the league for one
// league, else the plan's name.
std::string DocumentTitle(const ScheduleDocument& document);

} // namespace paarung
