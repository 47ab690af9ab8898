// The plan's `changes` (games moved, called off, put back) as the plan file holds them: read,
// written back the same, and every entry of the wrong shape refused with its place.

#include "season/plan_json.h"

#include "season/example_plan.h"

#include <gtest/gtest.h>

#include <functional>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;
using testsupport::examplePlanJson;

// Keeps the order of the problems. The refusal cases compare the whole list, so a message too
// many, one missing or two swapped all fail.
std::vector<std::string> messages(const std::vector<PlanProblem>& problems) {
    std::vector<std::string> texts;
    for (const PlanProblem& problem : problems)
        texts.push_back(problem.message);
    return texts;
}

// The example with a ground, and its Kreisliga A game FC Nord – SV Süd moved, then another
// game of it called off, moved and put back.
Json planWithChanges() {
    Json document = examplePlanJson();
    // Bears the name that the third change uses. It also gives the written text a "grounds" key,
    // whose place before "changes" the reading test checks.
    document["grounds"] = Json::array({{{"name", "Südstadion"}, {"capacity", 1}}});
    // The tests reach these by index, so their order is fixed. "venue" and "ground" stand in
    // different entries because one change may name only one of them, and the third entry shows
    // that "note" and "made" may both be absent.
    document["changes"] = Json::array(
        {{{"league", "Kreisliga A"},
          {"home", "FC Nord"},
          {"away", "SV Süd"},
          {"date", "2027-10-13"},
          {"time", "19:30"},
          {"venue", "Kunstrasen am Bad"},
          {"note", "Platz gesperrt"},
          {"made", "2027-10-02T18:00:00+02:00"},
          {"by", {{"name", "Staffelleiter"}, {"phone", "0123"}}}}, // a later format's field
         {{"league", "Kreisliga A"},
          {"home", "SC Ost"},
          {"away", "TuS West"},
          {"cancelled", true},
          {"made", "2027-10-03T09:15:00+02:00"}},
         {{"league", "Kreisliga A"},
          {"home", "SC Ost"},
          {"away", "TuS West"},
          {"date", "2027-11-03"},
          {"ground", "Südstadion"}},
         {{"league", "Kreisliga A"},
          {"home", "SC Ost"},
          {"away", "TuS West"},
          {"restored", true},
          {"note", "doch gespielt"},
          {"made", "2027-10-30T12:00:00+01:00"}}});
    return document;
}

