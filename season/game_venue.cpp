/*
 * Picks the place and kick-off of a home game: the host's own entry first, then the league's, with
 * the host's ground as the last choice for the place.
 */
#include "season/game_venue.h"

namespace paarung {

GameVenue HomeGameVenue(const SeasonPlan& plan, const League& league, const PlanTeam* host) {
    if (host != nullptr && !host->venue.empty())
        return {host->venue, {}};
    if (!league.venue.empty())
        return {league.venue, {}};
    if (host == nullptr || host->ground.empty())
        return {};
    const Ground* ground = FindGround(plan, host->ground);
    return {host->ground, ground != nullptr ? ground->address : std::string()};
}

const std::string& HomeGameKickOff(const League& league, const PlanTeam* host) {
    // Refers to a field of the host or the league, so it lives only as long as they do.
    return host != nullptr && !host->time.empty() ? host->time : league.time;
}

} // namespace paarung
