// GameChangeText (schedule.h) until schedule.cpp defines it: the website calls it already.
// Remove this file and its line in CMakeLists.txt when schedule.cpp has its own.

#include "publish/schedule.h"
#include "publish/schedule_texts.h"

namespace paarung {

std::string GameChangeText(const ScheduledGame& game, const std::optional<PlanDate>& original,
                           int day) {
    std::string text;
    if (game.cancelled)
        text = "abgesetzt";
    else if (game.movedTo)
        text = "verlegt, ursprünglich " + (original ? DayDateText(original) : DayTitle(day));
    else
        return {};
    return game.note.empty() ? text : text + " (" + game.note + ")";
}

} // namespace paarung
