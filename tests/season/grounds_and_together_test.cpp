// Clubs, grounds with their capacity and the wish kind `together`: read, judged, written,
// and searched exactly (against trying every assignment).

#include "season/game_venue.h"
#include "season/ground_wishes.h"
#include "season/key_number_search.h"
#include "season/plan_json.h"
#include "season/plan_validation.h"
#include "season/wish_evaluation.h"
#include "season/wish_text.h"
#include "season/wish_verdicts.h"

#include "season/assignment_enumeration.h"
#include "season/example_plan.h"
#include "season/random_plans.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::examplePlanJson;
using testsupport::originalTablesFor;

// Reduces the problems to their texts, so that a test can compare whole lists in order and a
// failure prints readable messages.
std::vector<std::string> messages(const std::vector<PlanProblem>& problems) {
    std::vector<std::string> texts;
    for (const PlanProblem& problem : problems)
        texts.push_back(problem.message);
    return texts;
}

// The example plan with FC Nord's first and second team on one ground, in one club.
Json clubPlanJson() {
    // A team may be a plain string or an object; here the object replaces the string so that it
    // can carry a club and a ground. Two teams share the ground and its capacity is 2, so it
    // cannot be exceeded and the plan stays sound until a test alters it.
    Json document = examplePlanJson();
    document["leagues"][0]["teams"][0] = {
        {"name", "FC Nord"}, {"club", "FC Nord"}, {"ground", "Sportplatz Am Wäldchen"}};
    document["leagues"][1]["teams"][0] = {
        {"name", "FC Nord II"}, {"club", "FC Nord"}, {"ground", "Sportplatz Am Wäldchen"}};
    document["grounds"] = Json::array({{{"name", "Sportplatz Am Wäldchen"},
                                        {"capacity", 2},
                                        {"address", "Am Wäldchen 3, 12345 Nordheim"}}});
    return document;
}

// name becomes part of the test's name, so it has to be unique and free of spaces and punctuation.
// change edits the sound plan in place, and expected is the full list of messages in their order.
struct RefusalCase {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<std::string> expected;
};

class GroundAndTogetherRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GroundAndTogetherRefusal, ReportsEveryProblemWithItsPlace) {
    // Each case starts from a fresh sound document and sends it through text, as a file would. The
    // lists are compared as a whole, so a follow-up message caused by the change has to be
    // expected as well.
    Json document = clubPlanJson();
    GetParam().change(document);
    const PlanReading reading = ReadPlanJson(document.dump());
    EXPECT_EQ(messages(reading.problems), GetParam().expected);
}

// A braced list whose elements are all pairs starting with a string becomes a JSON object. The
// wish gets no weight.
Json together(std::vector<std::string> teams, int atLeast) {
    return {{"kind", "together"}, {"teams", teams}, {"at_least", atLeast}};
}

