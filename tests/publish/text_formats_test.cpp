// The text rules of the published formats that the independent readers of
// validate_published.py would only see by chance: quoting, escaping, folding, UIDs.

#include "publish/ics_text.h"
#include "publish/schedule_csv.h"
#include "publish/schedule_html.h"
#include "publish/schedule_ics.h"
#include "season/season_plan.h"

#include <gtest/gtest.h>

#include <ostream>

namespace paarung {
namespace {

using namespace std::chrono;

// The smallest document that the writers take: one league with a single day, number 1. The games
// and the date are what the tests vary; no date stands for a day not yet scheduled.
ScheduleDocument documentOf(std::vector<ScheduledGame> games, std::optional<PlanDate> date) {
    LeagueSchedule league{"Kreis Nord 2027/28", "Kreisliga A", Scheme::Single, {}, {}};
    league.days.push_back({1, date, false, std::move(games)});
    return {"Kreis Nord 2027/28", {league}, {}, {}, {}};
}

// A bye is made with 0 as the away number and an empty away name. An empty time means that no
// kick-off is set. Other fields, such as the address or a change, keep their defaults and are set
// by the caller.
ScheduledGame game(int home, int away, std::string homeName, std::string awayName,
                   std::string time = {}, std::string venue = {}) {
    ScheduledGame game;
    game.homeNumber = home;
    game.awayNumber = away;
    game.home = std::move(homeName);
    game.away = std::move(awayName);
    game.time = std::move(time);
    game.venue = std::move(venue);
    return game;
}

const PlanDate kSunday{year(2027), month(8), day(22)};
// Noon UTC on 1 August 2027. A fixed stamp lets two calendars be compared as whole texts.
const sys_seconds kStamp = sys_days(year(2027) / 8 / 1) + hours(12);

TEST(ScheduleCsv, QuotesWhatNeedsItAndWritesTheByeAndAMissingDate) {
    const ScheduleDocument document =
        documentOf({game(1, 2, "Sport & Spiel, Reserve", "TSG \"Glück auf\""),
                    game(4, 5, "FC Nord", "SV Süd", "15:00", "Sportplatz Nord, Am Wäldchen 3"),
                    game(3, 0, "FV Ölbronn", "", "13:15", "Waldstadion")},
                   std::nullopt);
    // Only fields with a comma or a quotation mark are quoted here, and a quotation mark inside is
    // doubled; spaces and umlauts need nothing. The missing date leaves its column empty, so the
    // columns stay in step. The bye has "spielfrei" for the guest, and the time and venue it was
    // given are left out.
    EXPECT_EQ(ScheduleCsv(document), "Staffel,Spieltag,Datum,Heim,Gast,Anstoß,Platz,Hinweis\r\n"
                                     "Kreisliga A,1,,\"Sport & Spiel, Reserve\",\"TSG "
                                     "\"\"Glück auf\"\"\",,,\r\n"
                                     "Kreisliga A,1,,FC Nord,SV Süd,15:00,\"Sportplatz Nord, Am "
                                     "Wäldchen 3\",\r\n"
                                     "Kreisliga A,1,,FV Ölbronn,spielfrei,,,\r\n");
}

TEST(IcsEscapedText, EscapesTheCharactersThatTextValuesReserve) {
    // Backslash, semicolon and comma get a backslash in front. A lone line feed and a pair of
    // carriage return and line feed both become one written \n, so no real line break can end the
    // property early.
    EXPECT_EQ(IcsEscapedText("a\\b;c,d\ne\r\nf"), "a\\\\b\\;c\\,d\\ne\\nf");
    EXPECT_EQ(IcsEscapedText("Süd – Nord: 3"), "Süd – Nord: 3");
}

// The lines run from 28 octets, which need no fold, to 277, which need several: 8 for "SUMMARY:",
// up to 2 of prefix and up to 89 characters of three octets.
TEST(IcsFoldedLine, FoldsAt75OctetsBetweenWholeCharacters) {
    // Texts of every length around the fold, of one-, two- and three-byte characters, at
    // every offset, so that a character straddles the fold in each possible way.
    for (const std::string unit : {"a", "ü", "–"})
        for (std::size_t prefix = 0; prefix < 3; ++prefix)
            for (std::size_t count = 20; count < 90; ++count) {
                std::string line = "SUMMARY:" + std::string(prefix, 'x');
                for (std::size_t i = 0; i < count; ++i)
                    line += unit;
                const std::string folded = IcsFoldedLine(line);
                // An ASSERT, because the loop below finds a part by the line break behind it and
                // would lose the last part without one.
                ASSERT_TRUE(folded.ends_with("\r\n"));
                std::string unfolded;
                std::size_t start = 0;
                for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos;
                     start = end + 2) {
                    const std::string part = folded.substr(start, end - start);
                    // The limit leaves out the line break but counts the space that opens a
                    // continued line, so such a line has room for 74 octets of text.
                    EXPECT_LE(part.size(), 75u) << line;
                    EXPECT_FALSE(part.empty());
                    const std::string content = start == 0 ? part : part.substr(1);
                    if (start != 0) {
                        EXPECT_EQ(part[0], ' ');
                    }
                    // No part begins inside a character.
                    EXPECT_NE(static_cast<unsigned char>(content[0]) & 0xC0, 0x80) << line;
                    unfolded += content;
                }
                // Taking out each line break with the one space after it must give back the text
                // octet for octet.
                EXPECT_EQ(unfolded, line);
            }
}

// A calendar program knows an event again by its UID. It must therefore come out the same on each
// export, and differ for the return game, another season or another league.
TEST(GameUid, NamesTheGameNotItsDateOrTime) {
    const std::string uid = GameUid("Kreis Nord 2027/28", "Kreisliga A", "FC Nord", "SV Süd");
    EXPECT_EQ(uid, GameUid("Kreis Nord 2027/28", "Kreisliga A", "FC Nord", "SV Süd"));
    EXPECT_NE(uid, GameUid("Kreis Nord 2027/28", "Kreisliga A", "SV Süd", "FC Nord"));
    EXPECT_NE(uid, GameUid("Kreis Nord 2028/29", "Kreisliga A", "FC Nord", "SV Süd"));
    EXPECT_NE(uid, GameUid("Kreis Nord 2027/28", "Kreisliga B", "FC Nord", "SV Süd"));
    // The fields are kept apart: moving text from one to the next names another game.
    EXPECT_NE(GameUid("a", "b", "c d", "e"), GameUid("a", "b", "c", "d e"));
    EXPECT_TRUE(uid.ends_with("@paarungseditor"));

    const std::string early =
        ScheduleIcs(documentOf({game(1, 2, "FC Nord", "SV Süd", "13:00")}, kSunday), kStamp);
    const std::string late =
        ScheduleIcs(documentOf({game(1, 2, "FC Nord", "SV Süd", "18:30")}, kSunday), kStamp);
    EXPECT_NE(early, late);
    // The search also needs the UID on one line: a folded one would not be found.
    EXPECT_NE(early.find("UID:" + uid + "\r\n"), std::string::npos);
    EXPECT_NE(late.find("UID:" + uid + "\r\n"), std::string::npos);
}

TEST(ScheduleIcs, TimedAllDayAndByeGames) {
    // A kick-off at 23:00 plus two hours ends on the next day, so the date of the end has to move
    // along with the hour.
    const std::string timed = ScheduleIcs(
        documentOf({game(1, 2, "FC Nord", "SV Süd", "23:00"), game(3, 0, "Eintracht", "")},
                   kSunday),
        kStamp);
    EXPECT_NE(timed.find("DTSTART;TZID=Europe/Berlin:20270822T230000\r\n"), std::string::npos);
    EXPECT_NE(timed.find("DTEND;TZID=Europe/Berlin:20270823T010000\r\n"), std::string::npos);
    EXPECT_NE(timed.find("DTSTAMP:20270801T120000Z\r\n"), std::string::npos);
    // Times that name a TZID need the definition of that zone in the same calendar; the all-day
    // calendar below names none and leaves it out.
    EXPECT_NE(timed.find("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"), std::string::npos);
    EXPECT_EQ(timed.find("Eintracht"), std::string::npos) << "a bye is no event";

    const std::string allDay =
        ScheduleIcs(documentOf({game(1, 2, "FC Nord", "SV Süd")}, kSunday), kStamp);
    // The end date of an all-day event is not part of it, so a game on the 22nd ends on the 23rd.
    EXPECT_NE(allDay.find("DTSTART;VALUE=DATE:20270822\r\nDTEND;VALUE=DATE:20270823\r\n"),
              std::string::npos);
    EXPECT_EQ(allDay.find("VTIMEZONE"), std::string::npos);

    const std::string undated =
        ScheduleIcs(documentOf({game(1, 2, "FC Nord", "SV Süd")}, std::nullopt), kStamp);
    // Without a date there is nothing to enter, so the game is left out instead of being given a
    // made-up day.
    EXPECT_EQ(undated.find("BEGIN:VEVENT"), std::string::npos);
}

TEST(ScheduleIcs, LocationNamesTheGroundWithItsAddress) {
    ScheduledGame atGround = game(1, 2, "FC Nord", "SV Süd", "", "Sportplatz Am Wäldchen");
    atGround.venueAddress = "Am Wäldchen 3, 12345 Nordheim";
    const std::string calendar =
        ScheduleIcs(documentOf({atGround, game(3, 4, "Eintracht", "Blau-Weiß", "", "Südstadion")},
                               kSunday),
                    kStamp);
    // The comma that joins name and address is escaped like the one within the address. The line
    // has 66 octets, so it is not folded and can be found whole.
    EXPECT_NE(calendar.find("LOCATION:Sportplatz Am Wäldchen\\, Am Wäldchen 3\\, 12345 Nordheim\r\n"),
              std::string::npos)
        << calendar;
    // Without an address the name stands alone, with no comma left behind it.
    EXPECT_NE(calendar.find("LOCATION:Südstadion\r\n"), std::string::npos);
}

// The end is the whole property without its line break, since its form changes too: local time
// with a TZID, or UTC with a Z.
struct GameEndCase {
    PlanDate date;
    const char* kickOff;
    const char* end;
};

// Shown in the test's name: "2027-10-31 01:30".
void PrintTo(const GameEndCase& c, std::ostream* out) {
    *out << IsoDateText(c.date) << ' ' << c.kickOff;
}

class ScheduleIcsGameEndTest : public ::testing::TestWithParam<GameEndCase> {};

// A game lasts two real hours, also in the nights the clocks change. An end in the hour that
// October shows twice is written in UTC when it falls in the second pass of it.
TEST_P(ScheduleIcsGameEndTest, IsTwoRealHoursAfterTheKickOff) {
    const std::string calendar = ScheduleIcs(
        documentOf({game(1, 2, "FC Nord", "SV Süd", GetParam().kickOff)}, GetParam().date), kStamp);
    // The document has a single game, so the first match is the end of that game.
    const std::size_t at = calendar.find("DTEND");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(calendar.substr(at, calendar.find("\r\n", at) - at), GetParam().end);
}

// On 28 March the clock jumps from 02:00 to 03:00, so 00:30 plus two hours reads 03:30. On 31
// October it goes back from 03:00 to 02:00: a kick-off at 00:30 ends in the first pass at 02:30
// and stays local. One at 01:30 summer time is 23:30 UTC and ends at 01:30 UTC, the second 02:30,
// which local time could not tell from the first. The last case carries over into a new year.
INSTANTIATE_TEST_SUITE_P(
    Days, ScheduleIcsGameEndTest,
    ::testing::Values(GameEndCase{kSunday, "23:00", "DTEND;TZID=Europe/Berlin:20270823T010000"},
                      GameEndCase{PlanDate{year(2027), month(3), day(28)}, "00:30",
                                  "DTEND;TZID=Europe/Berlin:20270328T033000"},
                      GameEndCase{PlanDate{year(2027), month(3), day(28)}, "01:30",
                                  "DTEND;TZID=Europe/Berlin:20270328T043000"},
                      // not in a plan; read as RFC 5545 reads it, 03:30 summer time
                      GameEndCase{PlanDate{year(2027), month(3), day(28)}, "02:30",
                                  "DTEND;TZID=Europe/Berlin:20270328T053000"},
                      GameEndCase{PlanDate{year(2027), month(10), day(31)}, "00:30",
                                  "DTEND;TZID=Europe/Berlin:20271031T023000"},
                      GameEndCase{PlanDate{year(2027), month(10), day(31)}, "01:30",
                                  "DTEND:20271031T013000Z"},
                      GameEndCase{PlanDate{year(2027), month(10), day(31)}, "02:30",
                                  "DTEND;TZID=Europe/Berlin:20271031T033000"},
                      GameEndCase{PlanDate{year(2199), month(12), day(31)}, "23:30",
                                  "DTEND;TZID=Europe/Berlin:22000101T013000"}));

TEST(ScheduleHtml, EscapesNamesAndShowsTheByeAsSuch) {
    const std::string html = ScheduleHtml(documentOf(
        {game(1, 2, "<b>Nord</b> & Co", "\"Süd\""), game(3, 0, "O'Brien", "")}, kSunday));
    EXPECT_NE(html.find("&lt;b&gt;Nord&lt;/b&gt; &amp; Co"), std::string::npos);
    EXPECT_NE(html.find("&quot;Süd&quot;"), std::string::npos);
    EXPECT_NE(html.find("<tr class=\"frei\">"), std::string::npos);
    EXPECT_NE(html.find("O&#39;Brien"), std::string::npos);
    // Searched in the whole page, so the page's own markup must do without this element as well.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("So., 22.08.2027"), std::string::npos);
}

} // namespace
} // namespace paarung
