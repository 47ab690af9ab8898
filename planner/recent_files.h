#pragma once

// The plans opened or saved last, newest first, kept in the planner's settings.

#include <QStringList>

class QSettings;

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    explicit RecentFiles(QSettings& settings) : m_settings(settings) {}

    QStringList files() const;
    // Puts `path` in front (once).
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& files);

    QSettings& m_settings;
};
