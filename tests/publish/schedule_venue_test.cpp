// The venue of a game in the schedules: the home team's, else the league's, else the home
// team's ground with its address.

#include "pairing/original_tables.h"
#include "publish/schedule.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

// Team 1 has a ground, team 2 a venue of its own, teams 3 and 4 neither, so one schedule shows
// three outcomes.
TEST(ScheduleVenue, AHomeTeamsGroundWithItsAddressWhereNoVenueIsGiven) {
    SeasonPlan plan;
    plan.name = "Kreis Nord 2027/28";
    plan.grounds.push_back({"Sportplatz Am Wäldchen", 2, "Am Wäldchen 3, 12345 Nordheim", {}, {}});
    League league;
    league.name = "Kreisliga A";
    for (int n = 1; n <= 4; ++n)
        league.teams.push_back({"Mannschaft " + std::to_string(n), n, "", "", "", "", {}});
    league.teams[0].club = "FC Nord";
    // Spelled as in plan.grounds, where the address stands.
    league.teams[0].ground = "Sportplatz Am Wäldchen";
    league.teams[1].venue = "Südstadion";
    plan.leagues.push_back(league);

    const LeagueSchedule schedule = BuildLeagueSchedule(plan, 0, OriginalTables);
    int grounds = 0;
    for (const ScheduledDay& day : schedule.days)
        for (const ScheduledGame& game : day.games) {
            // A bye is not played anywhere, so the venue rule is not checked on it.
            if (game.isBye())
                continue;
            if (game.homeNumber == 1) {
                ++grounds;
                EXPECT_EQ(game.venue, "Sportplatz Am Wäldchen");
                EXPECT_EQ(game.venueAddress, "Am Wäldchen 3, 12345 Nordheim");
            } else {
                // Teams 3 and 4 get an empty venue. The address stays empty even for team 2, as it
                // belongs to a ground.
                EXPECT_EQ(game.venue, game.homeNumber == 2 ? "Südstadion" : "");
                EXPECT_EQ(game.venueAddress, "");
            }
        }
    // Without a home game of team 1 the checks of its ground would be skipped unnoticed.
    EXPECT_GT(grounds, 0);

    // A league's venue comes before a team's ground.
    plan.leagues[0].venue = "Kreissportplatz";
    // The loop runs over a data member of the returned schedule, which keeps a temporary schedule
    // alive until the loop ends.
    for (const ScheduledDay& day : BuildLeagueSchedule(plan, 0, OriginalTables).days)
        for (const ScheduledGame& game : day.games)
            if (game.homeNumber == 1 && !game.isBye()) {
                EXPECT_EQ(game.venue, "Kreissportplatz");
                EXPECT_EQ(game.venueAddress, "");
            }
}

} // namespace
} // namespace paarung
