#pragma once

// The core's UTF-8 texts as Qt's strings and back, for every Qt layer above the core.

#include <QString>

#include <string>

inline QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string coreText(const QString& text) {
    return text.toStdString();
}
