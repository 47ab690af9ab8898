// The editor's main block: the application object, the one window, the event loop.

#include "gui_common/bat_icon.h"
#include "gui_common/german_translations.h"
#include "window/paarung_form.h"
#include "window/qt_interaction.h"
#include "window/start_arguments.h"

#include <QApplication>
#include <QStringList>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallGermanTranslations(application);
    application.setWindowIcon(BatIcon());

    // The first argument that Qt leaves over names a pairing file to open instead of the
    // default file; `--seite N` chooses the page that shows first.
    const EditorStart start = EditorStartFrom(QCoreApplication::arguments().mid(1));

    QtInteraction interaction;
    TPaarungForm form(interaction, QCoreApplication::applicationDirPath(), start.file);
    if (start.page > 0)
        form.PageCon->setCurrentIndex(start.page - 1);
    form.show();
    if (!start.problem.isEmpty())
        interaction.showError(start.problem);
    application.exec();
    // The program always ends with exit code 0.
    return 0;
}