// Messages count from 1, the indices in the lambdas from 0: the example has six wishes, so an
// appended one is number 7 at index 6. One change can cause several messages: a ground that is no
// object is reported for its form and for its missing name, and the two teams that refer to it no
// longer find it.
INSTANTIATE_TEST_SUITE_P(
    Plans, GroundAndTogetherRefusal,
    ::testing::Values(
        RefusalCase{"UnknownGround",
                    [](Json& d) { d["leagues"][0]["teams"][0]["ground"] = "Sportplatz"; },
                    {"Staffel 1, Mannschaft 1: Den Platz \"Sportplatz\" gibt es nicht; die "
                     "Plätze stehen unter \"grounds\"."}},
        RefusalCase{"GroundTwice",
                    [](Json& d) { d["grounds"].push_back(d["grounds"][0]); },
                    {"Platz 2: Den Platz \"Sportplatz Am Wäldchen\" gibt es schon (Platz 1)."}},
        RefusalCase{"CapacityZero",
                    [](Json& d) { d["grounds"][0]["capacity"] = 0; },
                    {"Platz 1: Die Kapazität 0 ist zu klein; auf einem Platz findet je Termin "
                     "mindestens ein Heimspiel statt (\"capacity\" ab 1)."}},
        RefusalCase{"CapacityAsText",
                    [](Json& d) { d["grounds"][0]["capacity"] = "zwei"; },
                    {"Platz 1: \"capacity\" muss eine ganze Zahl sein."}},
        RefusalCase{"GroundWithoutName",
                    [](Json& d) {
                        // The teams' references go as well; otherwise each would add a message
                        // about an unknown ground to the one under test.
                        d["grounds"][0].erase("name");
                        d["leagues"][0]["teams"][0].erase("ground");
                        d["leagues"][1]["teams"][0].erase("ground");
                    },
                    {"Platz 1: Der Name fehlt."}},
        RefusalCase{"GroundNoObject",
                    [](Json& d) { d["grounds"][0] = "Sportplatz Am Wäldchen"; },
                    {"Platz 1: Ein Platz ist ein JSON-Objekt mit \"name\".",
                     "Staffel 1, Mannschaft 1: Den Platz \"Sportplatz Am Wäldchen\" gibt es "
                     "nicht; die Plätze stehen unter \"grounds\".",
                     "Staffel 2, Mannschaft 1: Den Platz \"Sportplatz Am Wäldchen\" gibt es "
                     "nicht; die Plätze stehen unter \"grounds\".",
                     "Platz 1: Der Name fehlt."}},
        RefusalCase{"GroundWeightOutOfRange",
                    [](Json& d) { d["grounds"][0]["weight"] = 0; },
                    {"Platz 1: Das Gewicht 0 liegt nicht in 1..1000."}},
        RefusalCase{"GroundAcrossLeaguesWithoutDates",
                    [](Json& d) {
                        // The second league keeps its team on the ground but loses its dates, so
                        // its home games can no longer be matched by date with those of the first.
                        d["leagues"][1].erase("dates");
                        d["wishes"].erase(0); // the shared ground would say it too
                    },
                    {"Platz 1: Auf \"Sportplatz Am Wäldchen\" spielen Mannschaften mehrerer "
                     "Staffeln; dafür brauchen diese Staffeln Termine (\"dates\"), die Staffel "
                     "\"Kreisliga B\" hat keine."}},
        RefusalCase{"ClubAsNumber",
                    [](Json& d) { d["leagues"][0]["teams"][0]["club"] = 1; },
                    {"Staffel 1, Mannschaft 1: \"club\" muss ein Text sein."}},
        RefusalCase{"TogetherOnMoreDatesThanTheLeagueHas",
                    [](Json& d) {
                        // Four teams in a single round play three match days, so 4 is one above
                        // the range.
                        d["wishes"].push_back(together({"FC Nord", "SV Süd"}, 4));
                    },
                    {"Wunsch 7: \"at_least\": 4 liegt nicht in 1..3 (die Spieltage der "
                     "Staffel)."}},
        RefusalCase{"TogetherWithoutAtLeast",
                    [](Json& d) {
                        // Builds a valid wish first and then drops the field, so that the missing
                        // number is the one thing wrong with it.
                        d["wishes"].push_back(together({"FC Nord", "SV Süd"}, 1));
                        d["wishes"][6].erase("at_least");
                    },
                    {"Wunsch 7: Die Zahl der Termine (\"at_least\") fehlt."}},
        RefusalCase{"TogetherWithoutDatesInCommon",
                    [](Json& d) {
                        // The first league plays on Sundays from 22 August, the second on
                        // Saturdays from 21 August, so no date occurs in both.
                        d["wishes"].push_back(together({"FC Nord", "FC Nord II"}, 1));
                    },
                    {"Wunsch 7: Die Staffeln von \"FC Nord\" und \"FC Nord II\" haben keinen "
                     "Termin gemeinsam; zusammen zu Hause sein können die Mannschaften nie."}},
        RefusalCase{"TogetherOfOneTeam",
                    [](Json& d) { d["wishes"].push_back(together({"FC Nord"}, 1)); },
                    {"Wunsch 7: Ein Wunsch der Art \"together\" nennt mindestens zwei "
                     "Mannschaften."}},
        RefusalCase{"AtLeastOfAnotherKind",
                    [](Json& d) { d["wishes"][3]["at_least"] = 1; },
                    {"Wunsch 4: \"at_least\" gehört nicht zu einem Wunsch der Art \"number\"."}},
        RefusalCase{"CapacityIsNoKindOfTheFile",
                    [](Json& d) { d["wishes"][0]["kind"] = "capacity"; },
                    {"Wunsch 1: Die Art \"capacity\" gibt es nicht; es gibt venue, home, start, "
                     "match, number, not-number, same-number, fixed und together."}},
        RefusalCase{"WishNamedLikeAGround",
                    [](Json& d) {
                        // Reports label a capacity with "Platz " and the ground's name, so a
                        // ground "Nord" would get the same label as the example's first wish. The
                        // two teams follow the new name, or messages about an unknown ground would
                        // be added.
                        d["grounds"][0]["name"] = "Nord";
                        d["leagues"][0]["teams"][0]["ground"] = "Nord";
                        d["leagues"][1]["teams"][0]["ground"] = "Nord";
                    },
                    {"Wunsch 1 (Platz Nord): Die Kennung \"Platz Nord\" ist für den Platz "
                     "\"Nord\" vergeben: so nennen Berichte seine Kapazität. Bitte eine andere "
                     "Kennung wählen."}},
        RefusalCase{"NegativeDraw",
                    [](Json& d) { d["draw"] = -1; },
                    {"Die Losnummer (\"draw\") muss eine ganze Zahl ab 0 sein."}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(ClubsAndGrounds, ReadBackEqualAndWriteTheSameText) {
    Json document = clubPlanJson();
    document["grounds"][0]["weight"] = 20;
    document["grounds"][0]["lights"] = true; // a later format's field is kept
    document["grounds"].push_back({{"name", "Südstadion"}, {"capacity", 1}});
    document["leagues"][0]["teams"][1] = {{"name", "SV Süd"}, {"ground", "Südstadion"}};
    document["wishes"].push_back(together({"SV Süd", "TuS West"}, 2));
    // This is 2^64 - 1, which fits neither a signed 64-bit integer nor exactly a double, so the
    // value survives only if it stays unsigned from reading to writing.
    document["draw"] = 18446744073709551615u; // the largest seed a draw takes
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const SeasonPlan& plan = reading.plan;
    EXPECT_EQ(plan.leagues[1].teams[0].club, "FC Nord");
    EXPECT_EQ(plan.leagues[1].teams[0].ground, "Sportplatz Am Wäldchen");
    ASSERT_EQ(plan.grounds.size(), 2u);
    EXPECT_EQ(plan.grounds[0].capacity, 2);
    EXPECT_EQ(plan.grounds[0].address, "Am Wäldchen 3, 12345 Nordheim");
    EXPECT_EQ(plan.grounds[0].weight, 20);
    EXPECT_EQ(plan.grounds[1].capacity, 1);
    // A weight that was left out stays unset instead of getting a default number, which would turn
    // a must into a soft rule.
    EXPECT_FALSE(plan.grounds[1].weight);
    EXPECT_EQ(plan.wishes.back().kind, WishKind::Together);
    EXPECT_EQ(plan.wishes.back().atLeast, 2);
    EXPECT_EQ(plan.draw, 18446744073709551615u);

    // The round trip is checked twice: the plan read again equals the first, and writing it again
    // gives the same text, so repeated saving does not alter the file.
    const std::string text = PlanJsonText(plan);
    const PlanReading again = ReadPlanJson(text);
    ASSERT_TRUE(again.sound());
    EXPECT_EQ(again.plan, plan);
    EXPECT_EQ(PlanJsonText(again.plan), text);
    EXPECT_NE(text.find("\"lights\": true"), std::string::npos) << text;
    // The literal fixes the order of the keys and the layout on one line, not just the values.
    EXPECT_NE(text.find("{\"kind\": \"together\", \"teams\": [\"SV Süd\", \"TuS West\"], "
                        "\"at_least\": 2}"),
              std::string::npos)
        << text;
}

TEST(ClubsAndGrounds, AGroundIsTheVenueUnlessTheTeamOrLeagueGivesOne) {
    const PlanReading reading = ReadPlanJson(clubPlanJson().dump());
    ASSERT_TRUE(reading.sound());
    SeasonPlan plan = reading.plan;
    League& league = plan.leagues[0];
    // References into the copied plan, so they see the venues that the loop sets. The team list
    // must not grow while they are in use, as that could move the teams.
    const PlanTeam& nord = league.teams[0];
    const PlanTeam& sued = league.teams[1];
    struct Case {
        std::string teamVenue;
        std::string leagueVenue;
        const PlanTeam* host;
        std::string name;
        std::string address;
    };
    // A venue given by the team or the league comes before the ground, and the address then stays
    // empty because it belongs to the ground. With a null host no team's venue or ground can
    // apply, which leaves the league's venue or nothing.
    const Case cases[] = {
        {"", "", &nord, "Sportplatz Am Wäldchen", "Am Wäldchen 3, 12345 Nordheim"},
        {"Nordstadion", "", &nord, "Nordstadion", ""},
        {"", "Kreissportplatz", &nord, "Kreissportplatz", ""},
        {"", "", &sued, "", ""},
        {"", "Kreissportplatz", nullptr, "Kreissportplatz", ""},
        {"", "", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // Both venues are set on each pass, so nothing carries over from the case before.
        league.teams[0].venue = c.teamVenue;
        league.venue = c.leagueVenue;
        const GameVenue venue = HomeGameVenue(plan, league, c.host);
        EXPECT_EQ(venue.name, c.name) << c.teamVenue << "/" << c.leagueVenue;
        EXPECT_EQ(venue.address, c.address) << c.teamVenue << "/" << c.leagueVenue;
    }
}

TEST(ClubsAndGrounds, WishTextsSayWhatIsAsked) {
    Wish wish;
    wish.kind = WishKind::Together;
    wish.teams = {"FC Nord", "FC Nord II", "FC Nord III"};
    wish.atLeast = 8;
    EXPECT_EQ(WishText(wish), "FC Nord, FC Nord II und FC Nord III an mindestens 8 Terminen "
                              "gemeinsam zu Hause");
    // One date needs the singular "Termin", where eight take the plural.
    wish.atLeast = 1;
    EXPECT_EQ(WishText(wish), "FC Nord, FC Nord II und FC Nord III an mindestens 1 Termin "
                              "gemeinsam zu Hause");
    SeasonPlan plan;
    // Three teams on a ground for two can overfill it, so PlanWithGroundWishes adds a wish that
    // takes over the ground's weight of 5. As the plan has no wishes of its own, that one is at
    // index 0. The teams have number 0, since the text does not depend on numbers.
    plan.grounds.push_back({"Sportplatz Am Wäldchen", 2, "", 5, {}});
    plan.leagues.push_back({"A", kOriginalTableName, {}, {}, Scheme::Single, {}, {}, {}, {}});
    for (const char* name : {"FC Nord", "SV Süd", "FC Nord II"})
        plan.leagues[0].teams.push_back({name, 0, "", "", "", "Sportplatz Am Wäldchen", {}});
    const SeasonPlan judged = PlanWithGroundWishes(plan);
    ASSERT_EQ(judged.wishes.size(), 1u);
    EXPECT_EQ(WishLine(judged, 0), "Platz Sportplatz Am Wäldchen: höchstens 2 Heimspiele je "
                                   "Termin von FC Nord, SV Süd und FC Nord II (Gewicht 5)");
    // A ground that can hold every home game of its teams is no wish.
    plan.grounds[0].capacity = 3;
    EXPECT_TRUE(PlanWithGroundWishes(plan).wishes.empty());
}

// A league of 4 teams on three Sundays, teams 1 and 2 on one ground of capacity 1; the
// numbers each team has are tried one by one, and the capacity is broken exactly on the
// dates on which the table puts both at home.
TEST(ClubsAndGrounds, VerifyNamesTheDatesOfABrokenCapacity) {
    Json document = examplePlanJson();
    // Without the example's wishes the one made from the ground is at index 0, where the checks
    // below look for it.
    document["wishes"] = Json::array();
    document["leagues"][0]["teams"][0] = {{"name", "FC Nord"}, {"ground", "Platz Nord"}};
    document["leagues"][0]["teams"][1] = {{"name", "SV Süd"}, {"ground", "Platz Nord"}};
    // No capacity is given, which stands for 1.
    document["grounds"] = Json::array({{{"name", "Platz Nord"}}});
    document["leagues"][0]["numbers"] = {
        {"FC Nord", 1}, {"SV Süd", 2}, {"TuS West", 3}, {"SC Ost", 4}};
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const SeasonPlan judged = PlanWithGroundWishes(reading.plan);
    ASSERT_EQ(judged.wishes.size(), 1u);
    // The label puts "Platz " before a name that itself begins with "Platz", hence the doubled
    // word.
    EXPECT_EQ(WishLabel(judged, 0), "Platz Platz Nord");
    const SeasonContext context(judged, originalTablesFor(judged));
    const NumberSchedule& schedule = context.schedule(0);
    const std::vector<PlanDate>& dates = judged.leagues[0].dates;
    bool someBroken = false;
    bool someMet = false;
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b) {
            // Two teams of a league cannot share a number, which leaves 4 * 3 = 12 pairs to try.
            if (a == b)
                continue;
            // One entry per team across the leagues in plan order: four of the first league, then
            // three of the second. 0 means no number yet. The last five can stay open because the
            // ground's wish concerns the first two teams.
            const std::vector<int> numbers{a, b, 0, 0, 0, 0, 0};
            // The expected text is built from the schedule, independently of CapacityBreachText.
            // both counts the dates found so far, and its value before the increment picks the
            // separator: nothing before the first date, " und " before a later one. If both teams
            // are at home on days 1 and 3, the text ends with the first and the third date joined
            // by " und ".
            std::string expected = "zu viele Heimspiele am ";
            int both = 0;
            for (int day = 1; day <= 3; ++day)
                if (schedule.venue(a, day) == Venue::Home && schedule.venue(b, day) == Venue::Home)
                    expected += std::string(both++ == 0 ? "" : " und ") +
                                GermanDateText(dates[std::size_t(day) - 1]);
            const std::vector<WishVerdict> verdicts = JudgeWishes(context, numbers);
            EXPECT_EQ(verdicts[0], both > 0 ? WishVerdict::Broken : WishVerdict::Met);
            // Without a breach there is no date to name, so the text is asked for only here.
            if (both > 0) {
                EXPECT_EQ(CapacityBreachText(context, judged.wishes[0], numbers), expected);
            }
            someBroken = someBroken || both > 0;
            someMet = someMet || both == 0;
        }
    // Guards against a loop that proves nothing: the twelve pairs must contain both a broken and a
    // kept capacity.
    EXPECT_TRUE(someBroken && someMet);
    // FC Nord has number 1 but SV Süd has none, so it is undecided whether they are at home on the
    // same date: the verdict is Open, not Met.
    EXPECT_EQ(JudgeWishes(context, std::vector<int>{1, 0, 0, 0, 0, 0, 0})[0], WishVerdict::Open);
}

// Works out the cost from the numbers alone, as a check on what the search reports. Broken soft
// wishes add up their weights, for example 5 and 20 to 25. A broken must gives -1, which no sum of
// weights can equal since weights start at 1.
int costOf(const SeasonContext& context, const std::vector<int>& numbers) {
    int cost = 0;
    for (const Wish& wish : context.plan().wishes)
        if (!WishMet(context, wish, numbers)) {
            if (wish.isMust())
                return -1;
            cost += *wish.weight;
        }
    return cost;
}

// Compares the search with the enumeration of all assignments for one plan. The ground wishes are
// added before the context is built, so both sides judge the same list. A failed ASSERT leaves
// this function but not the calling test, so a loop over seeds goes on.
void expectAgreement(const SeasonPlan& plan) {
    // Comparing with an empty list instead of asking for emptiness makes a failure print the
    // messages.
    ASSERT_EQ(messages(ValidatePlan(plan)), std::vector<std::string>{}) << PlanJsonText(plan);
    const SeasonPlan judged = PlanWithGroundWishes(plan);
    const SeasonContext context(judged, originalTablesFor(judged));
    // One flag per wish tells the enumeration which wishes to heed; here all are set.
    const testsupport::Enumeration all(context, std::vector<char>(judged.wishes.size(), 1), true);
    KeyNumberOptions options;
    // The counts are compared exactly below, so the limit has to lie above the true count.
    options.countLimit = 100000;
    const KeyNumberResult result = SearchKeyNumbers(context, options);
    if (!all.feasible()) {
        ASSERT_EQ(result.status, KeyNumberResult::Status::Clash) << PlanJsonText(plan);
        // Flags the wishes that the search blames and enumerates again with those alone. If an
        // assignment met them all, they would not explain the clash. The check does not ask for
        // the smallest such set.
        std::vector<char> named(judged.wishes.size(), 0);
        for (const int w : result.conflict)
            named[std::size_t(w)] = 1;
        EXPECT_FALSE(testsupport::Enumeration(context, named, false).feasible())
            << "the named wishes can be met together";
        return;
    }
    ASSERT_EQ(result.status, KeyNumberResult::Status::Solved) << PlanJsonText(plan);
    EXPECT_EQ(result.cost, all.cost()) << PlanJsonText(plan);
    // The reported cost could be right while the numbers are not, so the numbers are priced again
    // on their own.
    EXPECT_EQ(costOf(context, result.numbers), all.cost()) << PlanJsonText(plan);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.count, all.count()) << PlanJsonText(plan);
}

TEST(ClubsAndGrounds, SearchMeetsCapacitiesAndTogetherExactly) {
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed fixes the plan, and the trace above adds it to a failure message, so a failing
        // plan can be built again.
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        expectAgreement(testsupport::randomClubPlan(random, 2, 5));
    }
}

// Three teams of one league on a ground of capacity 1 that must hold, and the teams of a
// club that must be at home together: the clash names both, the ground by its name.
TEST(ClubsAndGrounds, AClashNamesTheGround) {
    Json document = examplePlanJson();
    // Replaces the example's wishes with a single one: both teams at home together at least once.
    // The ground they share allows one home game a date, so the two demands exclude each other
    // whatever the numbers are.
    document["wishes"] = Json::array({together({"FC Nord", "SV Süd"}, 1)});
    // The old entry, a plain string, becomes the name inside the object that takes its place.
    for (int t = 0; t < 2; ++t)
        document["leagues"][0]["teams"][t] = {{"name", document["leagues"][0]["teams"][t]},
                                              {"ground", "Platz Nord"}};
    document["grounds"] = Json::array({{{"name", "Platz Nord"}}});
    // With the given numbers removed, the clash comes from the two wishes and not from an
    // assignment fixed beforehand.
    document["leagues"][0].erase("numbers");
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const SeasonPlan judged = PlanWithGroundWishes(reading.plan);
    const SeasonContext context(judged, originalTablesFor(judged));
    const KeyNumberResult result = SearchKeyNumbers(context, {});
    ASSERT_EQ(result.status, KeyNumberResult::Status::Clash);
    // Index 0 is the wish of the file and 1 the one made from the ground, which is appended after
    // it. The label below turns index 1 back into the ground's name.
    ASSERT_EQ(result.conflict, (std::vector<int>{0, 1}));
    EXPECT_EQ(WishLabel(judged, 1), "Platz Platz Nord");
}

} // namespace
} // namespace paarung
