#include "pairing/platform/posix_temporary_file.h"

#include "pairing/platform/posix_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace paarung::platform {
namespace {

std::size_t nameMaxOf(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : 255;
}

bool lastChangedBefore(const struct stat& info, const timespec& moment) {
    return info.st_mtim.tv_sec < moment.tv_sec ||
           (info.st_mtim.tv_sec == moment.tv_sec && info.st_mtim.tv_nsec < moment.tv_nsec);
}

} // namespace

int CreateTemporaryFile(const std::string& folder, const std::string& targetName, std::string& path,
                        const RandomLetters& randomLetters) {
    const std::size_t nameMax = nameMaxOf(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + TemporaryFileName(targetName, randomLetters(), nameMax);
        // O_EXCL: the name must be new, and a symbolic link at it is not followed.
        const int fd = RetryOnInterrupt([&] {
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        });
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void RemoveAbandonedTemporaryFiles(const std::string& folder, const std::string& targetName,
                                   const timespec& savedAt) {
    const int folderFd = RetryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0)
        return;
    DIR* entries = ::fdopendir(folderFd);
    if (entries == nullptr) {
        ::close(folderFd);
        return;
    }
    const std::size_t nameMax = nameMaxOf(folder);
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info {};
        if (IsTemporaryFileNameOf(entry->d_name, targetName, nameMax) &&
            ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && lastChangedBefore(info, savedAt))
            abandoned.emplace_back(entry->d_name);
    }
    for (const std::string& name : abandoned)
        ::unlinkat(folderFd, name.c_str(), 0);
    ::closedir(entries);
}

} // namespace paarung::platform
