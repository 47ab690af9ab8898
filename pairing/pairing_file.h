#pragma once

// Loading and saving the pairing file: exactly the 742 bytes of a TPaarungMatrix, no header.
//
// Both operations report their outcome and the message to show; they show nothing.

#include "pairing/matrix.h"
#include "pairing/outcome.h"

#include <cstdint>
#include <span>
#include <string>

namespace paarung {

inline constexpr const char* kSavedMessage = "Die Daten wurden erfolgreich gespeichert.";

// Reads the pairing file `fileName` (used as given, no extension added) into `matrix`.
// Only a whole record replaces `matrix`: a file that cannot be opened or read, that is no
// regular file, or that is shorter than 742 bytes leaves it unchanged and fails with a
// message naming the file. Bytes behind the first 742 are ignored.
Outcome LoadMatrix(const std::string& fileName, TPaarungMatrix& matrix);

// LoadMatrix for messages that name the cause when the file cannot be opened (the editor's
// own message has none): see CannotOpenText.
Outcome LoadMatrixNamingCause(const std::string& fileName, TPaarungMatrix& matrix);

// "Die Datei <path> konnte nicht geöffnet werden: " and the run-time library's text for
// `error`, which platform::ReadFileHead reported; a folder is named as such.
std::string CannotOpenText(const std::string& path, int error);

// The name under which SaveMatrix writes: ".par" is appended unless the name already ends
// in exactly ".par" (byte for byte, so "liga.Par" becomes "liga.Par.par").
std::string WithParExtension(const std::string& fileName);

// Writes `matrix` under WithParExtension(fileName). Never destroys the file that was there:
// on a failure it stays byte for byte, and the message names the file and the cause. An
// existing file keeps its owner, group, permissions and every name (hard links); where a
// replacement cannot keep them, it is written in place, and only a failure in the middle of
// that writing can leave it partly new (platform/file_access.h). On success the message is
// kSavedMessage.
Outcome SaveMatrix(const std::string& fileName, const TPaarungMatrix& matrix);

// SaveMatrix without the ".par" rule: writes exactly under `path`.
Outcome WriteMatrixFile(const std::string& path, const TPaarungMatrix& matrix);

// Any contents written as safely as a pairing file, with the same messages.
Outcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace paarung
