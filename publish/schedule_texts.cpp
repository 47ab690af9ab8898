#include "publish/schedule_texts.h"

#include "publish/german_dates.h"

namespace paarung {

std::string DayTitle(int day) {
    return "Spieltag " + std::to_string(day);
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

std::string GameText(const ScheduledGame& game) {
    if (game.isBye())
        return game.home + " " + kByeText;
    return game.home + " – " + game.away;
}

} // namespace paarung
