#pragma once

// Platform layer: the only code that calls the operating system's file functions.
// file_access_posix.cpp implements it for Linux and other POSIX systems,
// file_access_windows.cpp for Windows.
//
// Failures are reported as the run-time library's error codes that users know from the
// messages (see io_error_text.h), never as raw operating-system values. A path holding a
// NUL character is an invalid file name: the system would see only the part before it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace paarung::platform {

struct ReadOutcome {
    int error = 0;             // 0 when opened and read; otherwise a run-time error code
    std::size_t bytesRead = 0; // fewer than the buffer holds when the file is shorter
};

// Reads the start of the regular file `path` into `buffer`, opening it for reading only.
// A folder, FIFO or device is refused at once (access denied) instead of blocking or
// reading endlessly. Bytes behind the buffer's size are not read.
ReadOutcome ReadFileHead(const std::string& path, std::span<std::uint8_t> buffer);

// Replaces the contents of `path` with `bytes` so that the file that was there survives
// any failure: the bytes go to a temporary file in the same folder, are flushed to disk,
// and only then replace the target by a rename. A symbolic link is followed and the file
// it points to is replaced; an existing file keeps its permissions and owner. On failure
// the temporary file is removed. Returns 0 or a run-time error code.
int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace paarung::platform
