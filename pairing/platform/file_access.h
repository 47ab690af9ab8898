#pragma once

// Platform layer: the only code that calls the operating system's file functions.
// file_access_posix.cpp implements it for Linux and other POSIX systems; a Windows build
// needs its own file_access_windows.cpp with the same two functions.
//
// Failures are reported as the run-time library's error codes that users know from the
// messages (see io_error_text.h), never as raw operating-system values: a system error
// without a text of its own is kSystemErrorOffset plus the system's number, and an
// interrupted system call is repeated, never reported. A path holding a NUL character is an
// invalid file name: the system would see only the part before it.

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

// Replaces the contents of `path` with `bytes`. A symbolic link is followed and the file it
// points to gets the new contents. Returns 0 or a run-time error code; every failure is
// reported, and a failed save leaves no temporary file behind.
//
// Normally the file that was there survives any failure: the bytes go to a temporary file in
// the same folder, are flushed to disk, and only then replace the target by a rename. The
// new file gets the old one's owner, group and permissions.
//
// Where a new file cannot be what the old one was, the existing file is written in place
// instead, as careful editors do: when it has more than one name (a replacement would leave
// the other names with the old bytes), when the saver may write it but cannot give a new
// file its owner or group (a file of another user, or of a group the saver may not set), and
// when the folder accepts no new file but the file itself may be written. In place, all
// bytes are written from the start, the file is cut to their length and flushed to disk; it
// keeps its owner, group, permissions and every name. The room a longer file needs is taken
// before the first byte changes, so a full disk leaves it as it was. The price: a failure
// in the middle of writing (a device fault, the program killed) can leave the file partly new.
//
// A write-protected file is refused, even where its folder would allow a replacement. The
// temporary file is hidden and named after the target (POSIX: ".<name>.paarung-<8 letters>
// .tmp"); after a successful save, such files of the same target that are older than the
// save, left behind by a save that was killed before its rename, are removed.
int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace paarung::platform
