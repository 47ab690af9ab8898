/*
 * Gathers schedules into the one document that the writers take, and gives it a title. Each
 * builder fills a single part of ScheduleDocument beside the plan's name and leaves the others
 * empty; DocumentTitle tells from the filled part what the document is about.
 */
#include "publish/schedule_document.h"

namespace paarung {

ScheduleDocument LeaguesDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                 const std::vector<std::size_t>& leagues) {
    ScheduleDocument document{plan.name, {}, {}, {}, {}};
    for (const std::size_t league : leagues)
        document.leagues.push_back(BuildLeagueSchedule(plan, league, tables.at(league)));
    return document;
}

// Builds the whole league schedule first, because a team's list is filtered from it by key number.
ScheduleDocument TeamDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                              TeamPlace team) {
    const std::size_t league = std::size_t(team.league);
    const LeagueSchedule schedule = BuildLeagueSchedule(plan, league, tables.at(league));
    // The plain leagues[league] relies on the call above, where at() has already thrown for a
    // league out of range.
    const int number = plan.leagues[league].teams.at(std::size_t(team.team)).number;
    return {plan.name, {}, {BuildTeamSchedule(schedule, number)}, {}, {}};
}

ScheduleDocument ClubDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                              const std::string& club) {
    return {plan.name, {}, {}, {BuildClubSchedule(plan, tables, club)}, {}};
}

ScheduleDocument GroundDocument(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                const std::string& ground) {
    return {plan.name, {}, {}, {BuildGroundSchedule(plan, tables, ground)}, {}};
}

ScheduleDocument ChangeNoticeDocument(const SeasonPlan& plan,
                                      const std::vector<TPaarungMatrix>& tables,
                                      const ScheduleDocument& document, PlanDate since) {
    return {plan.name, {}, {}, {}, BuildChangeNotice(plan, tables, document, since)};
}

std::string DocumentTitle(const ScheduleDocument& document) {
    // Tested first: a notice document has empty lists and would otherwise fall through to the
    // plan's name.
    if (document.notice)
        return document.notice->scope == document.planName
                   ? "Spielplanänderungen"
                   : "Spielplanänderungen: " + document.notice->scope;
    // Here and below, a single entry names the document only if the other lists are empty: two
    // leagues, or one league plus one team, get the plan's name.
    if (document.leagues.empty() && document.teams.empty() && document.gathered.size() == 1)
        return document.gathered.front().name;
    if (document.leagues.empty() && document.gathered.empty() && document.teams.size() == 1)
        return document.teams.front().team + " – " + document.teams.front().league;
    if (document.teams.empty() && document.gathered.empty() && document.leagues.size() == 1)
        return document.leagues.front().league;
    return document.planName;
}

} // namespace paarung
