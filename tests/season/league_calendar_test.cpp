/*
 * Checks the calendar rule of a league, made of a first date, an interval in days and a set of
 * skipped dates. The table-driven part turns rules into dates directly. The later tests put rules
 * on leagues read from the example plan, where a rule is kept as an extra field beside the dates
 * it produced, and send it through the plan's JSON text. The last group copies dates and rules
 * between two leagues, asking for a refusal before anything is changed.
 */
#include "season/league_calendar.h"

#include "season/example_plan.h"
#include "season/plan_json.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using namespace std::chrono;

PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{year(y), month(m), day(d)};
}

// Turns dates into ISO text, so that expectations can be written as plain strings and a failing
// comparison prints readable dates.
std::vector<std::string> isoTexts(const std::vector<PlanDate>& dates) {
    std::vector<std::string> texts;
    for (const PlanDate d : dates)
        texts.push_back(IsoDateText(d));
    return texts;
}

struct CalendarCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    LeagueCalendar calendar;
    int count;
    std::vector<std::string> dates;
};

class CalendarDatesTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarDatesTest, GivesTheDaysOfPlayOfTheRule) {
    const CalendarCase& c = GetParam();
    EXPECT_EQ(isoTexts(CalendarDates(c.calendar, c.count)), c.dates);
}

// A skipped date is passed over without using up the count or shifting the rhythm. From 19
// September in steps of 7 with 3 and 10 October skipped, four dates are 19 and 26 September, then
// 17 and 24 October. A skipped date between two steps, such as 20 September, has no effect.
INSTANTIATE_TEST_SUITE_P(
    Rules, CalendarDatesTest,
    ::testing::Values(CalendarCase{"weekly",
                                   {date(2027, 8, 22), 7, {}},
                                   3,
                                   {"2027-08-22", "2027-08-29", "2027-09-05"}},
                      CalendarCase{"overMonthAndYearEnd",
                                   {date(2027, 12, 19), 7, {}},
                                   3,
                                   {"2027-12-19", "2027-12-26", "2028-01-02"}},
                      CalendarCase{"overALeapDay",
                                   {date(2028, 2, 27), 2, {}},
                                   3,
                                   {"2028-02-27", "2028-02-29", "2028-03-02"}},
                      CalendarCase{"holidaysPassedOver",
                                   {date(2027, 9, 19), 7, {date(2027, 10, 3), date(2027, 10, 10)}},
                                   4,
                                   {"2027-09-19", "2027-09-26", "2027-10-17", "2027-10-24"}},
                      CalendarCase{"holidayOffTheRhythmChangesNothing",
                                   {date(2027, 9, 19), 7, {date(2027, 9, 20)}},
                                   2,
                                   {"2027-09-19", "2027-09-26"}},
                      CalendarCase{"firstDateSkipped",
                                   {date(2027, 9, 19), 14, {date(2027, 9, 19)}},
                                   2,
                                   {"2027-10-03", "2027-10-17"}},
                      CalendarCase{"none", {date(2027, 9, 19), 7, {}}, 0, {}}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return info.param.name; });

TEST(LeagueCalendarTest, TravelsThroughThePlanFileAndKeepsThePlanSound) {
    PlanReading reading = ReadPlanJson(testsupport::examplePlanJson().dump());
    ASSERT_TRUE(reading.sound());
    // The skipped dates are out of order here and are expected back in ascending order, so the
    // rule read back is compared field by field and not as a whole.
    const LeagueCalendar calendar{date(2027, 8, 22), 7, {date(2027, 10, 3), date(2027, 9, 5)}};
    SetLeagueCalendar(reading.plan.leagues[0], calendar);
    // Setting it again replaces it rather than adding a second field.
    SetLeagueCalendar(reading.plan.leagues[0], calendar);

    const PlanReading again = ReadPlanJson(PlanJsonText(reading.plan));
    ASSERT_TRUE(again.sound());
    const std::optional<LeagueCalendar> read = LeagueCalendarOf(again.plan.leagues[0]);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->first, calendar.first);
    EXPECT_EQ(read->interval, 7);
    EXPECT_EQ(isoTexts(read->skipped), (std::vector<std::string>{"2027-09-05", "2027-10-03"}));
    EXPECT_FALSE(LeagueCalendarOf(again.plan.leagues[1]).has_value());

    // An empty optional takes the field away again. The comparison with an empty list would also
    // fail if the second call above had left a duplicate behind.
    SetLeagueCalendar(reading.plan.leagues[0], std::nullopt);
    EXPECT_EQ(reading.plan.leagues[0].extra, ExtraFields{});
}

