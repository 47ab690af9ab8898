#pragma once

// The run-time library's input/output error codes and their German texts, as users know
// them from the error messages.

#include <string>

namespace paarung {

inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorInvalidFileName = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorDeviceFault = 29;
inline constexpr int kErrorReadBeyondEnd = 100;
inline constexpr int kErrorDiskFull = 101;
inline constexpr int kErrorInvalidNumericInput = 106;

// An operating-system error that has no text of its own is reported as this offset plus the
// system's own error number: "E/A-Fehler 1004" is the system's error 4. The offset lies above
// every code that has a text, so that no such number can be read as one of them.
inline constexpr int kSystemErrorOffset = 1000;

// "Datei nicht gefunden", ..., or "E/A-Fehler <code>" for any code without a text of its own.
std::string IoErrorText(int code);

} // namespace paarung
