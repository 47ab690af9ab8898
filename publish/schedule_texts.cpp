/*
 * Maps plan values such as a match day number, a scheme or a side to the German wording of the
 * schedules. The functions keep no state and return new strings. A missing date or a bye gives an
 * empty string, so callers can append or test the result directly.
 */
#include "publish/schedule_texts.h"

#include "publish/german_dates.h"

namespace paarung {

std::string DayTitle(int day) {
    return std::to_string(day) + ". Spieltag";
}

std::string DayDateText(const std::optional<PlanDate>& date) {
    return date ? GermanWeekdayDateText(*date) : std::string();
}

std::string HalfTitle(bool secondHalf) {
    return secondHalf ? "Rückrunde" : "Hinrunde";
}

bool HasHalves(Scheme scheme) {
    return scheme != Scheme::Single;
}

std::string SchemeText(Scheme scheme) {
    return HasHalves(scheme) ? "Hin- und Rückrunde" : "Einfache Runde";
}

std::string SchemeFullText(Scheme scheme) {
    return HasHalves(scheme) ? SchemeText(scheme) + ", " + std::string(SchemeName(scheme))
                             : SchemeText(scheme);
}

std::string SideText(Side side) {
    switch (side) {
    case Side::Home:
        return "Heim";
    case Side::Away:
        return "Auswärts";
    case Side::Bye:
        break;
    }
    return {};
}

std::string LeagueGameChangeText(const ScheduledDay& day, const ScheduledGame& game) {
    const std::string change = GameChangeText(game, day.date, day.day);
    // A cancelled game keeps the plain remark even if it was moved before; the new date goes in
    // front just for a moved game that is still on.
    if (!game.movedTo || game.cancelled)
        return change;
    return GermanWeekdayDateText(*game.movedTo) + " · " + change;
}

} // namespace paarung
