#pragma once

// Every modal box and file dialog of the editor goes through this interface, so that the
// window's logic runs unchanged under tests, which answer the boxes themselves.

#include <QString>

// What a file dialog keeps from one run to the next.
struct FileDialogState {
    QString fileName;    // preset when the dialog opens; the chosen name after confirmation
    int filterIndex = 0; // the filter choice last confirmed; 0 lists pairing files
};

enum class FileDialogKind { Open, Save };

class Interaction {
public:
    virtual ~Interaction() = default;

    // The plain message box: the application's title, the text, no icon, one OK button.
    virtual void showMessage(const QString& text) = 0;
    // The confirmation box "Bestätigung"; true only when the user answers "Ja".
    virtual bool askConfirmation(const QString& text) = 0;
    // The standard error box: the application's title, an error icon, the text as given.
    virtual void showError(const QString& text) = 0;
    // Runs a file dialog preset from `state`. On confirmation stores the chosen name and
    // filter in `state` and returns true; a cancelled dialog changes nothing.
    virtual bool runFileDialog(FileDialogKind kind, FileDialogState& state) = 0;
};
