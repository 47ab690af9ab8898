#pragma once

// A sound season plan prepared for judging numbers: every team with an index (league by
// league, in plan order), every league's table seen per number over its season, and its
// dates as days of play. Wish evaluation and the key-number search both work on it.

#include "pairing/matrix.h"
#include "patterns/pattern_analysis.h"
#include "patterns/season_schedule.h"
#include "season/season_plan.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace paarung {

// The bit of `number` in a NumberSet.
constexpr NumberSet NumberBit(int number) {
    return NumberSet(1) << number;
}

class SeasonContext {
public:
    // `plan` must be sound (ValidatePlan found nothing); `tables` holds one matrix per league.
    // The context keeps a reference to `plan`.
    SeasonContext(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables);

    const SeasonPlan& plan() const { return m_plan; }
    int teamCount() const { return int(m_teams.size()); }
    int leagueCount() const { return int(m_schedules.size()); }

    // The index of the team of that name, -1 when there is none.
    int teamIndex(const std::string& name) const;
    int leagueOf(int team) const { return m_teams[std::size_t(team)].league; }
    const PlanTeam& team(int team) const;
    // The indices of a league's teams: first .. first + count - 1.
    int firstTeam(int league) const { return m_firstTeam[std::size_t(league)]; }

    const NumberSchedule& schedule(int league) const { return m_schedules[std::size_t(league)]; }
    // The numbers a team of the league may get: 1..N without the bye number.
    NumberSet usableNumbers(int league) const { return m_usable[std::size_t(league)]; }
    // The season days on which `number` plays at home: bit t - 1 for day t.
    std::uint32_t homeDays(int league, int number) const {
        return m_homeDays[std::size_t(league)][std::size_t(number)];
    }
    // The day of play on `date`, 0 when the league does not play then.
    int dayOfDate(int league, PlanDate date) const;

    // The plan's own numbers, per team index (0 where a team has none).
    std::vector<int> planNumbers() const;

private:
    struct TeamEntry {
        int league;
        int position;
    };
    const SeasonPlan& m_plan;
    std::vector<TeamEntry> m_teams;
    std::vector<int> m_firstTeam;
    std::map<std::string, int, std::less<>> m_index;
    std::vector<NumberSchedule> m_schedules;
    std::vector<NumberSet> m_usable;
    std::vector<std::array<std::uint32_t, kMaxTeams + 1>> m_homeDays;
};

} // namespace paarung