TEST(LeagueCalendarTest, ApplyingARuleGivesTheLeaguesDaysOfPlayTheirDates) {
    League league = ReadPlanJson(testsupport::examplePlanJson().dump()).plan.leagues[1];
    // The league needs six dates. In steps of 14 from 21 August the second would be 4 September,
    // which is skipped, so the series runs on to 13 November to reach six.
    ApplyCalendar(league, LeagueCalendar{date(2027, 8, 21), 14, {date(2027, 9, 4)}});
    EXPECT_EQ(isoTexts(league.dates),
              (std::vector<std::string>{"2027-08-21", "2027-09-18", "2027-10-02", "2027-10-16",
                                        "2027-10-30", "2027-11-13"}));
    // Without a rule both the dates and the stored field go, not just the field.
    ApplyCalendar(league, std::nullopt);
    EXPECT_TRUE(league.dates.empty());
    EXPECT_FALSE(LeagueCalendarOf(league).has_value());
}

TEST(LeagueCalendarTest, AFieldThatIsNoRuleIsKeptButNotUsed) {
    // In turn: a text in place of an object, a missing first date, a day that does not exist, an
    // interval of zero, and a skipped entry that is no date.
    for (const char* json : {R"("wöchentlich")", R"({"interval": 7})", R"({"first": "2027-02-30"})",
                             R"({"first": "2027-08-22", "interval": 0})",
                             R"({"first": "2027-08-22", "skip": ["morgen"]})"}) {
        League league;
        league.extra.push_back({"calendar", json});
        EXPECT_FALSE(LeagueCalendarOf(league).has_value()) << json;
        // Reading must leave the unusable field where it is, so data in a form this code does not
        // know is not lost.
        EXPECT_EQ(league.extra.size(), 1u);
    }
}

// "Kalender übernehmen von …" on the example: Kreisliga A (3 days of play, no rule) and
// Kreisliga B (6 days of play, no rule).
class CalendarCopyTest : public ::testing::Test {
protected:
    SeasonPlan plan = ReadPlanJson(testsupport::examplePlanJson().dump()).plan;
    // The references point into the vector of this fixture's plan, so they must be declared after
    // it and the vector must not be resized. GoogleTest builds a new fixture for each test, so
    // changes do not carry over.
    League& a = plan.leagues[0];
    League& b = plan.leagues[1];

    // Copies when there is no refusal; returns the refusal or "".
    std::string copy(League& league, const League& from) {
        const std::optional<std::string> refusal = CalendarCopyRefusal(league, from);
        if (!refusal)
            CopyCalendar(league, from);
        return refusal.value_or("");
    }
};

TEST_F(CalendarCopyTest, TakesTheFirstDatesOfALeagueWithAsManyOrMore) {
    // Taken before the copy, so the expectation does not depend on what copying does to the
    // source.
    const std::vector<PlanDate> datesOfB = b.dates;
    EXPECT_EQ(copy(a, b), "");
    EXPECT_EQ(a.dates, std::vector<PlanDate>(datesOfB.begin(), datesOfB.begin() + 3));
    EXPECT_FALSE(LeagueCalendarOf(a).has_value());
}

TEST_F(CalendarCopyTest, RefusesTooFewDatesAndALeagueWithout) {
    // The whole league is kept to show that both refusals leave the target untouched.
    const League before = b;
    EXPECT_EQ(copy(b, a), "Die Staffel \"Kreisliga A\" hat nur 3 Termine; \"Kreisliga B\" "
                          "braucht 6 Termine, einen je Spieltag.");
    a.dates.clear();
    EXPECT_EQ(copy(b, a), "Die Staffel \"Kreisliga A\" hat keine Termine.");
    EXPECT_EQ(b, before);
}

TEST_F(CalendarCopyTest, ARuleThatMadeTheDatesGoesOnForAsManyAsTheLeagueNeeds) {
    const LeagueCalendar rule{date(2027, 8, 22), 7, {date(2027, 9, 5)}};
    // The rule gives this league 22 and 29 August and 12 September. The other league needs six
    // dates, so the rule is carried on with 19 and 26 September and 3 October.
    ApplyCalendar(a, rule);
    EXPECT_EQ(copy(b, a), "");
    EXPECT_EQ(LeagueCalendarOf(b), rule);
    EXPECT_EQ(b.dates, CalendarDates(rule, 6));

    // Dates changed one by one after the rule: only as many as there are.
    a.dates[2] = date(2027, 9, 18);
    // The third date is now 18 September where the rule gives 12 September, so the rule no longer
    // accounts for the dates and cannot supply the three that are lacking.
    EXPECT_EQ(copy(b, a), "Die Staffel \"Kreisliga A\" hat nur 3 Termine; \"Kreisliga B\" "
                          "braucht 6 Termine, einen je Spieltag.");
    // This league has as many days of play but neither dates nor rule, so the need cannot be taken
    // from its own date list. Three dates suffice, and the changed dates are taken as they stand
    // together with the rule.
    League small = a;
    ApplyCalendar(small, std::nullopt);
    EXPECT_EQ(copy(small, a), "");
    EXPECT_EQ(small.dates, a.dates);
    EXPECT_EQ(LeagueCalendarOf(small), rule);
}

} // namespace
} // namespace paarung
