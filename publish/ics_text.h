#pragma once

// The two text rules of iCalendar (RFC 5545) that every property line follows.

#include <string>
#include <string_view>

namespace paarung {

// A TEXT value with backslash, semicolon, comma and line breaks escaped.
std::string IcsEscapedText(std::string_view text);

// One content line, folded so that no line holds more than 75 octets (a continuation line
// starts with a blank, which counts), never inside a UTF-8 character; every line ends in
// CR LF.
std::string IcsFoldedLine(std::string_view line);

} // namespace paarung
