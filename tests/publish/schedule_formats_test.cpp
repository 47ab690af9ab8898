// Whether a schedule can be made in a format, and which writer makes it.

#include "pairing/original_tables.h"
#include "publish/schedule_csv.h"
#include "publish/schedule_formats.h"
#include "publish/schedule_html.h"
#include "publish/schedule_ics.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

// Checks how a schedule document and a format are brought together: whether missing dates rule the
// format out, which text gives the reason, and which writer's output comes back. The tests start
// from one plan of two leagues, turn it into a document for chosen leagues or a single team, and
// pass that on with a format. The clock is a fixed constant, so calendar text can be compared
// exactly.
const std::chrono::sys_seconds kNow{std::chrono::seconds(1'800'000'000)};

// Kreisliga A with dates, Kreisliga B without; each of four teams with numbers 1 to 4.
SeasonPlan twoLeagues() {
    SeasonPlan plan{"Kreis Nord 2027/28", {}, {}, {}, {}, {}, {}};
    for (const char* name : {"Kreisliga A", "Kreisliga B"}) {
        League league;
        league.name = name;
        for (int n = 1; n <= 4; ++n)
            league.teams.push_back(
                {std::string(name) + " " + std::to_string(n), n, {}, {}, {}, {}, {}});
        plan.leagues.push_back(league);
    }
    // Only the first league gets dates, which makes the second the one that holds up a calendar.
    for (unsigned d : {1u, 8u, 15u})
        plan.leagues[0].dates.push_back(
            PlanDate{std::chrono::year(2027), std::chrono::month(8), std::chrono::day(d)});
    return plan;
}

const std::vector<TPaarungMatrix> kTables(2, OriginalTables);

TEST(ScheduleFormats, OnlyTheCalendarNeedsDates) {
    const SeasonPlan plan = twoLeagues();
    const ScheduleDocument undated = LeaguesDocument(plan, kTables, {0, 1});
    for (const ScheduleFormat format :
         {ScheduleFormat::Pdf, ScheduleFormat::Html, ScheduleFormat::Csv}) {
        EXPECT_FALSE(NeedsDates(format));
        EXPECT_EQ(MissingDatesText(undated, format), std::nullopt);
    }
    EXPECT_TRUE(NeedsDates(ScheduleFormat::Ics));
    // One undated league is enough to rule out the calendar for both.
    EXPECT_EQ(MissingDatesText(undated, ScheduleFormat::Ics),
              "Die Staffel \"Kreisliga B\" hat keine Termine; ein Kalender braucht Termine.");
    // With league 1 left out of the document the calendar is possible, though the plan still holds
    // that league without dates.
    EXPECT_EQ(MissingDatesText(LeaguesDocument(plan, kTables, {0}), ScheduleFormat::Ics),
              std::nullopt);
}

TEST(ScheduleFormats, ATeamsCalendarNeedsTheDatesOfItsLeague) {
    const SeasonPlan plan = twoLeagues();
    EXPECT_EQ(MissingDatesText(TeamDocument(plan, kTables, {1, 2}), ScheduleFormat::Ics),
              "Die Staffel \"Kreisliga B\" hat keine Termine; ein Kalender braucht Termine.");
    EXPECT_EQ(MissingDatesText(TeamDocument(plan, kTables, {0, 2}), ScheduleFormat::Ics),
              std::nullopt);
}

TEST(ScheduleFormats, EachTextFormatIsMadeByItsWriterAndThePdfByNone) {
    const ScheduleDocument document = LeaguesDocument(twoLeagues(), kTables, {0});
    EXPECT_EQ(ScheduleText(ScheduleFormat::Html, document, kNow), ScheduleHtml(document));
    EXPECT_EQ(ScheduleText(ScheduleFormat::Csv, document, kNow), ScheduleCsv(document));
    // Both calls must get the same time, since the calendar writer takes it as an input.
    EXPECT_EQ(ScheduleText(ScheduleFormat::Ics, document, kNow), ScheduleIcs(document, kNow));
    EXPECT_EQ(ScheduleText(ScheduleFormat::Pdf, document, kNow), std::nullopt);
}

TEST(ScheduleFormats, MissingNumbersAreNamedForTheChosenLeaguesOnly) {
    SeasonPlan plan = twoLeagues();
    // Zero means no number yet. Choosing {0} therefore gives an empty list, and {0, 1} one text.
    plan.leagues[1].teams[0].number = 0;
    EXPECT_EQ(MissingNumbersTexts(plan, {0}), std::vector<std::string>{});
    EXPECT_EQ(MissingNumbersTexts(plan, {0, 1}),
              std::vector<std::string>{"In der Staffel \"Kreisliga B\" fehlt noch die "
                                       "Schlüsselzahl von \"Kreisliga B 1\"."});
}

} // namespace
} // namespace paarung
