#pragma once

// A name or field in the straight quotes of the core's messages: "\"Kreisliga A\"".

#include <string>
#include <string_view>

namespace paarung {

inline std::string InQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace paarung
