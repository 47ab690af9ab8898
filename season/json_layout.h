#pragma once

// JSON laid out for people who read and edit plan files by hand: a list or object of plain
// values stays on one line while it fits, everything else takes a line per entry, unless
// those lines would take more than about twice the room of the value without blanks (deep
// nesting, long lists of tiny items): then it is written so, on one line.

#include <nlohmann/json.hpp>

#include <string>

namespace paarung {

// `value` as UTF-8 text, indented by four blanks per level, without a final line feed.
// Text that is no valid UTF-8 is written with replacement characters, never refused. A
// binary value holds JSON text to be written as it is (JSON text itself has no binary values).
std::string LaidOutJson(const nlohmann::ordered_json& value);

} // namespace paarung
