#pragma once

// File names on Windows: the core hands names around as UTF-8; the system takes UTF-16.

#include <string>

namespace paarung::platform {

struct SystemPath {
    int error = 0;       // 0, or the run-time error code that explains why the name is unusable
    std::wstring path;   // absolute, in LongForm
    std::wstring folder; // the absolute folder that holds it, with its separator at the end
};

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
