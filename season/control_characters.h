#pragma once

// Control characters (Unicode Cc: U+0000..U+001F, U+007F..U+009F) in the texts of a plan.
// Names go into iCalendar, HTML, CSV and the table of `paarung verify`, where a line break,
// a NUL or a bell breaks the file or the table; so a name holds none, and messages show them
// as <U+000A> instead of writing them raw.

#include <optional>
#include <string>
#include <string_view>

namespace paarung {

// The first control character of the UTF-8 text, if any.
std::optional<char32_t> FirstControlCharacter(std::string_view text);

// The text with each control character written as "<U+000A>".
std::string VisibleText(std::string_view text);

// "U+000A".
std::string CodePointText(char32_t c);

} // namespace paarung
