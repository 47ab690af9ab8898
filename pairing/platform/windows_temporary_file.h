#pragma once

// The temporary file of a save on Windows: named as temporary_file_name.h says, created
// hidden and for this save alone, and the abandoned ones of a killed save removed again.

#include "pairing/platform/temporary_file_name.h"
#include "pairing/platform/windows_path.h"

#include <windows.h>

#include <string>

namespace paarung::platform {

// A temporary name of `target` in its folder that no file has now, as a full name in
// LongForm. Also the name under which ReplaceFileW keeps the old file until the new one is
// in place, so that a killed save leaves nothing that a later one does not recognise.
std::wstring FreeTemporaryName(const SystemPath& target,
                               const RandomLetters& randomLetters = NewRandomLetters);

// Creates a new, empty, hidden temporary file of `target` that nobody else may open while it
// is written, and sets `name` to it. Only a name that does not exist yet is taken. Returns
// the handle, or INVALID_HANDLE_VALUE with the last error set.
HANDLE CreateTemporaryFile(const SystemPath& target, std::wstring& name,
                           const RandomLetters& randomLetters = NewRandomLetters);

// Removes the temporary files of `target` that saves killed before their replacement left
// behind: files (no folders, links or other reparse points) with exactly such a name, last
// written before `savedAt`, the moment the running save wrote its bytes. A file that another
// program holds open, or that is write-protected, stays.
void RemoveAbandonedTemporaryFiles(const SystemPath& target, const FILETIME& savedAt);

} // namespace paarung::platform
