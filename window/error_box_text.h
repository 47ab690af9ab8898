#pragma once

#include <QString>

// The text of the standard error box: the error's text, with a period appended when its last
// character sorts after "." (as letters and digits do).
QString ErrorBoxText(const QString& errorText);
