#pragma once

// Windows's error codes (GetLastError) as the run-time library's codes of io_error_text.h.

namespace paarung::platform {

// The code whose text says what the user can do about `windowsError`. Errors without such a
// text become kSystemErrorOffset + `windowsError`, "E/A-Fehler 1000+n", which no code with a
// text can equal.
int RuntimeErrorCode(unsigned long windowsError);

} // namespace paarung::platform
