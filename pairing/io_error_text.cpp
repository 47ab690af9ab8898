/*
 * Turns a run-time error code into its German text by one switch. The texts carry no full stop, as
 * callers build them into longer sentences.
 */
#include "pairing/io_error_text.h"

namespace paarung {

std::string IoErrorText(int code) {
    switch (code) {
    case kErrorFileNotFound:
        return "Datei nicht gefunden";
    case kErrorInvalidFileName:
        return "Ungültiger Dateiname";
    case kErrorTooManyOpenFiles:
        return "Zu viele geöffnete Dateien";
    case kErrorAccessDenied:
        return "Dateizugriff verweigert";
    case kErrorReadBeyondEnd:
        return "Versuch hinter dem Dateiende zu lesen";
    case kErrorDiskFull:
        return "Zu wenig Speicherplatz";
    case kErrorInvalidNumericInput:
        return "Ungültige numerische Eingabe";
    // kErrorDeviceFault has no case either, so it reads "E/A-Fehler 29".
    default:
        return "E/A-Fehler " + std::to_string(code);
    }
}

} // namespace paarung
