#pragma once

// File names on Windows: the core hands names around as UTF-8; the system takes UTF-16.

#include <string>

namespace paarung::platform {

// The longest part of a path, in UTF-16 units, on every Windows file system.
inline constexpr std::size_t kLongestNamePart = 255;

struct SystemPath {
    int error = 0;       // 0, or the run-time error code that explains why the name is unusable
    std::wstring path;   // absolute, in LongForm
    std::wstring folder; // the absolute folder that holds it, with its separator at the end
    std::wstring name;   // its last part, the name that the folder lists
};

// The UTF-16 form of the UTF-8 name `utf8`; false when `utf8` is no valid UTF-8.
bool WideName(const std::string& utf8, std::wstring& wide);
// The UTF-8 form of the UTF-16 name `wide`; false when it holds a lone surrogate, which
// no UTF-8 name can carry.
bool Utf8Name(const std::wstring& wide, std::string& utf8);

// `fullPath` with "\\?\" in front when it is longer than the classic limit of 260
// characters, as CreateFileW and friends then need it.
std::wstring LongForm(const std::wstring& fullPath);

// Turns a UTF-8 name as the user gave it (relative or absolute, "/" or "\") into the form
// that CreateFileW and friends take. Refuses, as an invalid file name, what Windows would
// quietly take for something else: invalid UTF-8, reserved device names such as CON, NUL or
// COM1 in any part of the path (also with an extension), parts that end in a dot or a blank
// (Windows would drop them and write another file), parts longer than 255 characters, and the
// characters < > : " | ? * and
// control characters. Names already in the system's form ("\\?\...", "\\.\...") pass as given.
SystemPath ToSystemPath(const std::string& utf8Name);

// True when `name` (one part of a path, without separators) is one that Windows reserves or
// would change: see ToSystemPath.
bool IsRefusedNamePart(const std::wstring& name);

} // namespace paarung::platform
