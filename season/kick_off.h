#pragma once

// The kick-off time of a plan ("time": "15:00"): a time of day written as "HH:MM".

#include <optional>
#include <string>
#include <string_view>

namespace paarung {

struct KickOff {
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
};

// Reads exactly "HH:MM" with two digits each, 00:00 to 23:59.
std::optional<KickOff> KickOffFromText(std::string_view text);

// The problem with a plan's time text, nothing when it is a kick-off time.
std::optional<std::string> KickOffProblem(std::string_view text);

} // namespace paarung
