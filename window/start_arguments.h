#pragma once

// The editor's command line: `paarungseditor [--seite N] [DATEI]`. DATEI is the pairing file
// to open instead of the default file; `--seite N` (N = 1..7, the class of 3–4 … 15–16 teams)
// is the page that shows first. Without them the editor starts as it always has.

#include <QString>
#include <QStringList>

struct EditorStart {
    QString file;    // empty: the default file
    int page = 0;    // 1..7; 0: the window's first page
    QString problem; // a German message about an argument that was not understood
};

// `arguments` without the program's own name.
EditorStart EditorStartFrom(const QStringList& arguments);
