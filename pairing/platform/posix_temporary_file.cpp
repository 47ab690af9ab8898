/*
 * Creates a save's temporary file beside its target and later removes those that killed saves left
 * there. Creation and removal take the length limit from the same folder and build the name
 * through the same helper, so that a file made by one save is recognised by the next. The random
 * letters come from one generator that all threads share behind a mutex.
 */
#include "pairing/platform/posix_temporary_file.h"

#include "pairing/platform/posix_io.h"

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace paarung::platform {
namespace {

constexpr std::string_view kMarker = ".paarung-";
constexpr std::string_view kSuffix = ".tmp";

std::size_t nameMaxOf(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 both on failure and when there is no fixed limit; 255 serves for both.
    return limit > 0 ? std::size_t(limit) : 255;
}

std::uint32_t checkSum(std::string_view text) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The part between the leading dot and the marker: the target's name, or its cut form.
std::string targetPart(std::string_view targetName, std::size_t nameMax) {
    // 1 + 9 + 8 + 4 = 22 bytes, so with a limit of 255 a target name of up to 233 bytes stays
    // whole.
    const std::size_t fixed = 1 + kMarker.size() + kTemporaryRandomLength + kSuffix.size();
    if (fixed + targetName.size() <= nameMax)
        return std::string(targetName);
    constexpr std::size_t kCheckSumPart = 9; // "~" and eight hexadecimal digits
    // With a limit of 255 this keeps 224 bytes, and 224 + 9 + 22 is 255 again. A limit of 31 or
    // less gives 0 instead of wrapping round below zero.
    std::size_t cut = nameMax > fixed + kCheckSumPart ? nameMax - fixed - kCheckSumPart : 0;
    // `targetName[cut]` is the first byte dropped. If it is a UTF-8 continuation byte (10xxxxxx),
    // the cut lies inside a character and moves back to its start. The index is in range, because
    // only names longer than `cut` get here.
    while (cut > 0 && (static_cast<unsigned char>(targetName[cut]) & 0xC0) == 0x80)
        --cut;
    char sum[kCheckSumPart + 1];
    std::snprintf(sum, sizeof sum, "~%08x", unsigned(checkSum(targetName)));
    return std::string(targetName.substr(0, cut)) + sum;
}

// Equal times do not count as before: against 100 s 500 ns, a file of 100 s 499 ns is older, one
// of 100 s 500 ns is not and stays.
bool lastChangedBefore(const struct stat& info, const timespec& moment) {
    return info.st_mtim.tv_sec < moment.tv_sec ||
           (info.st_mtim.tv_sec == moment.tv_sec && info.st_mtim.tv_nsec < moment.tv_nsec);
}

} // namespace

std::string TemporaryFileName(std::string_view targetName, std::string_view randomPart,
                              std::size_t nameMax) {
    return "." + targetPart(targetName, nameMax) + std::string(kMarker) + std::string(randomPart) +
           std::string(kSuffix);
}

bool IsTemporaryFileNameOf(std::string_view candidate, std::string_view targetName,
                           std::size_t nameMax) {
    const std::string start = "." + targetPart(targetName, nameMax) + std::string(kMarker);
    // The exact length comes first: it keeps start and suffix from overlapping and leaves exactly
    // the random letters between them.
    if (candidate.size() != start.size() + kTemporaryRandomLength + kSuffix.size() ||
        !candidate.starts_with(start) || !candidate.ends_with(kSuffix))
        return false;
    const std::string_view letters = candidate.substr(start.size(), kTemporaryRandomLength);
    return letters.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

std::string NewRandomLetters() {
    static std::mutex mutex;
    static std::minstd_rand generator{std::random_device{}()};
    const std::lock_guard lock(mutex);
    std::string letters;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
        letters += kTemporaryLetters[generator() % kTemporaryLetters.size()];
    return letters;
}

int CreateTemporaryFile(const std::string& folder, const std::string& targetName, std::string& path,
                        const RandomLetters& randomLetters) {
    const std::size_t nameMax = nameMaxOf(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + TemporaryFileName(targetName, randomLetters(), nameMax);
        // O_EXCL: the name must be new, and a symbolic link at it is not followed.
        const int fd = RetryOnInterrupt([&] {
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        });
        // Only a name already taken is worth another try; any other error would most likely meet
        // the next name too, so it goes to the caller with errno untouched.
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
    // On success the stream owns `folderFd`: closedir closes it at the end, and until then it
    // still serves fstatat and unlinkat. On failure it is still ours to close.
    DIR* entries = ::fdopendir(folderFd);
    if (entries == nullptr) {
        ::close(folderFd);
        return;
    }
    const std::size_t nameMax = nameMaxOf(folder);
    // Names are copied and removed only after the listing, since the next readdir may overwrite
    // the entry and deleting during the walk could disturb it.
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info {};
        // The cheap name test spares other entries the system call. Links are not followed, so a
        // symbolic link shows its own type and fails S_ISREG.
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
