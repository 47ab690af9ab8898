#pragma once

// Where `paarung` writes, for every command that writes: "-o -" is standard output, and
// a slip on the command line destroys no file: the output must not be an input itself, and
// an output must not be named like the other kind of file unless --force says that it is
// meant.

#include "pairing/outcome.h"

#include <functional>
#include <iosfwd>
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

// Why a command that writes a folder of files (publish --format website) must not write into
// `output`, or nothing when it may: standard output and an existing file are refused, a
// missing or an existing folder taken.
std::optional<std::string> FolderOutputRefusal(const std::string& output);

// Writes `bytes` to `output`: standard output for kStandardOutputName, else the file,
// written safely by `save` (WriteFileBytes when none is given). A failed save is reported on
// `err`, and the file that was there is untouched. Returns kExitOk or kExitFindings.
int WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out,
                std::ostream& err, const std::function<Outcome(const std::string&)>& save = {});

// Where a command that writes `output` reports: standard error when the output itself takes
// standard output, so that standard output holds the output alone.
std::ostream& ReportStream(const std::optional<std::string>& output, std::ostream& out,
                           std::ostream& err);

} // namespace paarung
