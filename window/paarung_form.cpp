/*
 * Turns button clicks into transfers between the edit fields, `Matrix` and pairing files. The
 * constructor builds the controls, connects the buttons and then loads the first file, so the
 * fields are filled before the window can be shown. Each click runs its command inside runCommand,
 * which turns standard exceptions into an error box. A load by button replaces the fields only
 * after it succeeded, a save converts them first, and the check and the original values work on
 * the fields without going through `Matrix`.
 */
#include "window/paarung_form.h"

#include "check/pairing_check.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "window/error_box_text.h"
#include "window/field_grid.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include <exception>
#include <new>

using namespace paarung;

TPaarungForm* PaarungForm = nullptr;
QString DefaultDir;

namespace {

std::string fileSystemName(const QString& name) {
    return name.toStdString();
}

} // namespace

TPaarungForm::TPaarungForm(Interaction& interaction, const QString& programFolder,
                           const QString& startFile)
    : m_interaction(interaction), m_programFolder(programFolder), m_startFile(startFile) {
    PaarungForm = this;
    // The buttons are null until createControls has run, so the connections must come after it.
    createControls();
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(&TPaarungForm::Button1Click); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runCommand(&TPaarungForm::Button2Click); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { runCommand(&TPaarungForm::Button3Click); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { runCommand(&TPaarungForm::Button4Click); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { runCommand(&TPaarungForm::Button5Click); });
    FormCreate();
}

TPaarungForm::~TPaarungForm() {
    // A newer window may have taken over the pointer; the grid then belongs to that window, and
    // the older one must leave both alone.
    if (PaarungForm == this) {
        ForgetFieldGrid();
        PaarungForm = nullptr;
    }
}

void TPaarungForm::FormCreate() {
    DefaultDir = m_programFolder;
    // A file named on the command line (a double-click on a .Par file, or the planner's
    // "open in the editor") takes the place of the default file.
    OpenDialog1.fileName =
        m_startFile.isEmpty() ? QDir::toNativeSeparators(
                                    QDir(DefaultDir).filePath(QStringLiteral("Files/Original.Par")))
                              : m_startFile;
    SaveDialog1.fileName = OpenDialog1.fileName;
    // Needs the pages from createControls, and must run before ShowMatrix below, which writes into
    // the fields.
    BuildFieldGrid();
    const Outcome loaded = LoadMatrix(fileSystemName(OpenDialog1.fileName), Matrix);
    if (!loaded.message.empty())
        m_interaction.showMessage(QString::fromStdString(loaded.message));
    if (loaded.ok)
        SaveDialog1.fileName = OpenDialog1.fileName;
    // At start the fields always show Matrix: all "0" when nothing could be read.
    ShowMatrix();
    PageCon->setCurrentWidget(Page1);
}

void TPaarungForm::Button3Click() {
    close();
}

void TPaarungForm::Button1Click() {
    if (!m_interaction.runFileDialog(FileDialogKind::Open, OpenDialog1))
        return;
    const Outcome loaded = LoadMatrix(fileSystemName(OpenDialog1.fileName), Matrix);
    if (!loaded.ok) {
        // Nothing was loaded, so the fields keep what the user typed.
        m_interaction.showMessage(QString::fromStdString(loaded.message));
        return;
    }
    SaveDialog1.fileName = OpenDialog1.fileName;
    ShowMatrix();
}

void TPaarungForm::Button2Click() {
    // Conversion comes before the dialog, so a field without a number ends the command before a
    // name is asked for. A cancelled dialog leaves `Matrix` converted but the file names as they
    // were.
    if (!ReadFieldsIntoMatrix())
        return;
    if (!m_interaction.runFileDialog(FileDialogKind::Save, SaveDialog1))
        return;
    const Outcome saved = SaveMatrix(fileSystemName(SaveDialog1.fileName), Matrix);
    m_interaction.showMessage(QString::fromStdString(saved.message));
    // The name as chosen, not the one with ".par" appended under which it may have been written.
    if (saved.ok)
        OpenDialog1.fileName = SaveDialog1.fileName;
}

void TPaarungForm::Button4Click() {
    CheckPairings();
}

void TPaarungForm::Button5Click() {
    if (m_interaction.askConfirmation(QStringLiteral("Sollen die Originalwerte geladen werden ?")))
        ShowOriginalValues();
}

void TPaarungForm::CheckPairings() {
    m_interaction.showMessage(QString::fromStdString(CheckFieldTexts(FieldEditTexts()).message));
}

void TPaarungForm::ShowOriginalValues() {
    // `Matrix` takes these values over only at the next save, when the fields are converted.
    ShowMatrixValues(OriginalTables);
    m_interaction.showMessage(QStringLiteral("Die Originalwerte wurden geladen !"));
}

bool TPaarungForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && BitBtn1KeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TPaarungForm::BitBtn1KeyPress(QKeyEvent* key) {
    // Key_Return is the main key, Key_Enter the one on the keypad; false lets other keys reach the
    // field.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    focusNextChild();
    return true;
}

void TPaarungForm::runCommand(void (TPaarungForm::*command)()) {
    // Qt does not support exceptions thrown through its signal delivery, so they must end here.
    // std::bad_alloc derives from std::exception and has to be caught first, or its own text would
    // never show.
    try {
        (this->*command)();
    } catch (const std::bad_alloc&) {
        m_interaction.showError(ErrorBoxText(QStringLiteral("Zu wenig Arbeitsspeicher")));
    } catch (const std::exception& error) {
        m_interaction.showError(ErrorBoxText(QString::fromStdString(error.what())));
    }
}
