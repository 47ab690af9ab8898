#pragma once

// The name of a save's temporary file, the same on every system: it lies beside the target
// as ".<target name>.paarung-<8 letters>.tmp", hidden, and recognisably ours and the target's,
// so that the abandoned ones of a killed save can be found again and nothing else is taken
// for one. A target name too long for that within the file system's limit on names is cut
// (never inside a UTF-8 character) and followed by "~" and eight hexadecimal digits of a
// check sum of the whole name, so that the longest names can still be saved and their
// temporary files still be told apart.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace paarung::platform {

inline constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kTemporaryRandomLength = 8;

// The temporary name for the file `targetName` (no folder) with the letters `randomPart`,
// at most `nameMax` bytes long when `randomPart` has kTemporaryRandomLength letters. A limit
// in UTF-16 units (Windows) is kept by the same number of bytes: no name has more units
// than UTF-8 bytes.
std::string TemporaryFileName(std::string_view targetName, std::string_view randomPart,
                              std::size_t nameMax);

// Whether `candidate` is a temporary name of `targetName`: TemporaryFileName with exactly
// kTemporaryRandomLength letters of kTemporaryLetters.
bool IsTemporaryFileNameOf(std::string_view candidate, std::string_view targetName,
                           std::size_t nameMax);

// The random part of a temporary name: kTemporaryRandomLength letters of kTemporaryLetters.
using RandomLetters = std::function<std::string()>;
std::string NewRandomLetters();

} // namespace paarung::platform
