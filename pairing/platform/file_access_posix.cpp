#include "pairing/platform/file_access.h"

#include "pairing/io_error_text.h"
#include "pairing/platform/posix_io.h"
#include "pairing/platform/posix_temporary_file.h"

#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace paarung::platform {
namespace {

// The system reads a name only up to a NUL character, so it would open another file.
bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
            return LastRuntimeError();
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return kErrorInvalidFileName;
}

// A file-size limit must turn into a write error that we report, not end the program.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Flushes the written file to disk and notes when its bytes were written.
int flushWritten(int fd, timespec& writtenAt) {
    if (RetryOnInterrupt([&] { return ::fsync(fd); }) != 0)
        return LastRuntimeError();
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return LastRuntimeError();
    writtenAt = info.st_mtim;
    return 0;
}

enum class Replacement { Done, Failed, ImpossibleWithoutChange };

// The safe way: a new file with the bytes takes the target's place by a rename, so that the
// old file survives any failure. It cannot be taken where the folder accepts no new file or
// the new file cannot get the old one's owner and group; the caller writes in place then.
Replacement replaceByRename(const std::string& target, const struct stat* existing,
                            std::span<const std::uint8_t> bytes, int& error, timespec& writtenAt) {
    std::string temporaryName;
    FileDescriptor temporary(CreateTemporaryFile(folderOf(target), nameOf(target), temporaryName));
    if (temporary.get() < 0) {
        const bool folderRefuses = errno == EACCES || errno == EPERM;
        error = LastRuntimeError();
        return existing && folderRefuses ? Replacement::ImpossibleWithoutChange
                                         : Replacement::Failed;
    }
    auto giveUp = [&](Replacement how, int code) {
        ::unlink(temporaryName.c_str());
        error = code;
        return how;
    };
    // Owner first: changing it may clear set-id bits that the mode then restores. Only the
    // owner may set a group, and only one of their own; only root may give a file away.
    if (existing && (RetryOnInterrupt([&] {
                         return ::fchown(temporary.get(), existing->st_uid, existing->st_gid);
                     }) != 0 ||
                     RetryOnInterrupt([&] {
                         return ::fchmod(temporary.get(), existing->st_mode & 07777);
                     }) != 0))
        return giveUp(Replacement::ImpossibleWithoutChange, 0);
    if (const int code = WriteAllAt(temporary.get(), bytes, 0))
        return giveUp(Replacement::Failed, code);
    if (const int code = flushWritten(temporary.get(), writtenAt))
        return giveUp(Replacement::Failed, code);
    if (const int code = temporary.close())
        return giveUp(Replacement::Failed, code);
    if (RetryOnInterrupt([&] { return ::rename(temporaryName.c_str(), target.c_str()); }) != 0)
        return giveUp(Replacement::Failed, LastRuntimeError());
    return Replacement::Done;
}

// Writes the existing regular file `target` in place: the same file under every name, with
// its owner, group and mode. A longer file's room is taken before any byte changes, so that
// a full disk leaves the file as it was; a failure while writing may leave it partly new.
int writeInPlace(const std::string& target, std::span<const std::uint8_t> bytes,
                 timespec& writtenAt) {
    FileDescriptor file(RetryOnInterrupt([&] {
        return ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    }));
    if (file.get() < 0)
        return LastRuntimeError();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return LastRuntimeError();
    if (!S_ISREG(info.st_mode))
        return kErrorAccessDenied;

    const auto newSize = off_t(bytes.size());
    if (newSize > info.st_size) {
        int reserved;
        while ((reserved = ::posix_fallocate(file.get(), 0, newSize)) == EINTR) {
        }
        // A file system that cannot reserve room is written all the same.
        if (reserved != 0 && reserved != EINVAL && reserved != EOPNOTSUPP) {
            (void)::ftruncate(file.get(), info.st_size);
            return RuntimeErrorCode(reserved);
        }
    }
    if (const int code = WriteAllAt(file.get(), bytes, 0))
        return code;
    if (newSize < info.st_size &&
        RetryOnInterrupt([&] { return ::ftruncate(file.get(), newSize); }) != 0)
        return LastRuntimeError();
    if (const int code = flushWritten(file.get(), writtenAt))
        return code;
    return file.close();
}

} // namespace

ReadOutcome ReadFileHead(const std::string& path, std::span<std::uint8_t> buffer) {
    if (holdsNul(path))
        return {kErrorInvalidFileName, 0};
    // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for regular files.
    FileDescriptor file(RetryOnInterrupt(
        [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); }));
    if (file.get() < 0)
        return {LastRuntimeError(), 0};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {LastRuntimeError(), 0};
    if (!S_ISREG(info.st_mode))
        return {kErrorAccessDenied, 0};

    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t n = RetryOnInterrupt(
            [&] { return ::read(file.get(), buffer.data() + total, buffer.size() - total); });
        if (n < 0)
            return {LastRuntimeError(), total};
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
        return LastRuntimeError();
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return kErrorAccessDenied;
        // A write-protected file stays protected, even though its folder would let us
        // rename over it.
        if (::access(target.c_str(), W_OK) != 0)
            return LastRuntimeError();
    }

    timespec writtenAt{};
    // A second name of the file would keep the old bytes after a replacement.
    bool inPlace = exists && existing.st_nlink > 1;
    if (!inPlace) {
        int error = 0;
        switch (replaceByRename(target, exists ? &existing : nullptr, bytes, error, writtenAt)) {
        case Replacement::Failed:
            return error;
        case Replacement::ImpossibleWithoutChange:
            inPlace = true;
            break;
        case Replacement::Done:
            break;
        }
    }
    if (inPlace)
        if (const int error = writeInPlace(target, bytes, writtenAt))
            return error;

    const std::string folderName = folderOf(target);
    RemoveAbandonedTemporaryFiles(folderName, nameOf(target), writtenAt);
    // Make the rename and the removals durable; a failure here no longer endangers the file.
    FileDescriptor folder(RetryOnInterrupt(
        [&] { return ::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (folder.get() >= 0)
        (void)RetryOnInterrupt([&] { return ::fsync(folder.get()); });
    return 0;
}

} // namespace paarung::platform
