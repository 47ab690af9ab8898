/*
 * Keeps the set of watched paths in step with the table files that the plan's leagues name. A
 * change in a watched file or folder makes the document reload its tables, and each planChanged
 * compares the paths wanted with those watched.
 */
#include "planner/table_watcher.h"

#include "planner/plan_document.h"

#include <QFileInfo>
#include <QSet>

TableWatcher::TableWatcher(PlanDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(&document, &PlanDocument::planChanged, this, &TableWatcher::watchTheTablesOfThePlan);
    // A file replaced by a safe save is a new file: the watcher loses it, so it is watched
    // again (watchTheTablesOfThePlan runs after the reload).
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this] { m_document.reloadTables(); });
    // Its folder tells when a file that was missing appears.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_document.reloadTables(); });
    // The document may already hold a plan, which no signal would announce any more.
    watchTheTablesOfThePlan();
}

void TableWatcher::watchTheTablesOfThePlan() {
    QSet<QString> files;
    QSet<QString> folders;
    for (int league = 0; league < m_document.leagueCount(); ++league) {
        const QString file = m_document.tableFilePath(league);
        if (file.isEmpty())
            continue;
        // A missing file cannot be watched, so its folder stands in for it; once the file exists,
        // the next pass swaps the folder for the file.
        if (QFileInfo::exists(file))
            files.insert(file);
        else if (QFileInfo(QFileInfo(file).absolutePath()).isDir())
            folders.insert(QFileInfo(file).absolutePath());
    }
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    const QSet<QString> nowFiles(watchedFiles.begin(), watchedFiles.end());
    const QSet<QString> nowFolders(watchedFolders.begin(), watchedFolders.end());
    // Compares with what the watcher still holds: a replaced file has dropped out of it, so the
    // sets differ and the file is added again.
    if (nowFiles == files && nowFolders == folders)
        return;
    // Qt prints a warning when it is given an empty list, hence the four checks.
    if (!watchedFiles.isEmpty())
        m_watcher.removePaths(watchedFiles);
    if (!watchedFolders.isEmpty())
        m_watcher.removePaths(watchedFolders);
    if (!files.isEmpty())
        m_watcher.addPaths(QStringList(files.begin(), files.end()));
    if (!folders.isEmpty())
        m_watcher.addPaths(QStringList(folders.begin(), folders.end()));
}
