#pragma once

// Starts the pairing editor `paarungseditor` from the planner's own folder on a pairing file,
// as a program of its own: the planner goes on, and a table saved in the editor is picked up
// when its file changes (table_watcher.h).

#include <QString>

#include <functional>

// Starts the editor on `pairingFile`, or on its default file when that is empty. Returns an
// empty text on success, otherwise the German message to show.
using EditorLauncher = std::function<QString(const QString& pairingFile)>;

// The real launcher: the editor beside the running program, its file as the one argument,
// never through a shell.
EditorLauncher editorBesideThisProgram();
