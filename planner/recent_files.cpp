/*
 * Keeps a list of absolute paths under one settings key. Changes read the stored list, edit that
 * copy and write it back, so nothing is cached.
 */
#include "planner/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("zuletztGeoeffnet");
}

QStringList RecentFiles::files() const {
    return m_settings.value(kKey).toStringList();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    // Removed before it is prepended, so a known path moves to the front.
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, kMaxFiles));
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    store(list);
}

void RecentFiles::store(const QStringList& files) {
    m_settings.setValue(kKey, files);
    m_settings.sync();
}
