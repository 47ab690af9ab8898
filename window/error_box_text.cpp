/*
 * Closes an error text with a period; empty text stays empty.
 */
#include "window/error_box_text.h"

QString ErrorBoxText(const QString& errorText) {
    if (!errorText.isEmpty() && errorText.back() > QLatin1Char('.'))
        return errorText + QLatin1Char('.');
    return errorText;
}
