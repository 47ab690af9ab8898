// Kick-off time and ground ("time", "venue") of a league and of its teams in the plan file.

#include "season/example_plan.h"
#include "season/kick_off.h"
#include "season/plan_json.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

// Sends one plan through reading, writing and reading again. The first league gets a time and a
// ground, and one team is given as an object while its neighbour stays a plain name, so both forms
// of a team entry take part.
TEST(PlanTimeAndVenue, AreReadAndWrittenForLeaguesAndTeams) {
    Json document = testsupport::examplePlanJson();
    document["leagues"][0]["time"] = "15:00";
    document["leagues"][0]["venue"] = "Kreissportplatz";
    document["leagues"][0]["teams"][1] = {
        {"name", "SV Süd"}, {"time", "13:15"}, {"venue", "Südstadion, Platz 2"}};
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound());
    const League& league = reading.plan.leagues[0];
    EXPECT_EQ(league.time, "15:00");
    EXPECT_EQ(league.venue, "Kreissportplatz");
    EXPECT_EQ(league.teams[1].time, "13:15");
    EXPECT_EQ(league.teams[1].venue, "Südstadion, Platz 2");
    // The league's 15:00 is not copied into a team without a time of its own: that team's field
    // stays empty.
    EXPECT_EQ(league.teams[0].time, "");

    const Json written = Json::parse(PlanJsonText(reading.plan));
    EXPECT_EQ(written["leagues"][0]["time"], "15:00");
    EXPECT_EQ(written["leagues"][0]["teams"][1]["venue"], "Südstadion, Platz 2");
    EXPECT_EQ(written["leagues"][0]["teams"][0], "FC Nord") << "a team without either stays a name";
    // Comparing the whole plan also catches a difference in fields that the single checks above do
    // not look at.
    EXPECT_EQ(ReadPlanJson(written.dump()).plan, reading.plan);
}

TEST(PlanTimeAndVenue, ABadTimeIsRefusedWithItsPlace) {
    Json document = testsupport::examplePlanJson();
    document["leagues"][0]["time"] = "15 Uhr";
    // "24:00" has the right shape and fails on its range alone, yet it gets the same message as
    // "15 Uhr".
    document["leagues"][1]["teams"][0] = {{"name", "FC Nord II"}, {"time", "24:00"}};
    document["leagues"][1]["teams"][1] = {{"name", "SV Süd II"}, {"venue", 7}};
    std::vector<std::string> messages;
    for (const PlanProblem& problem : ReadPlanJson(document.dump()).problems)
        messages.push_back(problem.message);
    // Comparing whole lists fixes the order and rules out further messages: the venue of the wrong
    // type comes before both bad times, though one of those belongs to an earlier league. Places
    // count from 1, so leagues[1] with teams[1] is "Staffel 2, Mannschaft 2".
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Staffel 2, Mannschaft 2: \"venue\" muss ein Text sein.",
                  "Staffel 1: Die Anstoßzeit \"15 Uhr\" ist keine Uhrzeit der Form HH:MM "
                  "(00:00 bis 23:59).",
                  "Staffel 2, Mannschaft 1: Die Anstoßzeit \"24:00\" ist keine Uhrzeit der Form "
                  "HH:MM (00:00 bis 23:59)."}));
}

TEST(KickOffFromText, ReadsExactlyHoursAndMinutes) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The refused texts cover a missing leading zero, an hour and a minute past their end, a wrong
    // separator, a trailing blank, an empty text and a full-width digit, which takes several bytes
    // in UTF-8.
    for (const Case c :
         {Case{"00:00", true}, Case{"23:59", true}, Case{"09:30", true}, Case{"9:30", false},
          Case{"24:00", false}, Case{"12:60", false}, Case{"12.30", false}, Case{"12:30 ", false},
          Case{"", false}, Case{"１2:30", false}})
        EXPECT_EQ(KickOffFromText(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(KickOffFromText("13:15")->hour, 13);
    EXPECT_EQ(KickOffFromText("13:15")->minute, 15);
}

// The night the clocks go forward has no 02:00 to 02:59; the league's time and a team's own
// are both refused with their place, a time just before or after is not.
TEST(PlanTimeAndVenue, AKickOffInTheSkippedHourIsRefused) {
    Json document = testsupport::examplePlanJson();
    document["leagues"][1]["dates"] = {"2028-03-12", "2028-03-19", "2028-03-26",
                                       "2028-04-02", "2028-04-09", "2028-04-16"};
    document["leagues"][1]["time"] = "02:30";
    // The gap includes its first minute and excludes its end: 02:00 is refused, while 01:59 and
    // 03:00 pass.
    document["leagues"][1]["teams"][0] = {{"name", "FC Nord II"}, {"time", "02:00"}};
    document["leagues"][1]["teams"][1] = {{"name", "SV Süd II"}, {"time", "01:59"}};
    document["leagues"][1]["teams"][2] = {{"name", "Eintracht"}, {"time", "03:00"}};
    std::vector<std::string> messages;
    for (const PlanProblem& problem : ReadPlanJson(document.dump()).problems)
        messages.push_back(problem.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Staffel 2: Die Anstoßzeit 02:30 gibt es am 26.03.2028 nicht: in "
                            "dieser Nacht wird die Uhr von 02:00 auf 03:00 Uhr (Sommerzeit) "
                            "vorgestellt.",
                            "Staffel 2, Mannschaft 1: Die Anstoßzeit 02:00 gibt es am 26.03.2028 "
                            "nicht: in dieser Nacht wird die Uhr von 02:00 auf 03:00 Uhr "
                            "(Sommerzeit) vorgestellt."}));

    document["leagues"][1]["time"] = "02:30";
    // Going back to a plain name drops the team's own 02:00, so the league's 02:30 is what remains
    // to be judged.
    document["leagues"][1]["teams"][0] = "FC Nord II";
    // Index 2 held the night with the skipped hour. In autumn 02:30 comes twice instead of not at
    // all, so it is accepted. The dates after it move along, which keeps the list ascending.
    document["leagues"][1]["dates"][2] = "2028-10-29"; // the night the clocks go back
    document["leagues"][1]["dates"][3] = "2028-11-05";
    document["leagues"][1]["dates"][4] = "2028-11-12";
    document["leagues"][1]["dates"][5] = "2028-11-19";
    EXPECT_TRUE(ReadPlanJson(document.dump()).sound());
}

} // namespace
} // namespace paarung
