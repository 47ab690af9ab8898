// A club's games across its leagues and a ground's home games, by date and kick-off.

#include "pairing/original_tables.h"
#include "publish/gathered_schedule.h"
#include "publish/schedule_document.h"
#include "publish/schedule_formats.h"

#include <gtest/gtest.h>

#include <map>

namespace paarung {
namespace {

using namespace std::chrono;

constexpr const char* kGround = "Sportplatz Am Wäldchen";

PlanDate august(unsigned d) {
    return PlanDate{year(2027), month(8), day(d)};
}

// FC Nord's three teams in three leagues. Kreisliga A (15:00) and Kreisklasse C (FC Nord III
// at 11:00) play on Sundays and FC Nord and FC Nord III hold number 1 in both, so they are
// at home on the same dates, both on the club's ground of capacity 2. Kreisklasse B has three
// teams (a bye each day) and plays on Saturdays; FC Nord II names the ground but plays
// elsewhere (its own venue).
SeasonPlan clubPlan() {
    SeasonPlan plan;
    plan.name = "Kreis Nord 2027/28";
    plan.grounds.push_back({kGround, 2, "Am Wäldchen 3, 12345 Nordheim", {}, {}});
    auto league = [&](const std::string& name, std::vector<std::string> teams, unsigned firstDay) {
        League l;
        l.name = name;
        for (std::size_t i = 0; i < teams.size(); ++i)
            l.teams.push_back({teams[i], int(i) + 1, {}, {}, {}, {}, {}});
        for (unsigned d = 0; d < 3; ++d)
            l.dates.push_back(august(firstDay + 7 * d));
        plan.leagues.push_back(l);
    };
    league("Kreisliga A", {"FC Nord", "SV Süd", "TuS West", "SC Ost"}, 22);
    league("Kreisklasse B", {"FC Nord II", "SV Süd II", "TuS West II"}, 21);
    league("Kreisklasse C", {"FC Nord III", "SV Süd III", "TuS West III", "SC Ost II"}, 22);
    plan.leagues[0].time = "15:00";
    plan.leagues[1].teams[0].venue = "Kunstrasen Nordheim";
    plan.leagues[2].teams[0].time = "11:00";
    for (League& l : plan.leagues) {
        l.teams[0].club = "FC Nord";
        l.teams[0].ground = kGround;
        l.teams[1].club = "SV Süd";
    }
    return plan;
}

const std::vector<TPaarungMatrix> kTables(3, OriginalTables);

bool isClubTeam(const std::string& name) {
    return name.starts_with("FC Nord");
}

TEST(ClubSchedule, EveryGameOfTheClubsTeamsInAllLeaguesByDateThenKickOff) {
    const GatheredSchedule club = BuildClubSchedule(clubPlan(), kTables, "FC Nord");
    EXPECT_EQ(club.kind, GatheredKind::Club);
    EXPECT_EQ(club.name, "FC Nord");
    // Three games each in A and C; in B two, its bye left out.
    std::map<std::string, int> perLeague;
    for (const LeagueGame& game : club.games) {
        ++perLeague[game.league];
        EXPECT_FALSE(game.game.isBye());
        EXPECT_TRUE(isClubTeam(game.game.home) || isClubTeam(game.game.away)) << game.game.home;
    }
    EXPECT_EQ(perLeague, (std::map<std::string, int>{
                             {"Kreisliga A", 3}, {"Kreisklasse B", 2}, {"Kreisklasse C", 3}}));
    for (std::size_t i = 1; i < club.games.size(); ++i) {
        const LeagueGame& before = club.games[i - 1];
        const LeagueGame& after = club.games[i];
        ASSERT_TRUE(before.date && after.date);
        // On one date a game without a kick-off comes after those with one.
        const auto kickOff = [](const LeagueGame& game) {
            return game.game.time.empty() ? std::string("99:99") : game.game.time;
        };
        EXPECT_TRUE(*before.date < *after.date ||
                    (*before.date == *after.date && kickOff(before) <= kickOff(after)));
    }
    EXPECT_EQ(club.games.front().date, august(21)); // Saturday's league first
    EXPECT_TRUE(club.hasDates());
    // A ground's address and capacity belong to a ground only.
    EXPECT_EQ(club.address, "");
    EXPECT_EQ(club.capacity, 0);
}

TEST(GroundSchedule, TheHomeGamesOnTheGroundPerDateByKickOff) {
    const GatheredSchedule ground = BuildGroundSchedule(clubPlan(), kTables, kGround);
    EXPECT_EQ(ground.kind, GatheredKind::Ground);
    EXPECT_EQ(ground.capacity, 2);
    EXPECT_EQ(ground.address, "Am Wäldchen 3, 12345 Nordheim");
    ASSERT_FALSE(ground.games.empty());
    for (const LeagueGame& game : ground.games) {
        EXPECT_EQ(game.game.venue, kGround);
        EXPECT_TRUE(game.game.home == "FC Nord" || game.game.home == "FC Nord III")
            << game.game.home; // FC Nord II plays at its own venue
    }
    // Both first teams at home on the same Sundays: FC Nord III at 11:00 first, although its
    // league comes after Kreisliga A in the plan.
    const std::vector<GatheredDate> dates = GamesByDate(ground);
    ASSERT_FALSE(dates.empty());
    for (const GatheredDate& date : dates) {
        ASSERT_EQ(date.games.size(), 2u) << date.title;
        EXPECT_EQ(date.games[0]->game.home, "FC Nord III");
        EXPECT_EQ(date.games[0]->game.time, "11:00");
        EXPECT_EQ(date.games[1]->game.home, "FC Nord");
        EXPECT_EQ(date.games[1]->game.time, "15:00");
        EXPECT_EQ(date.games[0]->date, date.games[1]->date);
    }
    EXPECT_EQ(GatheredSubtitle(ground), "Kreis Nord 2027/28 · Belegung des Platzes · Am Wäldchen "
                                        "3, 12345 Nordheim · höchstens 2 Heimspiele je Termin");
}

TEST(GatheredSchedule, WithoutDatesTheGamesGoByDayOfPlay) {
    SeasonPlan plan = clubPlan();
    for (League& league : plan.leagues)
        league.dates.clear();
    const GatheredSchedule club = BuildClubSchedule(plan, kTables, "FC Nord");
    EXPECT_FALSE(club.hasDates());
    std::vector<std::string> titles;
    for (const GatheredDate& date : GamesByDate(club))
        titles.push_back(date.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"1. Spieltag", "2. Spieltag", "3. Spieltag"}));
    EXPECT_EQ(MissingDatesText(ClubDocument(plan, kTables, "FC Nord"), ScheduleFormat::Ics),
              "Die Staffel \"Kreisklasse C\" hat keine Termine; ein Kalender braucht Termine.");
}

TEST(GatheredSchedule, TheKnownClubsAndGroundsAndTheLeaguesThatNeedNumbers) {
    const SeasonPlan plan = clubPlan();
    EXPECT_EQ(ClubNames(plan), (std::vector<std::string>{"FC Nord", "SV Süd"}));
    EXPECT_EQ(GroundNames(plan),
              (std::vector<std::string>{"Kunstrasen Nordheim", "Sportplatz Am Wäldchen"}));
    EXPECT_EQ(ClubLeagues(plan, "SV Süd"), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(GroundLeagues(plan, kGround), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(GroundLeagues(plan, "Kunstrasen Nordheim"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(DocumentTitle(GroundDocument(plan, kTables, kGround)), kGround);
}

} // namespace
} // namespace paarung
