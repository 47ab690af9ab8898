#pragma once

// The temporary file of a save that replaces its target by a rename on POSIX systems: where
// it is created and how the abandoned ones of a killed save are removed. Its name is
// temporary_file_name.h's.

#include "pairing/platform/temporary_file_name.h"

#include <ctime>
#include <string>

namespace paarung::platform {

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
