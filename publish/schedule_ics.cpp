/*
 * Turns the dated games of a document into calendar events. ScheduleIcs feeds one writer, the
 * change notice first and then leagues, teams and gathered lists; the writer collects the events
 * as text and remembers each UID, so a game that appears in several lists is written once, as
 * first added. The calendar text is put together at the end, because only then is it known whether
 * an event uses local time and needs the time zone block.
 */
#include "publish/schedule_ics.h"

#include "publish/ics_text.h"
#include "publish/schedule_texts.h"
#include "season/berlin_time.h"
#include "season/kick_off.h"

#include <cstdio>
#include <set>

namespace paarung {
namespace {

using namespace std::chrono;

constexpr const char* kTimeZone = "Europe/Berlin";
constexpr int kGameHours = 2;

// Central European time with the summer-time rules of the EU (since 1996).
constexpr const char* kBerlinTimeZone = "BEGIN:VTIMEZONE\r\n"
                                        "TZID:Europe/Berlin\r\n"
                                        "BEGIN:DAYLIGHT\r\n"
                                        "TZOFFSETFROM:+0100\r\n"
                                        "TZOFFSETTO:+0200\r\n"
                                        "TZNAME:CEST\r\n"
                                        "DTSTART:19700329T020000\r\n"
                                        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                                        "END:DAYLIGHT\r\n"
                                        "BEGIN:STANDARD\r\n"
                                        "TZOFFSETFROM:+0200\r\n"
                                        "TZOFFSETTO:+0100\r\n"
                                        "TZNAME:CET\r\n"
                                        "DTSTART:19701025T030000\r\n"
                                        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                                        "END:STANDARD\r\n"
                                        "END:VTIMEZONE\r\n";

// Always eight digits for a four-digit year, with zeros filled in: 5 September 2027 becomes
// 20270905.
std::string dateValue(year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// Splits the time into its day and the minutes since midnight: 15:30 is 930 minutes, 930 / 60 = 15
// and 930 % 60 = 30, which gives T153000. The value carries no zone, so the line that uses it must
// name one with TZID.
std::string localTimeValue(LocalMinutes time) {
    const local_days day = floor<days>(time);
    const year_month_day date(sys_days(day.time_since_epoch()));
    const minutes inDay = time - day;
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d00", int(inDay.count() / 60),
                  int(inDay.count() % 60));
    return dateValue(date) + text;
}

// The closing Z marks UTC, so a line with this value must not carry a TZID.
std::string utcValue(sys_seconds moment) {
    const sys_days day = floor<days>(moment);
    const hh_mm_ss clock(moment - day);
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d%02dZ", int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return dateValue(year_month_day(day)) + text;
}

// FNV-1a: each byte is XORed in before the multiplication, which wraps at 64 bits by design. The
// cast to unsigned char keeps the bytes of umlauts from being sign-extended where char is signed;
// without it the same name could give different UIDs on different platforms.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Call add() for the games first and calendar() afterwards. One writer makes one calendar, as its
// events and UIDs are never cleared.
class CalendarWriter {
public:
    explicit CalendarWriter(sys_seconds stamp) : m_stamp(utcValue(stamp)) {}

