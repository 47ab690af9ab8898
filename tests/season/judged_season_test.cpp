// The plan as judged and searched, with its context, made in one piece: the grounds'
// capacities follow the plan's own wishes, and the context stays with its plan when the
// piece is moved and the plan it was made of is gone.

#include "season/judged_season.h"
#include "season/plan_json.h"
#include "season/wish_verdicts.h"

#include "season/example_plan.h"
#include "season/random_plans.h"

#include <gtest/gtest.h>

#include <vector>

namespace paarung {
namespace {

// The example plan with FC Nord and SV Süd on one ground that holds one home game; the plan
// it was read into is gone when the judged season is returned.
JudgedSeason judgedGroundPlan() {
    nlohmann::ordered_json document = testsupport::examplePlanJson();
    for (int t = 0; t < 2; ++t)
        document["leagues"][0]["teams"][t] = {{"name", document["leagues"][0]["teams"][t]},
                                              {"ground", "Platz Nord"}};
    document["grounds"] = nlohmann::ordered_json::array({{{"name", "Platz Nord"}}});
    const PlanReading reading = ReadPlanJson(document.dump());
    EXPECT_TRUE(reading.sound());
    JudgedSeason season(reading.plan, testsupport::originalTablesFor(reading.plan));
    return season;
}

TEST(JudgedSeason, TheGroundFollowsThePlansOwnWishes) {
    const JudgedSeason season = judgedGroundPlan();
    ASSERT_EQ(season.ownWishCount(), 6u);
    ASSERT_EQ(season.plan().wishes.size(), 7u);
    EXPECT_EQ(WishLabel(season.plan(), 0), "Platz Nord"); // the plan's own wish of that id
    EXPECT_EQ(WishLabel(season.plan(), 6), "Platz Platz Nord");
    EXPECT_EQ(season.plan().wishes[6].teams, (std::vector<std::string>{"FC Nord", "SV Süd"}));
}

// Moved around (returned, and moved again as a vector grows), each context still judges the
// plan that its season holds: FC Nord with number 1 and SV Süd with each other number of
// their league break the ground's capacity exactly when the table puts both at home on one
// day.
TEST(JudgedSeason, ItsContextJudgesTheGroundAfterMoves) {
    std::vector<JudgedSeason> seasons;
    for (int i = 0; i < 3; ++i)
        seasons.push_back(judgedGroundPlan());
    for (const JudgedSeason& season : seasons) {
        const SeasonContext& context = season.context();
        ASSERT_EQ(&context.plan(), &season.plan());
        const NumberSchedule& schedule = context.schedule(0);
        bool someBroken = false;
        bool someMet = false;
        for (int other = 2; other <= 4; ++other) {
            std::vector<int> numbers(std::size_t(context.teamCount()), 0);
            numbers[std::size_t(context.teamIndex("FC Nord"))] = 1;
            numbers[std::size_t(context.teamIndex("SV Süd"))] = other;
            bool bothHome = false;
            for (int day = 1; day <= schedule.seasonDays(); ++day)
                bothHome = bothHome || (schedule.venue(1, day) == Venue::Home &&
                                        schedule.venue(other, day) == Venue::Home);
            EXPECT_EQ(JudgeWishes(context, numbers)[season.ownWishCount()],
                      bothHome ? WishVerdict::Broken : WishVerdict::Met)
                << "SV Süd with " << other;
            someBroken = someBroken || bothHome;
            someMet = someMet || !bothHome;
        }
        EXPECT_TRUE(someBroken && someMet);
    }
}

} // namespace
} // namespace paarung
