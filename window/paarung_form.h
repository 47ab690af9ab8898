#pragma once

// TPaarungForm, the editor's one window.
//
// How data flows: the 742 fields on the seven pages are what the user edits. "Werte laden"
// reads a pairing file into `Matrix` and writes `Matrix` into the fields; "Werte speichern"
// converts the fields into `Matrix` and writes it to a file; "Orginalwerte" writes the
// built-in tables into the fields; "Check" reads the fields. The current file names live in
// the two dialogs' states: "Werte laden" presets OpenDialog1's name, "Werte speichern"
// SaveDialog1's; a successful load or save hands its name to the other dialog.

#include "window/interaction.h"

#include <QCoreApplication>
#include <QWidget>

class QFrame;
class QKeyEvent;
class QPushButton;
class QTabWidget;

class TPaarungForm : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate, which loads `startFile` or, when that is empty,
    // the default file <programFolder>/Files/Original.Par: a message about it comes before
    // the window shows.
    explicit TPaarungForm(Interaction& interaction,
                          const QString& programFolder = QCoreApplication::applicationDirPath(),
                          const QString& startFile = {});
    ~TPaarungForm() override;

    Interaction& interaction() { return m_interaction; }

    // The window's controls, in the order of the window description. The window owns them.
    FileDialogState SaveDialog1;
    FileDialogState OpenDialog1;
    QFrame* Panel1 = nullptr;
    QTabWidget* PageCon = nullptr;
    QWidget* Page1 = nullptr;
    QWidget* Page2 = nullptr;
    QWidget* Page3 = nullptr;
    QWidget* Page4 = nullptr;
    QWidget* Page5 = nullptr;
    QWidget* Page6 = nullptr;
    QWidget* Page7 = nullptr;
    QPushButton* Button1 = nullptr; // "Werte laden"
    QPushButton* Button2 = nullptr; // "Werte speichern"
    QPushButton* Button3 = nullptr; // "Beenden"
    QPushButton* Button4 = nullptr; // "Check"
    QPushButton* Button5 = nullptr; // "Orginalwerte"
    QPushButton* BitBtn1 = nullptr; // invisible; lends its Enter handling to the fields

    // The commands behind the buttons.
    void Button3Click(); // closes the window, which ends the program; nothing is saved
    void Button1Click(); // asks for a file and loads it into Matrix and the fields
    void Button2Click(); // converts the fields into Matrix, asks for a name and saves
    void Button4Click(); // the check
    void Button5Click(); // asks, then writes the original tables into the fields

    // Validates the seven tables as the fields show them and shows one message.
    void CheckPairings();
    // Writes the original tables into all fields (Matrix stays) and says so.
    void ShowOriginalValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FormCreate();
    // Enter in a field moves the focus on as Tab does; the field receives nothing.
    bool BitBtn1KeyPress(QKeyEvent* key);
    // Runs a command; an error that escapes it is shown in the error box, the window stays.
    void runCommand(void (TPaarungForm::*command)());

    Interaction& m_interaction;
    QString m_programFolder;
    QString m_startFile;
};

// The one window; set before FormCreate runs, because the grid routines reach it here.
extern TPaarungForm* PaarungForm;

// The folder of the program's executable, without a trailing separator.
extern QString DefaultDir;
