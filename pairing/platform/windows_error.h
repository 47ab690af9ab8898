#pragma once

// Windows's error codes (GetLastError) as the run-time library's codes of io_error_text.h.

namespace paarung::platform {

// The code whose text says what the user can do about `windowsError`. Errors without such a
// text keep their Windows number and show as "E/A-Fehler <n>", as the run-time library shows
// them; the few numbers that it keeps for errors of its own become a device fault instead.
int RuntimeErrorCode(unsigned long windowsError);

} // namespace paarung::platform
