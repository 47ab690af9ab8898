#pragma once

// The detail view of the editor's file dialogs (Qt's own, not the system's): sizes and
// dates in the program's German locale, and columns wide enough that names, sizes, types and
// dates are not cut off.

class QFileDialog;

// Call on a new dialog before it is preset: it puts a model between the dialog's file system
// model and its views and sizes the dialog. Once the folder is read the columns take the
// width of their contents, and the dialog grows for them as far as its screen allows.
void ShowWholeGermanColumns(QFileDialog& dialog);
