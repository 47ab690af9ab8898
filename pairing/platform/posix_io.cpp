/*
 * Translates the error numbers of POSIX calls into the run-time library's codes, and closes
 * descriptors and writes whole buffers with failures reported in those codes. The translation
 * reads errno, so nothing that may change it can come before.
 */
#include "pairing/platform/posix_io.h"

#include "pairing/io_error_text.h"

#include <unistd.h>

namespace paarung::platform {

int RuntimeErrorCode(int systemError) {
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return kErrorFileNotFound;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EILSEQ:
        return kErrorInvalidFileName;
    case EMFILE:
    case ENFILE:
        return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kErrorDiskFull;
    case EIO:
        // EIO's number is the one the run-time library gives to "access denied".
        return kErrorDeviceFault;
    default:
        return kSystemErrorOffset + systemError;
    }
}

int LastRuntimeError() {
    return RuntimeErrorCode(errno);
}

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileDescriptor::close() {
    const int result = ::close(m_fd);
    // Forgotten even after a failure, so that the destructor does not close a number that the
    // system may since have given to another file.
    m_fd = -1;
    return result != 0 && errno != EINTR ? LastRuntimeError() : 0;
}

int WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may write less than asked: after 4 of 10 bytes at offset 100, the next asks for
        // 6 at 104.
        const ssize_t n = RetryOnInterrupt([&] {
            return ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                            offset + off_t(written));
        });
        if (n < 0)
            return LastRuntimeError();
        // A result of 0 leaves `written` where it is, so going on could loop forever.
        if (n == 0)
            return kErrorDiskFull;
        written += std::size_t(n);
    }
    return 0;
}

} // namespace paarung::platform
