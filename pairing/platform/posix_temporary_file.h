#pragma once

// The temporary file of a save that replaces its target by a rename: where it is created,
// how it is named, and how the abandoned ones of a killed save are found again.
//
// It lies beside the target as ".<target name>.paarung-<8 letters>.tmp": hidden, and
// recognisably ours and the target's. A target name too long for that within the file
// system's limit on names is cut (never inside a UTF-8 character) and followed by "~" and
// eight hexadecimal digits of a check sum of the whole name, so that the longest names can
// still be saved and their temporary files still be told apart.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace paarung::platform {

inline constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kTemporaryRandomLength = 8;

// The temporary name for the file `targetName` (no folder) with the letters `randomPart`,
// at most `nameMax` bytes long when `randomPart` has kTemporaryRandomLength letters.
std::string TemporaryFileName(std::string_view targetName, std::string_view randomPart,
                              std::size_t nameMax);

// Whether `candidate` is a temporary name of `targetName`: TemporaryFileName with exactly
// kTemporaryRandomLength letters of kTemporaryLetters.
bool IsTemporaryFileNameOf(std::string_view candidate, std::string_view targetName,
                           std::size_t nameMax);

// The random part of a temporary name: kTemporaryRandomLength letters of kTemporaryLetters.
using RandomLetters = std::function<std::string()>;
std::string NewRandomLetters();

// Creates a new, empty temporary file for the file `targetName` in `folder`, with the mode
// 0666 less the umask like any new file, and sets `path` to it. Only a name that does not
// exist yet is taken: a symbolic link planted at the name is never followed, the next random
// name is tried instead. Returns the open descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::string& folder, const std::string& targetName, std::string& path,
                        const RandomLetters& randomLetters = NewRandomLetters);

// Removes the temporary files of `targetName` in `folder` that saves killed before their
// rename left behind: regular files with such a name, last changed before `savedAt`, the
// moment the running save wrote its bytes. Anything that cannot be removed stays.
void RemoveAbandonedTemporaryFiles(const std::string& folder, const std::string& targetName,
                                   const timespec& savedAt);

} // namespace paarung::platform
