/*
 * Works out once per league what judging numbers asks for again and again: schedules, permitted
 * numbers, home days as bit masks and a lookup of names. Teams are counted through all leagues,
 * and that index links the queries. The plan is only referenced, so it must outlive the context
 * and keep its leagues and teams in place.
 */
#include "season/season_context.h"

#include <algorithm>

namespace paarung {

SeasonContext::SeasonContext(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables)
    : m_plan(plan) {
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        const League& league = plan.leagues[l];
        m_firstTeam.push_back(int(m_teams.size()));
        for (std::size_t t = 0; t < league.teams.size(); ++t) {
            m_index.emplace(league.teams[t].name, int(m_teams.size()));
            m_teams.push_back({int(l), int(t)});
        }
        const int bye = LeagueBye(league);
        m_schedules.emplace_back(tables[l], LeagueClass(league), league.scheme, bye);
        // With five teams N is 6 and the bye is 6 by default, so bits 1 to 5 are set; bit 0 stays
        // unused.
        NumberSet usable = 0;
        for (int n = 1; n <= LeagueNumbers(league); ++n)
            if (n != bye)
                usable |= NumberBit(n);
        m_usable.push_back(usable);
        // Indexed by number, slot 0 unused. Home games on days 1 and 3 give the mask 5; 32 bits
        // limit the season to 32 days.
        std::array<std::uint32_t, kMaxTeams + 1> home{};
        const NumberSchedule& schedule = m_schedules.back();
        for (int n = 1; n <= LeagueNumbers(league); ++n)
            for (int day = 1; day <= schedule.seasonDays(); ++day)
                if (schedule.venue(n, day) == Venue::Home)
                    home[std::size_t(n)] |= std::uint32_t(1) << (day - 1);
        m_homeDays.push_back(home);
    }
}

int SeasonContext::teamIndex(const std::string& name) const {
    const auto it = m_index.find(name);
    return it == m_index.end() ? -1 : it->second;
}

const PlanTeam& SeasonContext::team(int team) const {
    const TeamEntry& entry = m_teams[std::size_t(team)];
    return m_plan.leagues[std::size_t(entry.league)].teams[std::size_t(entry.position)];
}

int SeasonContext::dayOfDate(int league, PlanDate date) const {
    const std::vector<PlanDate>& dates = m_plan.leagues[std::size_t(league)].dates;
    // Needs the dates in increasing order. The position is zero-based, so adding 1 keeps 0 free
    // for "does not play".
    const auto it = std::lower_bound(dates.begin(), dates.end(), date);
    return it != dates.end() && *it == date ? int(it - dates.begin()) + 1 : 0;
}

std::vector<int> SeasonContext::planNumbers() const {
    std::vector<int> numbers;
    for (int t = 0; t < teamCount(); ++t)
        numbers.push_back(team(t).number);
    return numbers;
}

} // namespace paarung
