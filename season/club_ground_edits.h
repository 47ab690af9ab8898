#pragma once

// Editing the plan's clubs and grounds: which names a ground may take, what a typed capacity
// or weight means, which teams a club or a ground gathers, and what removing a ground takes
// from the teams. As in plan_edits.h, each check returns why an edit is refused, in German,
// or nothing when it is allowed.

#include "season/season_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// Why a ground cannot be called `name` (already normalised): it is empty, or another ground
// carries a name that differs from it at most in case. `except` is the ground that carries
// the name now (-1: none).
std::optional<std::string> GroundNameRefusal(const SeasonPlan& plan, const std::string& name,
                                             int except = -1);

// Why `text` is no capacity: it must be a whole number from 1 up.
std::optional<std::string> CapacityTextRefusal(std::string_view text);
// Why `text` is no ground weight: empty (a must) or a whole number 1..1000.
std::optional<std::string> GroundWeightTextRefusal(std::string_view text);

// The name that a typed club or ground takes: normalised (NormalisedName), and spelled as
// the plan spells a club or ground that differs from it only in case.
std::string ClubNameAsTyped(const SeasonPlan& plan, std::string_view typed);
std::string GroundNameAsTyped(const SeasonPlan& plan, std::string_view typed);

// Why a team cannot have the ground `ground` (as GroundNameAsTyped gives it): the plan lists
// no ground of that name. Empty (no ground) is always allowed.
std::optional<std::string> TeamGroundRefusal(const SeasonPlan& plan, const std::string& ground);

// The clubs that the teams name, each once, ordered by name without regard to case.
std::vector<std::string> ClubNames(const SeasonPlan& plan);

// A club with its teams across the leagues, league after league.
struct ClubTeams {
    std::string club; // empty: the teams that name no club
    std::vector<TeamPlace> teams;
};
// Every club of ClubNames with its teams, and last, when there are any, the teams without a
// club under an empty name.
std::vector<ClubTeams> TeamsByClub(const SeasonPlan& plan);

// "FC Nord II (Kreisliga B)"
std::string TeamWithLeague(const SeasonPlan& plan, TeamPlace place);

// The teams whose ground is `ground`, league after league.
std::vector<TeamPlace> TeamsOnGround(const SeasonPlan& plan, const std::string& ground);

// The plan's changes that move a game onto the ground `ground`, by their place in `changes`.
std::vector<std::size_t> ChangesOnGround(const SeasonPlan& plan, const std::string& ground);

// A change that named a removed ground keeps its name as the venue, a text without the
// ground's capacity: the game stays where the clubs were told it is played.
void KeepGroundAsVenue(GameChange& change);

// What removing the ground `ground` takes from the plan, one German sentence each: the
// teams that name it have no ground afterwards, and the games moved onto it keep its name as
// their venue.
std::vector<std::string> GroundRemovalConsequences(const SeasonPlan& plan,
                                                   const std::string& ground);

} // namespace paarung
