#pragma once

// Text from a plan (names, notes) inside an HTML page, where it must never become markup.

#include <string>
#include <string_view>

namespace paarung {

// The text with &, <, >, " and ' as character references: safe in an element and in a
// quoted attribute.
std::string HtmlEscaped(std::string_view text);

} // namespace paarung
