/*
 * Builds the names of temporary files and recognises them again, by text alone and without
 * touching the file system. Both directions shorten the target's name through the same helper, so
 * they agree only when given the same target name and the same limit. The random letters come from
 * one generator shared by all threads behind a mutex.
 */
#include "pairing/platform/temporary_file_name.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace paarung::platform {
namespace {

constexpr std::string_view kMarker = ".paarung-";
constexpr std::string_view kSuffix = ".tmp";

std::uint32_t checkSum(std::string_view text) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The part between the leading dot and the marker: the target's name, or its cut form.
std::string targetPart(std::string_view targetName, std::size_t nameMax) {
    // 22 bytes in all: with a limit of 100, target names of up to 78 bytes stay whole.
    const std::size_t fixed = 1 + kMarker.size() + kTemporaryRandomLength + kSuffix.size();
    if (fixed + targetName.size() <= nameMax)
        return std::string(targetName);
    constexpr std::size_t kCheckSumPart = 9; // "~" and eight hexadecimal digits
    // With a limit of 100 the cut falls at 69. If byte 69 continues a two-byte character, the loop
    // below moves it to 68, and the finished name has 99 bytes.
    std::size_t cut = nameMax > fixed + kCheckSumPart ? nameMax - fixed - kCheckSumPart : 0;
    while (cut > 0 && (static_cast<unsigned char>(targetName[cut]) & 0xC0) == 0x80)
        --cut;
    char sum[kCheckSumPart + 1];
    std::snprintf(sum, sizeof sum, "~%08x", unsigned(checkSum(targetName)));
    return std::string(targetName.substr(0, cut)) + sum;
}

} // namespace

std::string TemporaryFileName(std::string_view targetName, std::string_view randomPart,
                              std::size_t nameMax) {
    return "." + targetPart(targetName, nameMax) + std::string(kMarker) + std::string(randomPart) +
           std::string(kSuffix);
}

bool IsTemporaryFileNameOf(std::string_view candidate, std::string_view targetName,
                           std::size_t nameMax) {
    // The start is rebuilt from the target, not parsed from the candidate, so a shortened name
    // matches only if its check sum does too.
    const std::string start = "." + targetPart(targetName, nameMax) + std::string(kMarker);
    if (candidate.size() != start.size() + kTemporaryRandomLength + kSuffix.size() ||
        !candidate.starts_with(start) || !candidate.ends_with(kSuffix))
        return false;
    const std::string_view letters = candidate.substr(start.size(), kTemporaryRandomLength);
    return letters.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

std::string NewRandomLetters() {
    static std::mutex mutex;
    static std::minstd_rand generator{std::random_device{}()};
    // Each draw changes the generator's state, so the lock is held until all letters are drawn.
    const std::lock_guard lock(mutex);
    std::string letters;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
        letters += kTemporaryLetters[generator() % kTemporaryLetters.size()];
    return letters;
}

} // namespace paarung::platform
