#pragma once

// The text of `paarung --help`: every command with an example, the options, the exit codes
// and the terms that the reports use.

#include <string_view>

namespace paarung {

std::string_view HelpText();

} // namespace paarung
