#pragma once

// Starts the pairing editor `paarungseditor` from the planner's own folder on a pairing file,
// as a program of its own: the planner goes on, and a table saved in the editor is picked up
// when its file changes (table_watcher.h).

#include <QString>
#include <QStringList>

#include <functional>

// Starts the editor on `pairingFile`, or on its default file when that is empty, showing the
// page of class `page` (1..7; 0: the editor's first page). Returns an empty text on success,
// otherwise the German message to show.
using EditorLauncher = std::function<QString(const QString& pairingFile, int page)>;

// The editor's command line for that: `--seite N` where a page is given, then the file.
QStringList editorArguments(const QString& pairingFile, int page);

// The real launcher: the editor beside the running program with editorArguments, never
// through a shell.
EditorLauncher editorBesideThisProgram();
