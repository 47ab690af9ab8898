#pragma once

// The main parts of the pages of the season's website (season_website.h puts them into
// files): the index, a league's schedule day by day with its teams, a team's games, a
// club's games across its leagues and a ground's home games. Every name on a page links to
// its own page where the site has one; every text from the plan is escaped.

#include "publish/gathered_schedule.h"
#include "publish/schedule.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

// Where the site keeps each page, as file stems (without ".html" or ".ics").
struct WebsiteLinks {
    std::vector<std::string> leagues;            // per league of the published plan
    std::vector<std::vector<std::string>> teams; // per league, per team
    std::map<std::string, std::string> clubs;    // by the club's name
    std::map<std::string, std::string> grounds;  // by the ground's name
    // Why a team's or a club's calendar is missing (a league without dates); none: it has one.
    std::vector<std::vector<std::optional<std::string>>> teamCalendarGaps;
    std::map<std::string, std::optional<std::string>> clubCalendarGaps;

    // The stem of the team `team` of the league named `league`; none for a name that is no
    // team of a published league.
    std::optional<std::string> team(const SeasonPlan& plan, const std::string& league,
                                    const std::string& team) const;
};

// `plan` holds the published leagues alone; `withheld` says why each other league is not
// on the site.
std::string IndexMain(const SeasonPlan& plan, const WebsiteLinks& links,
                      const std::vector<std::string>& withheld);
std::string LeagueMain(const SeasonPlan& plan, std::size_t league, const LeagueSchedule& schedule,
                       const WebsiteLinks& links);
std::string TeamMain(const SeasonPlan& plan, std::size_t league, std::size_t team,
                     const TeamSchedule& schedule, const WebsiteLinks& links);
// A club's or a ground's games; `leagues` are the published leagues' schedules, whose days
// give a moved game's original date. `withheld` names leagues of the club left out.
std::string GatheredMain(const SeasonPlan& plan, const GatheredSchedule& gathered,
                         const std::vector<LeagueSchedule>& leagues, const WebsiteLinks& links,
                         const std::vector<std::string>& withheld);

} // namespace paarung