PlanDate date(int y, unsigned m, unsigned d) {
    return PlanDate{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

TEST(PlanChanges, AreReadWithEveryFieldAndWrittenBackTheSame) {
    const PlanReading first = ReadPlanJson(planWithChanges().dump());
    ASSERT_TRUE(first.sound()) << ::testing::PrintToString(messages(first.problems));
    const std::vector<GameChange>& changes = first.plan.changes;
    ASSERT_EQ(changes.size(), 4u);

    const GameChange& moved = changes[0];
    EXPECT_EQ(moved.league, "Kreisliga A");
    EXPECT_EQ(moved.home, "FC Nord");
    EXPECT_EQ(moved.away, "SV Süd");
    EXPECT_EQ(moved.date, date(2027, 10, 13));
    // A flag that the entry does not write reads as false, and an absent text field such as
    // `ground` as the empty string.
    EXPECT_FALSE(moved.cancelled);
    EXPECT_FALSE(moved.restored);
    EXPECT_EQ(moved.time, "19:30");
    EXPECT_EQ(moved.venue, "Kunstrasen am Bad");
    EXPECT_EQ(moved.ground, "");
    EXPECT_EQ(moved.note, "Platz gesperrt");
    EXPECT_EQ(moved.made, "2027-10-02T18:00:00+02:00");
    // A field the format does not know is kept in `extra` under its name rather than dropped.
    // Exactly one entry also proves that no known field has strayed in there.
    ASSERT_EQ(moved.extra.size(), 1u);
    EXPECT_EQ(moved.extra[0].name, "by");

    EXPECT_TRUE(changes[1].cancelled);
    EXPECT_FALSE(changes[1].date.has_value());
    EXPECT_EQ(changes[2].ground, "Südstadion");
    EXPECT_TRUE(changes[3].restored);
    EXPECT_EQ(changes[3].note, "doch gespielt");

    // Text to plan, plan to text, then both again. Equal plans show that writing loses nothing
    // that `SeasonPlan` compares; equal texts show that the form settles at the first writing, so
    // saving again without an edit changes nothing.
    const std::string text = PlanJsonText(first.plan);
    const PlanReading second = ReadPlanJson(text);
    ASSERT_TRUE(second.sound()) << text;
    EXPECT_EQ(second.plan, first.plan);
    EXPECT_EQ(PlanJsonText(second.plan), text);
    // The fields in the order of the format, the unknown one last, only those with a value.
    EXPECT_NE(text.find("            \"away\": \"SV Süd\",\n"
                        "            \"date\": \"2027-10-13\",\n"
                        "            \"time\": \"19:30\",\n"
                        "            \"venue\": \"Kunstrasen am Bad\",\n"
                        "            \"note\": \"Platz gesperrt\",\n"
                        "            \"made\": \"2027-10-02T18:00:00+02:00\",\n"
                        "            \"by\": {\"name\": \"Staffelleiter\", \"phone\": \"0123\"}\n"
                        "        },\n"),
              std::string::npos)
        << text;
    // The game called off shows what is left out: nothing stands between "cancelled" and "made",
    // neither "restored": false nor an empty "note". The missing comma after "made" shows that it
    // is the last field.
    EXPECT_NE(text.find("            \"away\": \"TuS West\",\n"
                        "            \"cancelled\": true,\n"
                        "            \"made\": \"2027-10-03T09:15:00+02:00\"\n"),
              std::string::npos);
    EXPECT_EQ(Json::parse(text)["changes"][0]["by"]["phone"], "0123");
    EXPECT_LT(text.find("\"grounds\""), text.find("\"changes\""));
}

TEST(PlanChanges, AreLeftOutWhenThereAreNone) {
    const PlanReading reading = ReadPlanJson(examplePlanJson().dump());
    ASSERT_TRUE(reading.sound());
    // Searched without quotes, so that an empty list would be found too: a plan without changes
    // must not gain the key by being saved.
    EXPECT_EQ(PlanJsonText(reading.plan).find("changes"), std::string::npos);
}

// Names read as the plan's names are: "SV  Süd " is the team "SV Süd".
TEST(PlanChanges, NameTheGameInTheFormOfThePlansNames) {
    Json document = planWithChanges();
    document["changes"][0]["away"] = " SV  Süd ";
    document["changes"][0]["league"] = "Kreisliga  A ";
    const PlanReading reading = ReadPlanJson(document.dump());
    ASSERT_TRUE(reading.sound()) << ::testing::PrintToString(messages(reading.problems));
    EXPECT_EQ(reading.plan.changes[0].away, "SV Süd");
    EXPECT_EQ(reading.plan.changes[0].league, "Kreisliga A");
}

// One way to spoil a change and all the messages it must bring, in order. `name` becomes part of
// the gtest name, so it has to be unique in the list and made of letters, digits or underscores.
struct ChangeRefusal {
    const char* name;
    std::function<void(Json& change)> alter; // a copy of the first change
    std::vector<std::string> expected;
};

class ChangeRefusalTest : public ::testing::TestWithParam<ChangeRefusal> {};

// The third change of the plan is the one altered, so that its place shows.
TEST_P(ChangeRefusalTest, NamesTheChangeAndWhatIsWrong) {
    Json document = planWithChanges();
    // A copy by value: altering it leaves the first entry of the document sound. The copy then
    // goes to index 2, which the messages call "Änderung 3" because they count from one.
    Json change = document["changes"][0];
    change.erase("by");
    GetParam().alter(change);
    document["changes"][2] = change;
    const PlanReading reading = ReadPlanJson(document.dump());
    EXPECT_EQ(messages(reading.problems), GetParam().expected);
    // The kind decides more than the wording does: the editor refuses a plan with a problem of
    // kind Shape instead of opening it for mending.
    for (const PlanProblem& problem : reading.problems)
        EXPECT_EQ(problem.kind, ProblemKind::Shape) << problem.message;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Changes, ChangeRefusalTest, ::testing::Values(
    ChangeRefusal{"NoObject", [](Json& c) { c = "FC Nord – SV Süd am 13.10."; },
        {"Änderung 3: Eine Änderung ist ein JSON-Objekt mit \"league\", \"home\" und "
         "\"away\"."}},
    ChangeRefusal{"GameNotNamed", [](Json& c) { c.erase("league"); c.erase("away"); },
        {"Änderung 3: Die Staffel (\"league\") fehlt.",
         "Änderung 3: Die Gastmannschaft (\"away\") fehlt."}},
    ChangeRefusal{"HomeTeamOfBlanks", [](Json& c) { c["home"] = "  "; },
        {"Änderung 3: Die Heimmannschaft (\"home\") ist leer."}},
    ChangeRefusal{"AwayTeamNoText", [](Json& c) { c["away"] = 3; },
        {"Änderung 3: \"away\" muss ein Text sein."}},
    ChangeRefusal{"NothingBecomesOfTheGame", [](Json& c) {
            // Time and venue belong to a new date, so they go with it. What remains is a sound
            // game of which nothing becomes, and just one message is due.
            c.erase("date"); c.erase("time"); c.erase("venue"); },
        {"Änderung 3: Es fehlt, was aus dem Spiel wird: ein neuer Termin (\"date\"), "
         "\"cancelled\": true oder \"restored\": true."}},
    ChangeRefusal{"CancelledFalseIsNothing", [](Json& c) {
            // False counts as not written: the message is the same as in the case above, and only
            // true calls a game off.
            c.erase("date"); c.erase("time"); c.erase("venue"); c["cancelled"] = false; },
        {"Änderung 3: Es fehlt, was aus dem Spiel wird: ein neuer Termin (\"date\"), "
         "\"cancelled\": true oder \"restored\": true."}},
    ChangeRefusal{"MovedAndCancelled", [](Json& c) { c["cancelled"] = true; },
        {"Änderung 3: \"date\" und \"cancelled\": true schließen einander aus: ein Spiel wird "
         "verlegt, abgesetzt oder zurückgenommen."}},
    ChangeRefusal{"AllThree", [](Json& c) { c["cancelled"] = true; c["restored"] = true; },
        {"Änderung 3: \"date\", \"cancelled\": true und \"restored\": true schließen einander "
         "aus: ein Spiel wird verlegt, abgesetzt oder zurückgenommen."}},
    // A field of the wrong shape gets its own message alone.
    ChangeRefusal{"CancelledNoTruthValue", [](Json& c) {
            // No date and no true flag are left, as in the cases above, yet the message about the
            // missing outcome must not follow: the entry did name one, in the wrong shape.
            c.erase("date"); c.erase("time"); c.erase("venue"); c["cancelled"] = "ja"; },
        {"Änderung 3: \"cancelled\" muss true oder false sein."}},
    ChangeRefusal{"DateNoText", [](Json& c) { c["date"] = 20271013; },
        {"Änderung 3: \"date\" muss ein Text sein."}},
    ChangeRefusal{"DateInGermanForm", [](Json& c) { c["date"] = "13.10.2027"; },
        {"Änderung 3: Das Datum \"13.10.2027\" ist kein Datum der Form JJJJ-MM-TT."}},
    ChangeRefusal{"NoSuchDay", [](Json& c) { c["date"] = "2027-02-29"; },
        {"Änderung 3: Das Datum \"2027-02-29\" gibt es nicht: der Februar 2027 hat 28 Tage."}},
    ChangeRefusal{"DateBeyondTheYears", [](Json& c) { c["date"] = "2250-10-13"; },
        {"Änderung 3: Das Datum \"2250-10-13\" liegt nicht in den Jahren 1900 bis 2199."}},
    ChangeRefusal{"TimeOfAnotherForm", [](Json& c) { c["time"] = "19.30"; },
        {"Änderung 3: Die Anstoßzeit \"19.30\" ist keine Uhrzeit der Form HH:MM (00:00 bis "
         "23:59)."}},
    ChangeRefusal{"TimeTheClocksSkip", [](Json& c) {
            // Date and time are each of the right form; only together are they wrong. The case
            // needs a day on which summer time begins: a day later 02:30 would be a time like any
            // other.
            c["date"] = "2028-03-26"; c["time"] = "02:30"; },
        {"Änderung 3: Die Anstoßzeit 02:30 gibt es am 26.03.2028 nicht: in dieser Nacht wird "
         "die Uhr von 02:00 auf 03:00 Uhr (Sommerzeit) vorgestellt."}},
    ChangeRefusal{"TimeAndVenueOfACancelledGame", [](Json& c) {
            // Only the date goes. "time" and "venue" stay behind from the copied change, and each
            // gets its own message.
            c.erase("date"); c["cancelled"] = true; },
        {"Änderung 3: \"time\" gehört nur zu einer Änderung mit neuem Termin (\"date\").",
         "Änderung 3: \"venue\" gehört nur zu einer Änderung mit neuem Termin (\"date\")."}},
    ChangeRefusal{"GroundOfARestoredGame", [](Json& c) {
            c.erase("date"); c.erase("time"); c.erase("venue"); c["restored"] = true;
            c["ground"] = "Südstadion"; },
        {"Änderung 3: \"ground\" gehört nur zu einer Änderung mit neuem Termin (\"date\")."}},
    ChangeRefusal{"VenueAndGround", [](Json& c) { c["ground"] = "Südstadion"; },
        {"Änderung 3: Eine Änderung nennt den Spielort (\"venue\") oder den Platz (\"ground\"), "
         "nicht beide."}},
    ChangeRefusal{"ControlCharacters", [](Json& c) {
            // dump() writes the characters as JSON escapes, so the document stays valid JSON and
            // the check of the fields has to find them. The tab is not folded away like a blank,
            // and the message spells it <U+0009> in place of the raw character.
            c["home"] = "FC\tNord"; c["note"] = "Platz\ngesperrt"; },
        {"Änderung 3: Die Heimmannschaft \"FC<U+0009>Nord\" enthält ein Steuerzeichen "
         "(U+0009).",
         "Änderung 3: Die Bemerkung \"Platz<U+000A>gesperrt\" enthält ein Steuerzeichen "
         "(U+000A)."}},
    ChangeRefusal{"ControlCharacterInTheVenueAndTheMoment", [](Json& c) {
            // The hex escape ends at "[", which is no hex digit. Only the control character is
            // spelt out; the printable rest "[2J" stands in the message as it is.
            c["venue"] = "Am Bad\x1b[2J"; c["made"] = "heute\x07"; },
        {"Änderung 3: Der Spielort \"Am Bad<U+001B>[2J\" enthält ein Steuerzeichen (U+001B).",
         "Änderung 3: Der Zeitpunkt \"heute<U+0007>\" enthält ein Steuerzeichen (U+0007)."}},
    ChangeRefusal{"NoteNoText", [](Json& c) { c["note"] = Json::array({"Platz", "gesperrt"}); },
        {"Änderung 3: \"note\" muss ein Text sein."}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlanChanges, AListOfChangesIsAList) {
    Json document = examplePlanJson();
    // Empty, but still no list: it must not pass for a plan without changes.
    document["changes"] = Json::object();
    EXPECT_EQ(messages(ReadPlanJson(document.dump()).problems),
              std::vector<std::string>{"\"changes\" muss eine Liste sein."});
}

} // namespace
} // namespace paarung
