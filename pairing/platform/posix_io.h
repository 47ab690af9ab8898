#pragma once

// Building blocks of the POSIX file layer: error numbers as the run-time library's codes,
// interrupted calls, and file descriptors that close themselves.

#include <cerrno>
#include <cstdint>
#include <span>
#include <sys/types.h>

namespace paarung::platform {

// The run-time library's code (io_error_text.h) for the system's error number
// `systemError`: a missing file or folder, an invalid name, too many open files, access
// denied, a full disk or a device fault have codes with German texts. Any other error
// becomes kSystemErrorOffset + `systemError`, which no code with a text can equal.
int RuntimeErrorCode(int systemError);

// RuntimeErrorCode(errno), for the call that just failed.
int LastRuntimeError();

// Calls `call` until it does not fail with EINTR: a signal that arrives during a system
// call must not turn into a failed save. `call` returns -1 and sets errno on failure.
template <typename Call> auto RetryOnInterrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return m_fd; }
    // Closes now and returns 0 or the run-time code: a delayed write error may only show
    // here. An interrupted close has still closed the descriptor and is no error.
    int close();

private:
    int m_fd;
};

// Writes all of `bytes` at `offset` of the open file `fd`; 0 or the run-time code.
int WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset);

} // namespace paarung::platform
