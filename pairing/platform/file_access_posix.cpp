#include "pairing/platform/file_access.h"

#include "pairing/io_error_text.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace paarung::platform {
namespace {

int runtimeErrorCode(int error) {
    switch (error) {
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
        return error;
    }
}

int lastError() {
    return runtimeErrorCode(errno);
}

// The system reads a name only up to a NUL character, so it would open another file.
bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now and reports the result: a delayed write error may only show here.
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Follows symbolic links until a name that is not one (it may not exist yet).
int resolveLinks(std::string path, std::string& resolved) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = path;
            return 0;
        }
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return lastError();
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return kErrorInvalidFileName;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = lastError();
            return false;
        }
        if (n == 0) {
            error = kErrorDiskFull;
            return false;
        }
        written += std::size_t(n);
    }
    return true;
}

// Opens a new, empty temporary file in `folder`; mode 0666 less the umask, like any new file.
int createTemporaryFile(const std::string& folder, std::string& name) {
    static std::minstd_rand generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.paarung-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[generator() % (sizeof kLetters - 1)];
        name += ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A file-size limit must turn into a write error that we report, not end the program.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

} // namespace

ReadOutcome ReadFileHead(const std::string& path, std::span<std::uint8_t> buffer) {
    if (holdsNul(path))
        return {kErrorInvalidFileName, 0};
    // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for regular files.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        return {lastError(), 0};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {lastError(), 0};
    if (!S_ISREG(info.st_mode))
        return {kErrorAccessDenied, 0};

    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t n = ::read(file.get(), buffer.data() + total, buffer.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {lastError(), total};
        if (n == 0)
            break;
        total += std::size_t(n);
    }
    return {0, total};
}

int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    ignoreFileSizeSignal();
    if (path.empty())
        return kErrorFileNotFound;
    if (holdsNul(path))
        return kErrorInvalidFileName;

    std::string target;
    if (const int error = resolveLinks(path, target))
        return error;

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return lastError();
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return kErrorAccessDenied;
        // A write-protected file stays protected, even though its folder would let us
        // rename over it.
        if (::access(target.c_str(), W_OK) != 0)
            return lastError();
    }

    std::string temporaryName;
    FileDescriptor temporary(createTemporaryFile(folderOf(target), temporaryName));
    if (temporary.get() < 0)
        return lastError();

    int error = 0;
    auto fail = [&](int code) {
        ::unlink(temporaryName.c_str());
        return code;
    };
    if (!writeAll(temporary.get(), bytes, error))
        return fail(error);
    if (exists) {
        // Owner first: changing it may clear set-id bits that the mode then restores.
        // Only the owner or root may do either; a file we may write but not own simply
        // gets our ownership, as with any program that saves by replacing.
        (void)::fchown(temporary.get(), existing.st_uid, existing.st_gid);
        (void)::fchmod(temporary.get(), existing.st_mode & 07777);
    }
    if (::fsync(temporary.get()) != 0)
        return fail(lastError());
    if (temporary.close() != 0)
        return fail(lastError());
    if (::rename(temporaryName.c_str(), target.c_str()) != 0)
        return fail(lastError());

    // Make the rename itself durable; a failure here no longer endangers either file.
    FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        (void)::fsync(folder.get());
    return 0;
}

} // namespace paarung::platform
