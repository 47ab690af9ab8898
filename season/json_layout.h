#pragma once

// JSON laid out for people who read and edit plan files by hand: a list or object of plain
// values stays on one line while it fits, everything else takes a line per entry, unless
// those lines would take more than about twice the room of one line (deep nesting, long
// lists of tiny items): then it takes one line without blanks.

#include <nlohmann/json.hpp>

#include <string>

namespace paarung {

// `value` as UTF-8 text, indented by four blanks per level, without a final line feed.
// Text that is no valid UTF-8 is written with replacement characters, never refused.
std::string LaidOutJson(const nlohmann::ordered_json& value);

} // namespace paarung
