// The editor's main block: the application object, the one window, the event loop.

#include "window/bat_icon.h"
#include "window/german_translations.h"
#include "window/paarung_form.h"
#include "window/qt_interaction.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallGermanTranslations(application);
    application.setWindowIcon(BatIcon());

    QtInteraction interaction;
    TPaarungForm form(interaction);
    form.show();
    application.exec();
    // The program always ends with exit code 0.
    return 0;
}
