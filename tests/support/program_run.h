#pragma once

// Starts a program of the build as a user would from a shell: its arguments, nothing on
// standard input, standard output and standard error into files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramExit {
    bool started = false;
    int code = -1; // -1 when the program did not end normally (a signal, a crash)
};

// Runs `program` with `args` (UTF-8), standard output into the file `outputTo`, standard
// error into `errorTo`, and waits for it. With `fileSizeLimit` no file that the program writes
// may grow beyond that many bytes, as on a full disk; only POSIX systems have such a limit,
// and elsewhere the program is not started with one.
ProgramExit runProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& outputTo, const std::string& errorTo,
                       std::optional<std::uint64_t> fileSizeLimit = std::nullopt);

} // namespace testsupport
