/*
 * Reads a fixed-width HH:MM time and turns a failed reading into a German message, so that one
 * function alone decides what is valid.
 */
#include "season/kick_off.h"

#include "season/control_characters.h"

namespace paarung {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<KickOff> KickOffFromText(std::string_view text) {
    // The length test comes first, so that the fixed indices below stay inside the text; "9:30"
    // ends here.
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4})
        if (!isDigit(text[i]))
            return std::nullopt;
    const KickOff time{(text[0] - '0') * 10 + (text[1] - '0'),
                       (text[3] - '0') * 10 + (text[4] - '0')};
    if (time.hour > 23 || time.minute > 59)
        return std::nullopt;
    return time;
}

std::optional<std::string> KickOffProblem(std::string_view text) {
    if (KickOffFromText(text))
        return std::nullopt;
    return "Die Anstoßzeit \"" + VisibleText(text) +
           "\" ist keine Uhrzeit der Form HH:MM (00:00 bis 23:59).";
}

} // namespace paarung