    // `fixtureDate`: the date of the game's day; a moved game is at its new one.
    void add(const std::string& season, const std::string& league, int day,
             const std::optional<PlanDate>& fixtureDate, const ScheduledGame& game) {
        const std::optional<PlanDate> date = game.movedTo ? game.movedTo : fixtureDate;
        if (game.isBye() || !date)
            return;
        const std::string uid = GameUid(season, league, game.home, game.away);
        // The first version of a game wins and later ones are dropped without comparison, so the
        // order of the add() calls matters.
        if (!m_uids.insert(uid).second)
            return; // already there from another schedule of the document
        const std::optional<KickOff> kickOff = KickOffFromText(game.time);
        // Once true it stays true: a single timed event is enough to need the VTIMEZONE that its
        // TZID refers to.
        m_timed = m_timed || kickOff.has_value();
        m_events += "BEGIN:VEVENT\r\n";
        line("UID:" + uid);
        line("DTSTAMP:" + m_stamp);
        // Each change raises the sequence, so that a calendar replaces what it holds.
        if (game.changeCount > 0)
            line("SEQUENCE:" + std::to_string(game.changeCount));
        if (game.cancelled)
            line("STATUS:CANCELLED");
        if (kickOff) {
            const LocalMinutes start = local_days(sys_days(*date).time_since_epoch()) +
                                       hours(kickOff->hour) + minutes(kickOff->minute);
            // A game lasts two real hours, also across a change of the clocks. A kick-off
            // in the skipped hour is refused with the plan; should one come here, it counts
            // with the offset before the change, as RFC 5545 reads it.
            const UtcMinutes moment =
                BerlinMoment(start).value_or(UtcMinutes((start - hours(1)).time_since_epoch()));
            const std::string zone = std::string(";TZID=") + kTimeZone + ":";
            line("DTSTART" + zone + localTimeValue(start));
            // An end in the hour that October shows twice would be read as its first pass:
            // in the second, it is written in UTC.
            const UtcMinutes end = moment + hours(kGameHours);
            // Converts the end to local time and back, and writes it locally only if the same
            // moment returns. A kick-off at 01:30 on 31 October 2027 is 23:30 UTC the day before,
            // so the end is 01:30 UTC, locally the second 02:30. Read back as the first pass that
            // is 00:30 UTC, which differs, so 20271031T013000Z is written.
            if (BerlinMoment(BerlinLocalTime(end)) == end)
                line("DTEND" + zone + localTimeValue(BerlinLocalTime(end)));
            else
                line("DTEND:" + utcValue(end));
        } else {
            // The end date of an all-day event is exclusive, so a game on 30 September ends on 1
            // October; going through sys_days carries the month over. TRANSPARENT keeps the day
            // from counting as busy when the kick-off is unknown.
            line("DTSTART;VALUE=DATE:" + dateValue(*date));
            line("DTEND;VALUE=DATE:" + dateValue(year_month_day(sys_days(*date) + days(1))));
            line("TRANSP:TRANSPARENT");
        }
        line("SUMMARY:" + IcsEscapedText(game.home + " – " + game.away));
        // Name and address, so that a calendar can find the ground on a map.
        if (!game.venue.empty())
            line("LOCATION:" + IcsEscapedText(game.venueAddress.empty()
                                                  ? game.venue
                                                  : game.venue + ", " + game.venueAddress));
        // The change text gets the fixture date, not the new one, since it names where the game
        // stood originally. The line break is added before escaping, as a raw one would end the
        // property.
        std::string description = league + ", " + DayTitle(day);
        if (const std::string change = GameChangeText(game, fixtureDate, day); !change.empty())
            description += "\n" + change;
        line("DESCRIPTION:" + IcsEscapedText(description));
        m_events += "END:VEVENT\r\n";
    }

    std::string calendar(const std::string& name) const {
        std::string text = "BEGIN:VCALENDAR\r\n"
                           "VERSION:2.0\r\n"
                           "PRODID:-//Paarungseditor//Spielplan//DE\r\n"
                           "CALSCALE:GREGORIAN\r\n"
                           "METHOD:PUBLISH\r\n";
        if (!name.empty())
            text += IcsFoldedLine("X-WR-CALNAME:" + IcsEscapedText(name));
        // An all-day calendar has no TZID and so gets no zone block.
        if (m_timed)
            text += kBerlinTimeZone;
        return text + m_events + "END:VCALENDAR\r\n";
    }

private:
    // Folding comes after escaping, on the complete line with its property name, because the
    // length limit counts both.
    void line(const std::string& text) { m_events += IcsFoldedLine(text); }

    std::string m_stamp;
    std::string m_events;
    std::set<std::string> m_uids;
    bool m_timed = false;
};

} // namespace

// Existing calendars hold these UIDs, so changing the field order, the separator or a constant
// would make every game a new event on the next import. Swapping home and away gives another key,
// which keeps the two meetings of a pair apart.
std::string GameUid(const std::string& season, const std::string& league, const std::string& home,
                    const std::string& away) {
    // Two independent 64-bit hashes of the fields, separated by a byte that no name holds.
    const std::string key = season + '\x1f' + league + '\x1f' + home + '\x1f' + away;
    const std::uint64_t first = fnv1a(key, 0xcbf29ce484222325ULL);
    const std::uint64_t second = fnv1a(key, first ^ 0x9e3779b97f4a7c15ULL);
    // 32 hex digits and the 15 characters of the suffix make 47, plus the closing zero, which
    // fits.
    char text[64];
    std::snprintf(text, sizeof text, "%016llx%016llx@paarungseditor",
                  static_cast<unsigned long long>(first), static_cast<unsigned long long>(second));
    return text;
}

std::string ScheduleIcs(const ScheduleDocument& document, sys_seconds stamp) {
    CalendarWriter writer(stamp);
    // The notice goes first so that its version of a game is kept if a list below holds it too.
    // planName takes the place of the season here and must equal the season of the lists for the
    // UIDs to match.
    if (document.notice)
        for (const ChangedGame& changed : document.notice->games)
            writer.add(document.planName, changed.league, changed.day, changed.date, changed.game);
    for (const LeagueSchedule& league : document.leagues)
        for (const ScheduledDay& day : league.days)
            for (const ScheduledGame& game : day.games)
                writer.add(league.season, league.league, day.day, day.date, game);
    for (const TeamSchedule& team : document.teams)
        for (const TeamDay& day : team.days)
            writer.add(team.season, team.league, day.day, day.date, day.game);
    for (const GatheredSchedule& gathered : document.gathered)
        for (const LeagueGame& game : gathered.games)
            writer.add(gathered.season, game.league, game.day, game.date, game.game);
    return writer.calendar(DocumentTitle(document));
}

} // namespace paarung
