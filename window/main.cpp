// The editor's main block: the application object, the one window, the event loop.

#include "window/bat_icon.h"
#include "window/german_translations.h"
#include "window/paarung_form.h"
#include "window/qt_interaction.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallGermanTranslations(application);
    application.setWindowIcon(BatIcon());

    // The first argument that Qt leaves over names a pairing file to open instead of the
    // default file.
    const QStringList arguments = QCoreApplication::arguments();
    const QString startFile = arguments.size() > 1 ? arguments.at(1) : QString();

    QtInteraction interaction;
    TPaarungForm form(interaction, QCoreApplication::applicationDirPath(), startFile);
    form.show();
    application.exec();
    // The program always ends with exit code 0.
    return 0;
}
