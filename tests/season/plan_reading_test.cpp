/*
 * Checks the reading of season plans from JSON text into a plan, with its problems listed in
 * German, and the writing of such a plan back to text. Most tests take a fresh copy of the example
 * document, change it as JSON or as raw text, pass the text to ReadPlanJson and compare the
 * messages or the resulting plan. Raw text is used where a JSON value cannot hold the fault, such
 * as a field given twice, broken encoding or extreme nesting. Tests of writing send the plan
 * through PlanJsonText, mostly to read it again and demand an equal plan, so reader and writer
 * have to change together.
 */
#include "season/plan_json.h"

#include "season/example_plan.h"

#include <gtest/gtest.h>

#include <functional>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::examplePlanJson;

// Keeps only the message texts, in the order reported. Comparing the result with an expected list
// therefore pins the wording, number and order of the problems.
std::vector<std::string> messages(const std::vector<PlanProblem>& problems) {
    std::vector<std::string> texts;
    for (const PlanProblem& problem : problems)
        texts.push_back(problem.message);
    return texts;
}

// Takes the parts in the order of the written form, so date(2027, 9, 5) stands for "2027-09-05".
// Nothing here checks that the day exists.
PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Samples the example plan field by field. The refusal cases below build on the same document, so
// these values also explain the names and numbers in their messages.
TEST(ReadPlanJson, ReadsTheExamplePlan) {
    const PlanReading reading = ReadPlanJson(examplePlanJson().dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const SeasonPlan& plan = reading.plan;
    EXPECT_EQ(plan.name, "Kreis Nord 2027/28");
    // Has to stop the test on a mismatch, since both leagues are indexed below.
    ASSERT_EQ(plan.leagues.size(), 2u);

    const League& a = plan.leagues[0];
    EXPECT_EQ(a.scheme, Scheme::Single);
    EXPECT_EQ(a.teams[1].name, "SV Süd");
    EXPECT_EQ(a.teams[1].number, 3);
    EXPECT_EQ(a.dates.back(), date(2027, 9, 5));
    // Four teams fill four numbers, so nobody is idle and the bye is 0.
    EXPECT_EQ(LeagueBye(a), 0);

    const League& b = plan.leagues[1];
    // Three teams are rounded up to four numbers, and the number left over, here 4, is the bye.
    // Four numbers give three days a round, and the season of this league has two rounds, hence
    // six days.
    EXPECT_EQ(LeagueNumbers(b), 4);
    EXPECT_EQ(LeagueClass(b), 1);
    EXPECT_EQ(LeagueBye(b), 4);
    EXPECT_EQ(LeagueSeasonDays(b), 6);
    // A team without a number holds 0, which is free for this because real numbers begin at 1.
    EXPECT_EQ(b.teams[2].number, 0);

    ASSERT_EQ(plan.wishes.size(), 6u);
    // A wish with an id of its own is labelled by it; one without is labelled by its place,
    // counted from 1, so index 1 becomes "Wunsch 2".
    EXPECT_EQ(WishLabel(plan, 0), "Platz Nord");
    EXPECT_EQ(WishLabel(plan, 1), "Wunsch 2");
    EXPECT_EQ(plan.wishes[1].weight, 5);
    EXPECT_FALSE(plan.wishes[1].home);
    EXPECT_EQ(plan.wishes[1].dates, std::vector<PlanDate>{date(2027, 9, 5)});
    EXPECT_EQ(plan.wishes[2].homeTeam, "FC Nord");
    EXPECT_EQ(plan.wishes[2].day, 1);
    EXPECT_TRUE(plan.wishes[2].isMust());
    EXPECT_EQ(plan.wishes[3].numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(plan.wishes[5].number, 2);
}

// Two round trips are compared. The plan read from the written text must equal the first plan, and
// writing that second plan must give the same text, so repeated saving does not change a file
// further.
TEST(ReadPlanJson, WrittenPlanReadsBackEqualAndWritesTheSameText) {
    Json document = examplePlanJson();
    // Fields this version does not know survive, wherever they stand.
    document["organiser"] = {{"name", "Kreis Nord"}, {"phone", "0123"}};
    document["leagues"][0]["time"] = "15:00";
    // A team that has more than a name is written as an object instead of a plain string. The
    // checks at the end demand that this one keeps its venue while its neighbour without extras
    // stays a plain string.
    document["leagues"][1]["teams"][2] = {{"name", "Eintracht"}, {"venue", "Waldstadion"}};
    document["wishes"][0]["note"] = "Rasenplatz";
    document["wishes"].push_back({{"kind", "start"}, {"team", "SC Ost"}, {"weight", 2}});
    // Days 1 and 6 are the two ends of the six-day season of this league, both still valid.
    document["wishes"].push_back(
        {{"kind", "home"}, {"team", "Eintracht"}, {"days", {1, 6}}, {"home", true}});
    // 1000 is the greatest weight accepted, as the range 1..1000 in the refusal messages shows.
    document["wishes"].push_back(
        {{"kind", "not-number"}, {"team", "SC Ost"}, {"numbers", {1}}, {"weight", 1000}});

    const PlanReading first = ReadPlanJson(document.dump());
    ASSERT_TRUE(first.sound()) << ::testing::PrintToString(messages(first.problems));
    const std::string text = PlanJsonText(first.plan);
    const PlanReading second = ReadPlanJson(text);
    ASSERT_TRUE(second.sound()) << text;
    EXPECT_EQ(second.plan, first.plan);
    EXPECT_EQ(PlanJsonText(second.plan), text);
    EXPECT_EQ(Json::parse(text)["organiser"]["phone"], "0123");
    EXPECT_EQ(Json::parse(text)["leagues"][1]["teams"][2]["venue"], "Waldstadion");
    EXPECT_EQ(Json::parse(text)["leagues"][1]["teams"][1], "SV Süd II");
}

// Pins the layout and not just the content. The searched pieces start with a line break and the
// exact indentation and end with one, so a list of teams and a wish must each stay on a single
// line, 12 and 8 blanks in.
TEST(ReadPlanJson, WritesReadableLines) {
    const std::string text = PlanJsonText(ReadPlanJson(examplePlanJson().dump()).plan);
    EXPECT_NE(text.find("\n            \"teams\": [\"FC Nord\", \"SV Süd\", \"TuS West\", "
                        "\"SC Ost\"],\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "\n        {\"id\": \"Platz Nord\", \"kind\": \"venue\", \"teams\": [\"FC Nord\", "
            "\"FC Nord II\"]},\n"),
        std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("}\n"));
}

// The three bytes are the UTF-8 byte order mark, which some editors put before the text. JSON
// itself does not know it, so the reader has to skip it.
TEST(ReadPlanJson, AcceptsAByteOrderMark) {
    EXPECT_TRUE(ReadPlanJson("\xEF\xBB\xBF" + examplePlanJson().dump()).sound());
}

// One change to the example plan together with the complete list of messages it must cause. An
// empty list means that the changed plan is accepted.
struct RefusalCase {
    // Becomes part of the test name that GoogleTest builds, so it may hold only letters, digits
    // and underscores and must be unique among the cases.
    const char* name;
    std::function<void(Json&)> change;
    std::vector<std::string> expected;
};

class PlanRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Each case starts from its own copy of the example, so changes do not add up. The document passes
// through dump(), which throws on strings that are not UTF-8; tests of broken encoding therefore
// stand outside this table and work on raw text.
TEST_P(PlanRefusalTest, ReportsEveryProblemWithItsPlace) {
    Json document = examplePlanJson();
    GetParam().change(document);
    const PlanReading reading = ReadPlanJson(document.dump());
    // The whole list is compared, so an additional follow-up message fails a case just as a
    // missing one does. Many changes below adjust a second place for this reason.
    EXPECT_EQ(messages(reading.problems), GetParam().expected);
}

// The index counts from 0 while messages count from 1, so wish(d, 3) is reported as "Wunsch 4".
// The example has six wishes; an index beyond them would not fail but make the library fill the
// list with nulls.
Json& wish(Json& document, std::size_t index) {
    return document["wishes"][index];
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanRefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownTeam",
                    [](Json& d) { wish(d, 3)["team"] = "TuS Weest"; },
                    {"Wunsch 4: Mannschaft \"TuS Weest\" gibt es nicht"}},
        RefusalCase{"UnknownKind",
                    [](Json& d) { wish(d, 0)["kind"] = "ground"; },
                    {"Wunsch 1: Die Art \"ground\" gibt es nicht; es gibt venue, home, start, "
                     "match, number, not-number, same-number, fixed und together."}},
        RefusalCase{"MissingFormat",
                    [](Json& d) { d.erase("format"); },
                    {"Die Formatnummer (\"format\": 1) fehlt."}},
        RefusalCase{"LaterFormat",
                    [](Json& d) { d["format"] = 2; },
                    {"Das Format 2 kann diese Version nicht lesen; sie liest Format 1."}},
        RefusalCase{"TeamNameTwice",
                    [](Json& d) { d["leagues"][1]["teams"][2] = "SC Ost"; },
                    {"Staffel 2, Mannschaft 3: \"SC Ost\" gibt es schon (Staffel 1, "
                     "Mannschaft 4).",
                     "Wunsch 6: Mannschaft \"Eintracht\" gibt es nicht"}},
        // Teams of one league, and leagues, whose names read alike are taken for one.
        RefusalCase{"TeamNamesDifferingOnlyInCase",
                    [](Json& d) {
                        d["leagues"][1]["teams"][2] = "fc nord ii";
                        // Wish 6 names this team, so it has to follow the renaming. Otherwise it
                        // would add a message about an unknown team, as in the case TeamNameTwice.
                        wish(d, 5)["team"] = "fc nord ii";
                    },
                    {"Staffel 2, Mannschaft 3: \"fc nord ii\" und \"FC Nord II\" (Mannschaft "
                     "1) unterscheiden sich nur in Groß- und Kleinschreibung."}},
        RefusalCase{"TeamNamesDifferingOnlyInTheCaseOfAnUmlaut",
                    [](Json& d) {
                        // "ü" and "Ü" are two bytes each in UTF-8, so folding only the ASCII
                        // letters would not find these names alike.
                        d["leagues"][1]["teams"][2] = "SV SÜD II";
                        wish(d, 5)["team"] = "SV SÜD II";
                    },
                    {"Staffel 2, Mannschaft 3: \"SV SÜD II\" und \"SV Süd II\" (Mannschaft "
                     "2) unterscheiden sich nur in Groß- und Kleinschreibung."}},
        RefusalCase{"LeagueNamesDifferingOnlyInCase",
                    [](Json& d) { d["leagues"][1]["name"] = "KREISLIGA A"; },
                    {"Staffel 2: \"KREISLIGA A\" und \"Kreisliga A\" (Staffel 1) unterscheiden "
                     "sich nur in Groß- und Kleinschreibung."}},
        RefusalCase{"NamesDifferingOnlyInBlanksAreOne",
                    [](Json& d) { d["leagues"][1]["teams"][2] = "SC  Ost "; },
                    {"Staffel 2, Mannschaft 3: \"SC Ost\" gibt es schon (Staffel 1, "
                     "Mannschaft 4).",
                     "Wunsch 6: Mannschaft \"Eintracht\" gibt es nicht"}},
        RefusalCase{"TooFewTeams",
                    [](Json& d) {
                        d["leagues"][1]["teams"] = {"FC Nord II", "SV Süd II"};
                        // The last wish names Eintracht, which has just been removed from the
                        // league. The league still has its dates for six days, yet only the count
                        // of teams is reported.
                        d["wishes"].erase(5);
                    },
                    {"Staffel 2: 2 Mannschaften; eine Staffel hat 3 bis 16 Mannschaften."}},
        RefusalCase{"ByeOfAnEvenLeague",
                    [](Json& d) { d["leagues"][0]["bye"] = 4; },
                    {"Staffel 1: Eine Spielfrei-Zahl (\"bye\") gibt es nur bei ungerader "
                     "Mannschaftszahl."}},
        RefusalCase{"DatesOfTheWrongCountAndOrder",
                    [](Json& d) {
                        // Each date is compared with the one before it and must be later. The
                        // second equals the first and the third is a day earlier than the second,
                        // so both are reported beside the wrong count.
                        d["leagues"][1]["dates"] = {"2027-08-21", "2027-08-21", "2027-08-20"};
                    },
                    {"Staffel 2: 3 Termine für 6 Spieltage (\"dates\" braucht einen Termin je "
                     "Spieltag der Saison).",
                     "Staffel 2: Termin 2 (21.08.2027) liegt nicht nach Termin 1 (21.08.2027).",
                     "Staffel 2: Termin 3 (20.08.2027) liegt nicht nach Termin 2 (21.08.2027)."}},
        // A refused date says why, and the count of dates stays the one written.
        RefusalCase{"NoCalendarDate",
                    [](Json& d) { d["leagues"][0]["dates"][1] = "2027-02-29"; },
                    {"Staffel 1: Termin 2 (\"2027-02-29\") gibt es nicht: der Februar 2027 hat "
                     "28 Tage."}},
        RefusalCase{"NoDateOfTheForm",
                    [](Json& d) { d["leagues"][0]["dates"][1] = "2027-8-29"; },
                    {"Staffel 1: Termin 2 (\"2027-8-29\") ist kein Datum der Form JJJJ-MM-TT."}},
        RefusalCase{"NoMonthAndNoDay",
                    [](Json& d) {
                        // The month is judged before the day, and the two refused dates lead to no
                        // message about their order beside the valid one between them.
                        d["leagues"][0]["dates"][0] = "2027-13-01";
                        d["leagues"][0]["dates"][2] = "2027-09-31";
                    },
                    {"Staffel 1: Termin 1 (\"2027-13-01\") gibt es nicht: ein Jahr hat die "
                     "Monate 01 bis 12.",
                     "Staffel 1: Termin 3 (\"2027-09-31\") gibt es nicht: der September 2027 "
                     "hat 30 Tage."}},
        RefusalCase{"DatesOutsideTheYearsOfAnOrganiser",
                    [](Json& d) {
                        // Six dates in rising order, so count and order are right and only the
                        // years at both ends are refused.
                        d["leagues"][1]["dates"] = {"0000-08-21", "2027-08-28", "2027-09-04",
                                                    "2027-09-11", "2027-09-18", "9999-12-31"};
                    },
                    {"Staffel 2: Termin 1 (21.08.0000) liegt nicht in den Jahren 1900 bis 2199.",
                     "Staffel 2: Termin 6 (31.12.9999) liegt nicht in den Jahren 1900 bis 2199."}},
        RefusalCase{"WishDateOutsideTheYearsOfAnOrganiser",
                    [](Json& d) {
                        // The years are judged first: neither date is also reported as one without
                        // a game. The falling order brings no message either, unlike in the dates
                        // of a league.
                        wish(d, 1)["dates"] = {"2200-01-01", "1899-12-31"};
                    },
                    {"Wunsch 2: Der Termin 01.01.2200 liegt nicht in den Jahren 1900 bis 2199.",
                     "Wunsch 2: Der Termin 31.12.1899 liegt nicht in den Jahren 1900 bis 2199."}},
        RefusalCase{"FirstAndLastYearsOfAnOrganiser",
                    [](Json& d) {
                        // The first day of 1900 and the last day of 2199 are the outermost dates
                        // allowed, so both limits belong to the range.
                        d["leagues"][1]["dates"] = {"1900-01-01", "2027-08-28", "2027-09-04",
                                                    "2027-09-11", "2027-09-18", "2199-12-31"};
                    },
                    {}},
        RefusalCase{"NumbersOutOfRangeByeAndTwice",
                    [](Json& d) {
                        // A braced list of pairs that begin with a string becomes a JSON object,
                        // here from team name to number. The messages come in two groups over all
                        // leagues: first what cannot be taken at all, the 0 and the team of
                        // another league, then what contradicts the league, the 5 beyond 1..4, the
                        // second 3 and the bye.
                        d["leagues"][0]["numbers"] = {
                            {"FC Nord", 5}, {"SV Süd", 3}, {"TuS West", 3}, {"SC Ost", 0}};
                        d["leagues"][1]["numbers"] = {{"Eintracht", 4}, {"FC Nord", 1}};
                    },
                    {"Staffel 1, Mannschaft 4: Die Schlüsselzahl 0 ist keine; Schlüsselzahlen "
                     "beginnen bei 1.",
                     "Staffel 2: \"numbers\" nennt \"FC Nord\", die in dieser Staffel nicht "
                     "spielt.",
                     "Staffel 1, Mannschaft 1: Die Schlüsselzahl 5 liegt nicht in 1..4.",
                     "Staffel 1, Mannschaft 3: Die Schlüsselzahl 3 hat schon \"SV Süd\".",
                     "Staffel 2, Mannschaft 3: Die Schlüsselzahl 4 ist die Spielfrei-Zahl der "
                     "Staffel."}},
        RefusalCase{"HomeOnADateWithoutAGame",
                    [](Json& d) {
                        // The fifth of September is the last date of this league, so only the
                        // fourth is refused. The message shows that a wished date must match a day
                        // on which the team's league plays.
                        wish(d, 1)["dates"] = {"2027-09-05", "2027-09-04"};
                    },
                    {"Wunsch 2: Am 04.09.2027 spielt die Staffel \"Kreisliga A\" nicht."}},
        RefusalCase{"HomeOnADayBeyondTheSeason",
                    [](Json& d) {
                        wish(d, 1).erase("dates");
                        // This league has three days, so 3 is the last valid one and only 4 is
                        // refused.
                        wish(d, 1)["days"] = {3, 4};
                    },
                    {"Wunsch 2: Den Spieltag 4 gibt es in der Staffel \"Kreisliga A\" nicht "
                     "(1..3)."}},
        RefusalCase{
            "VenueAcrossLeaguesWithoutDates",
            [](Json& d) { d["leagues"][1].erase("dates"); },
            {"Wunsch 1 (Platz Nord): \"FC Nord\" und \"FC Nord II\" spielen in verschiedenen "
             "Staffeln; dafür brauchen beide Staffeln Termine (\"dates\"), die Staffel "
             "\"Kreisliga B\" hat keine."}},
        RefusalCase{"MatchAcrossLeagues",
                    [](Json& d) { wish(d, 2)["teams"][1] = "SV Süd II"; },
                    {"Wunsch 3: \"FC Nord\" und \"SV Süd II\" spielen nicht in derselben "
                     "Staffel."}},
        RefusalCase{"MatchHomeTeamNotPlaying",
                    [](Json& d) { wish(d, 2)["home"] = "SC Ost"; },
                    {"Wunsch 3: Die Heimmannschaft \"SC Ost\" ist keine der beiden "
                     "Mannschaften."}},
        RefusalCase{"SameNumberAcrossClasses",
                    [](Json& d) {
                        d["leagues"][1]["teams"].push_back("Kickers");
                        d["leagues"][1]["teams"].push_back("Borussia");
                        // Five teams are rounded up to six numbers, which makes five days a round
                        // and ten in the season. The ten dates keep the count right, so only the
                        // wish that joins a class of 4 with one of 6 is left to report.
                        d["leagues"][1]["dates"] = {
                            "2027-08-21", "2027-08-28", "2027-09-04", "2027-09-11", "2027-09-18",
                            "2027-09-25", "2027-10-02", "2027-10-09", "2027-10-16", "2027-10-23"};
                    },
                    {"Wunsch 5: Gleiche Schlüsselzahl gibt es nur in Staffeln derselben Klasse; "
                     "\"SV Süd\" und \"SV Süd II\" spielen mit 4 und 6 Schlüsselzahlen."}},
        RefusalCase{"NumbersOfAnotherLeague",
                    [](Json& d) { wish(d, 5)["number"] = 4; },
                    {"Wunsch 6: Die Schlüsselzahl 4 ist in der Staffel \"Kreisliga B\" die "
                     "Spielfrei-Zahl."}},
        RefusalCase{"WeightOutOfRangeAndWrongTypes",
                    [](Json& d) {
                        // This weight is one above the limit. Its message comes last although its
                        // wish is the first of the three, because values of a wrong type are
                        // reported while reading, before the ranges of all wishes are judged.
                        wish(d, 1)["weight"] = 1001;
                        wish(d, 3)["numbers"] = {1, "2"};
                        wish(d, 4)["teams"] = "SV Süd";
                    },
                    {"Wunsch 4: \"numbers\" enthält \"2\"; dort stehen nur ganze Zahlen.",
                     "Wunsch 5: \"teams\" muss eine Liste sein.",
                     "Wunsch 2: Das Gewicht 1001 liegt nicht in 1..1000."}},
        RefusalCase{"FieldOfAnotherKind",
                    [](Json& d) {
                        wish(d, 0)["dates"] = {"2027-08-22"};
                        wish(d, 3)["team"] = nullptr;
                        wish(d, 3).erase("team");
                        // Naming the team in "teams" does not replace "team" for this kind. The
                        // wish is reported once, for the missing field, and not a second time for
                        // the one that does not belong to it.
                        wish(d, 3)["teams"] = {"TuS West"};
                    },
                    {"Wunsch 4: Ein Wunsch der Art \"number\" nennt seine Mannschaft mit "
                     "\"team\".",
                     "Wunsch 1 (Platz Nord): \"dates\" gehört nicht zu einem Wunsch der Art "
                     "\"venue\"."}},
        RefusalCase{"LabelTwice",
                    [](Json& d) { wish(d, 3)["id"] = "Wunsch 2"; },
                    {"Wunsch 4 (Wunsch 2): Die Kennung \"Wunsch 2\" trägt schon Wunsch 2."}},
        RefusalCase{"WishNamedByItsId",
                    [](Json& d) {
                        // With an id, messages name a wish by its place and its id together. One
                        // wish fails on a wrong type and the other on its meaning, so the label is
                        // checked in both groups of messages.
                        wish(d, 2)["id"] = "Erstes Spiel";
                        wish(d, 2)["home"] = "SC Ost";
                        wish(d, 3)["id"] = "Zahl West";
                        wish(d, 3)["numbers"] = {1, "2"};
                    },
                    {"Wunsch 4 (Zahl West): \"numbers\" enthält \"2\"; dort stehen nur ganze "
                     "Zahlen.",
                     "Wunsch 3 (Erstes Spiel): Die Heimmannschaft \"SC Ost\" ist keine der "
                     "beiden Mannschaften."}},
        // Names go into calendars, web pages, CSV and report tables: no control characters.
        RefusalCase{"ControlCharacterInThePlanName",
                    [](Json& d) { d["name"] = "Kreis Nord\x7f"; },
                    {"Der Name der Saison \"Kreis Nord<U+007F>\" enthält ein Steuerzeichen "
                     "(U+007F)."}},
        RefusalCase{"ControlCharacterInALeagueName",
                    [](Json& d) { d["leagues"][0]["name"] = "Kreisliga\nA"; },
                    {"Staffel 1: Der Name \"Kreisliga<U+000A>A\" enthält ein Steuerzeichen "
                     "(U+000A)."}},
        RefusalCase{"ControlCharacterInATeamName",
                    [](Json& d) {
                        // The length 10 covers nine letters and the NUL; without it the string
                        // would end before the NUL. dump() writes the character as an escape, so
                        // it reaches the reader inside the name and not as a raw byte.
                        d["leagues"][1]["teams"][2] = std::string("Eintracht\0", 10);
                        // The wish uses the same name, NUL included, so it still finds its team
                        // and only the team name is reported.
                        wish(d, 5)["team"] = std::string("Eintracht\0", 10);
                    },
                    {"Staffel 2, Mannschaft 3: Der Name \"Eintracht<U+0000>\" enthält ein "
                     "Steuerzeichen (U+0000)."}},
        RefusalCase{"ControlCharacterInAWishedTeam",
                    [](Json& d) { wish(d, 5)["team"] = "Eintracht\a"; },
                    {"Wunsch 6: Mannschaft \"Eintracht<U+0007>\" gibt es nicht"}},
        RefusalCase{
            "ControlCharactersInVenues",
            [](Json& d) {
                // U+0085 lies above ASCII and takes two bytes in UTF-8, so a check of single bytes
                // below 32 would miss it.
                d["leagues"][0]["venue"] = "Kreis\u0085sportplatz";
                d["leagues"][1]["teams"][2] = {{"name", "Eintracht"}, {"venue", "Wald\rstadion"}};
            },
            {"Staffel 1: Der Spielort \"Kreis<U+0085>sportplatz\" enthält ein "
             "Steuerzeichen (U+0085).",
             "Staffel 2, Mannschaft 3: Der Spielort \"Wald<U+000D>stadion\" enthält "
             "ein Steuerzeichen (U+000D)."}},
        RefusalCase{"ControlCharacterInAWishId",
                    [](Json& d) { wish(d, 0)["id"] = "Platz\tNord"; },
                    {"Wunsch 1 (Platz<U+0009>Nord): Die Kennung \"Platz<U+0009>Nord\" enthält "
                     "ein Steuerzeichen (U+0009)."}},
        RefusalCase{"ControlCharacterInAKickOff",
                    [](Json& d) { d["leagues"][0]["time"] = "15:00\n"; },
                    {"Staffel 1: Die Anstoßzeit \"15:00<U+000A>\" ist keine Uhrzeit der Form "
                     "HH:MM (00:00 bis 23:59)."}},
        RefusalCase{"VisibleCharactersBesideControls",
                    [](Json& d) { d["leagues"][0]["venue"] = "Platz\u00a0Süd \u2013 Nord"; },
                    {}},
        RefusalCase{"SchemeMissingAndUnknown",
                    [](Json& d) {
                        // A missing and an unknown scheme are told apart, and both messages list
                        // the valid words.
                        d["leagues"][0].erase("scheme");
                        d["leagues"][1]["scheme"] = "doppelt";
                    },
                    {"Staffel 1: Die Spielordnung (\"scheme\") fehlt: einfach, gespiegelt, "
                     "umgekehrt oder englisch.",
                     "Staffel 2: Die Spielordnung \"doppelt\" gibt es nicht; es gibt einfach, "
                     "gespiegelt, umgekehrt und englisch."}},
        // Numbers beyond what a plan can mean are quoted as written, not as a stand-in.
        RefusalCase{"NumbersBeyondAnyRangeQuotedAsWritten",
                    [](Json& d) {
                        d["leagues"][0]["numbers"]["FC Nord"] = 99999999999;
                        d["leagues"][1]["bye"] = 18446744073709551615ull;
                        // This is 2 to the power of 63, one more than a signed 64-bit number
                        // holds, so the reader has to keep it as unsigned to quote it correctly.
                        wish(d, 1)["weight"] = 9223372036854775808ull;
                        wish(d, 2)["day"] = -4294967297;
                        // 4294967298 is 2 to the power of 32 plus 2. Cut to 32 bits it would be 2,
                        // and the wish would silently read as the valid numbers 1 and 2.
                        wish(d, 3)["numbers"] = {1, 4294967298};
                        wish(d, 5)["number"] = -5000000000;
                        // 4294967297 cut to 32 bits would be day 1, which exists. The wish is
                        // appended to the six of the example and so is reported as "Wunsch 7".
                        d["wishes"].push_back(
                            {{"kind", "home"}, {"team", "SC Ost"}, {"days", {4294967297}}});
                    },
                    {"Staffel 1, Mannschaft 1: Die Schlüsselzahl 99999999999 gibt es nicht.",
                     "Staffel 2: Die Spielfrei-Zahl 18446744073709551615 gibt es nicht.",
                     "Wunsch 2: Das Gewicht 9223372036854775808 liegt nicht in 1..1000.",
                     "Wunsch 3: Den Spieltag -4294967297 gibt es nicht.",
                     "Wunsch 4: Die Schlüsselzahl 4294967298 gibt es nicht.",
                     "Wunsch 6: Die Schlüsselzahl -5000000000 gibt es nicht.",
                     "Wunsch 7: Den Spieltag 4294967297 gibt es nicht."}},
        RefusalCase{"NotAnObject",
                    [](Json& d) {
                        d = Json::array({1, 2});
                    },
                    {"Die Datei enthält kein JSON-Objekt; ein Saisonplan beginnt mit \"{\"."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPlanJson, NamesTheLineAndColumnOfASyntaxError) {
    // Line and column count from 1. In the third line two blanks, the quoted name, the colon and a
    // blank fill ten columns, so the K of the bare word stands in column 11.
    const PlanReading reading = ReadPlanJson("{\n  \"format\": 1,\n  \"name\": Kreis\n}");
    EXPECT_EQ(messages(reading.problems),
              std::vector<std::string>{
                  "Die Datei lässt sich nicht als Saisonplan lesen: In Zeile 3, Spalte 11 "
                  "fehlt ein Zeichen oder steht eines zu viel (etwa ein Komma, eine Klammer "
                  "oder ein Anführungszeichen)."});
}

// Correct JSON, but the number fits no number type: refused with its place, not thrown.
TEST(ReadPlanJson, NamesANumberTooLargeForAnyType) {
    // Leading zeros in an exponent are allowed, so this is 19 times 10 to the power of 800, while
    // a double ends near 1.8 times 10 to the power of 308.
    const PlanReading reading = ReadPlanJson("{\n  \"format\": 19E00000000800\n}");
    EXPECT_EQ(messages(reading.problems),
              std::vector<std::string>{"Die Datei enthält eine Zahl, die zu groß ist: "
                                       "19E00000000800 in Zeile 2, Spalte 13."});
}

// Written as raw text because a JSON object in memory holds a name only once. The repetition is
// tested inside "numbers", where the message also names that field, and directly in a wish, where
// it names only the wish.
TEST(ReadPlanJson, RefusesAFieldGivenTwice) {
    const std::string text = R"({"format": 1, "name": "x", "leagues": [
        {"name": "A", "table": "original", "scheme": "einfach", "teams": ["a", "b", "c", "d"],
         "numbers": {"a": 1, "a": 2}}],
        "wishes": [{"kind": "fixed", "team": "a", "number": 1, "number": 2}]})";
    EXPECT_EQ(messages(ReadPlanJson(text).problems),
              (std::vector<std::string>{
                  "Staffel 1: Das Feld \"a\" steht doppelt in \"numbers\"; welcher Wert gilt, "
                  "wäre nicht eindeutig.",
                  "Wunsch 1: Das Feld \"number\" steht doppelt; welcher Wert gilt, wäre nicht "
                  "eindeutig."}));
}

TEST(ReadPlanJson, RefusesTextThatIsNoUtf8) {
    Json document = examplePlanJson();
    std::string text = document.dump();
    // The literal is split because "d" is a hexadecimal digit and would otherwise be read as part
    // of the escape. The byte FC is "ü" in Latin-1 and cannot occur in UTF-8; it is put in after
    // dump(), which would throw on it.
    text.replace(text.find("Süd"), 3,
                 "S\xFC"
                 "d");
    EXPECT_FALSE(ReadPlanJson(text).sound());
}

// What an example plan becomes with `tail` in place of its final "}".
std::string examplePlanWith(const std::string& tail) {
    // The tail has to bring a leading comma for a further field and the closing brace itself, as
    // in ", \"x\": 1}".
    std::string text = examplePlanJson().dump();
    text.pop_back();
    return text + tail;
}

// Gives that many empty lists inside one another: nested(2) is "[[]]". The depth must not be
// negative, since it is converted to an unsigned size.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// A plan needs about six levels; far deeper nesting is refused with its place before any
// step of reading or writing could exhaust the stack.
TEST(ReadPlanJson, RefusesNestingDeeperThanAnyPlanNeeds) {
    // The outer brace is level 1 and the first bracket, in column 20, is level 2. Level 33, the
    // first one too many, is therefore the 32nd bracket, in column 51.
    const std::string text = "{\"format\": 1, \"x\": " + nested(50000) + "}";
    EXPECT_EQ(messages(ReadPlanJson(text).problems),
              std::vector<std::string>{"Die Datei ist zu tief verschachtelt: mehr als 32 Ebenen "
                                       "in Zeile 1, Spalte 51; ein Saisonplan braucht etwa 6."});
    // The brace and 31 brackets make exactly 32 levels, the deepest that is accepted. The check
    // after it demands that writing adds no level, or the saved plan could not be loaded.
    const PlanReading deepest = ReadPlanJson(examplePlanWith(", \"x\": " + nested(31) + "}"));
    ASSERT_TRUE(deepest.sound()) << ::testing::PrintToString(messages(deepest.problems));
    EXPECT_TRUE(ReadPlanJson(PlanJsonText(deepest.plan)).sound());
}

// The parser would take a NUL byte for the end of the text.
TEST(ReadPlanJson, RefusesANulByteLikeAnyTextAfterThePlan) {
    const std::string plan = examplePlanJson().dump();
    // The tail starts with a blank at plan.size() + 1, so the offending character is one further.
    // The plan contains umlauts and size() counts bytes, so the expected column is counted in
    // bytes as well.
    const std::string expected = "Die Datei lässt sich nicht als Saisonplan lesen: In Zeile 1, "
                                 "Spalte " +
                                 std::to_string(plan.size() + 2) +
                                 " fehlt ein Zeichen oder steht eines zu viel (etwa ein Komma, "
                                 "eine Klammer oder ein Anführungszeichen).";
    // The explicit length 3 keeps the NUL and the x behind it. Both tails must give the same
    // message at the same column.
    for (const std::string& tail : {std::string(" x"), std::string(" \0x", 3)})
        EXPECT_EQ(messages(ReadPlanJson(plan + tail).problems), std::vector<std::string>{expected})
            << ::testing::PrintToString(tail);
}

// Works for ASCII only, where a UTF-16 unit is the character and a zero byte: "{" becomes 00 7B in
// big endian and 7B 00 in little endian. The byte order mark is left to the caller.
std::string utf16(std::string_view ascii, bool bigEndian) {
    std::string text;
    for (const char c : ascii)
        text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return text;
}

TEST(ReadPlanJson, NamesTheEncodingOfAPlanThatIsNoUtf8) {
    const std::string plan = R"({"format": 1, "leagues": []})";
    const std::vector<std::string> utf16Message{
        "Die Datei ist nicht in UTF-8 geschrieben, sondern in UTF-16; ein Saisonplan ist "
        "UTF-8-Text. Speichern Sie ihn als UTF-8."};
    EXPECT_EQ(messages(ReadPlanJson("\xFF\xFE" + utf16(plan, false)).problems), utf16Message);
    EXPECT_EQ(messages(ReadPlanJson("\xFE\xFF" + utf16(plan, true)).problems), utf16Message);
    // Without a byte order mark the encoding can be told only from the bytes themselves, of which
    // every second one is zero here.
    EXPECT_EQ(messages(ReadPlanJson(utf16(plan, false)).problems), utf16Message);

    std::string latin1 = examplePlanJson().dump(2);
    // Turns each two-byte "ü" into the single byte FC until none is left. In the indented text the
    // first one follows eight blanks, the quote and "SV S", which puts it in column 14.
    for (std::size_t at; (at = latin1.find("ü")) != std::string::npos;)
        latin1.replace(at, 2, "\xFC");
    EXPECT_EQ(messages(ReadPlanJson(latin1).problems),
              std::vector<std::string>{
                  "Die Datei ist nicht in UTF-8 geschrieben, sondern wohl in Latin-1 (ISO 8859-1 "
                  "oder Windows-1252): das erste fremde Zeichen steht in Zeile 10, Spalte 14. Ein "
                  "Saisonplan ist UTF-8-Text; speichern Sie ihn als UTF-8."});
}

// What is written must load again and stay about the size of what was read, however deep or
// long the fields that this version does not know.
TEST(ReadPlanJson, WritesUnknownFieldsAboutTheSizeTheyWereRead) {
    std::string many;
    for (int i = 0; i < 160000; ++i)
        many += i == 0 ? "{}" : ",{}";
    // The shapes are one deep field, one flat list of 160000 empty objects, and two deep lists
    // side by side. Indenting by level or giving each item a line of its own would make them grow
    // far beyond what was read. The outer list and its 30 inner levels again reach the limit of 32
    // with the plan's own brace.
    for (const std::string& field :
         {nested(31), "[" + many + "]", "[" + nested(30) + "," + nested(30) + "]"}) {
        const std::string text = examplePlanWith(", \"x\": " + field + "}");
        const PlanReading reading = ReadPlanJson(text);
        ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
        const std::string written = PlanJsonText(reading.plan);
        // Twice the size plus 200 characters leaves room for the line breaks and indentation of
        // the known fields.
        EXPECT_LT(written.size(), 2 * text.size() + 200) << field.substr(0, 40);
        const PlanReading again = ReadPlanJson(written);
        ASSERT_TRUE(again.sound()) << ::testing::PrintToString(messages(again.problems));
        EXPECT_EQ(again.plan, reading.plan);
    }
}

// Many items or fields take a reader no more than linear time; these are the shapes that
// once took quadratic time, read correctly (bench/ measures their time).
TEST(ReadPlanJson, ReadsAnUnknownObjectWithManyFields) {
    std::string fields;
    for (int i = 0; i < 20000; ++i)
        fields += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
    // The tail ends with two braces, one for the unknown object and one for the plan. Count and
    // last field together show that nothing was dropped or cut off.
    const PlanReading reading = ReadPlanJson(examplePlanWith(", \"x\": {" + fields + "}}"));
    ASSERT_TRUE(reading.sound());
    const Json written = Json::parse(PlanJsonText(reading.plan));
    EXPECT_EQ(written["x"].size(), 20000u);
    EXPECT_EQ(written["x"]["k19999"], 19999);
}

// A field this version does not read is kept as it was written, only without the blanks
// between its tokens, wherever it stands: nothing of it is rewritten.
TEST(ReadPlanJson, KeepsUnknownFieldsAsTheirText) {
    // Covers what a parse and rewrite would lose: the zero of 2.50, the sign of -0, the escape in
    // place of "ü" and the order of b before a. The blanks after x lie inside a string and must
    // stay, and the escaped quote behind them must not end that string.
    const std::string value = "{\"b\": [1, 2.50, -0],\n \"a\": \"x  \\\" \\u00fc\", \"c\": {}}";
    const std::string kept = "{\"b\":[1,2.50,-0],\"a\":\"x  \\\" \\u00fc\",\"c\":{}}";
    Json document = examplePlanJson();
    std::string text = document.dump();
    // Inserts the field right behind the first place where the given text occurs, so that text
    // must be present, spelled without blanks as dump() writes it.
    const auto put = [&](std::string_view before) {
        text.insert(text.find(before) + before.size(), "\"later\": " + value + ", ");
    };
    put("{\"format\":1,");  // the plan
    put("\"leagues\":[{"); // its first league
    put("\"wishes\":[{");  // its first wish
    // Goes before the closing brace and so becomes the last field of the plan. The extra fields
    // are expected in the order in which they stand in the text.
    text.insert(text.size() - 1, ", \"n\": 1.50"); // a plain value
    const PlanReading reading = ReadPlanJson(text);
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const ExtraFields expected{{"later", kept}};
    EXPECT_EQ(reading.plan.leagues[0].extra, expected);
    EXPECT_EQ(reading.plan.wishes[0].extra, expected);
    EXPECT_EQ(reading.plan.extra, (ExtraFields{{"later", kept}, {"n", "1.50"}}));
    EXPECT_EQ(ReadPlanJson(PlanJsonText(reading.plan)).plan, reading.plan);
}

// Names are compared as they read, not as they are written, also where nothing is built.
TEST(ReadPlanJson, RefusesAFieldGivenTwiceInsideAnUnknownField) {
    // The pairs test how names are compared: an escape equals the letter it stands for, an escaped
    // quote belongs to the name even with another field in between, and in the last pair the
    // doubled backslash leaves the quote after it as the end of the name.
    for (const std::string names : {R"("a": 1, "\u0061": 2)", R"("\"a": 1, "b": 0, "\"a": 2)",
                                    R"("a\\": [], "a\\": {})"}) {
        Json document = examplePlanJson();
        std::string text = document.dump();
        const std::string league = "\"leagues\":[{";
        text.insert(text.find(league) + league.size(),
                    "\"later\": {\"x\": 0, " + names + "}, ");
        const std::vector<std::string> found = messages(ReadPlanJson(text).problems);
        ASSERT_EQ(found.size(), 1u) << names;
        // Only the beginning and the end of the message are pinned, so the test does not depend on
        // how the name itself is quoted.
        EXPECT_TRUE(found[0].starts_with("Staffel 1: Das Feld ")) << found[0];
        EXPECT_TRUE(found[0].ends_with("steht doppelt in \"later\"; welcher Wert gilt, wäre "
                                       "nicht eindeutig."))
            << found[0];
    }
}

TEST(ReadPlanJson, WritesFieldsInTheOrderOfTheFormat) {
    Json document = examplePlanJson();
    // A plan without a name stays sound, and the field must be left out on writing instead of
    // appearing empty.
    document.erase("name");
    Json& league = document["leagues"][0];
    // These fields are added in exactly the reverse of the order expected in the output, so a
    // writer that merely kept the order of reading would fail.
    league["later"] = 1;
    league["calendar"] = {{"first", "2027-08-22"}, {"interval", 7}};
    league["venue"] = "Kreissportplatz";
    league["time"] = "15:00";
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    const Json written = Json::parse(PlanJsonText(reading.plan));
    EXPECT_FALSE(written.contains("name"));
    std::vector<std::string> order;
    // The order can be checked this way because ordered_json keeps fields as they stand in the
    // text; the default JSON type would sort them by name.
    for (const auto& [key, value] : written["leagues"][0].items())
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"name", "table", "teams", "scheme", "dates",
                                               "numbers", "time", "venue", "calendar", "later"}));
}

} // namespace
} // namespace paarung
