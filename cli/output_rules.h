#pragma once

// What `paarung` refuses to write, so that a slip on the command line destroys no file: the
// output must not be the input itself, and an output must not be named like the other kind
// of file unless --force says that it is meant.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// "-o -" sends the output to standard output instead of a file.
inline constexpr std::string_view kStandardOutputName = "-";

// The file ending, in any case, that the output of `command` may only have with --force:
// ".par" for export, which writes CSV, and ".csv" for import, which writes a pairing file.
// Empty for any other command, which takes no --force.
std::string_view ForcedOutputEnding(std::string_view command);

// Why `command` must not write `output` after reading `inputs`, or nothing when it may. An
// input is refused under any name, so that a hard or a symbolic link counts as well; a
// folder is refused as one; an output with ForcedOutputEnding only without `force`.
std::optional<std::string> OutputRefusal(std::string_view command,
                                         const std::vector<std::string>& inputs,
                                         const std::string& output, bool force);

// The same for a command that reads one file, `input` (empty when it reads none).
std::optional<std::string> OutputRefusal(std::string_view command, const std::string& input,
                                         const std::string& output, bool force);

} // namespace paarung
