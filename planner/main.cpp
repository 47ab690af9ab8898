// The Saisonplaner's main block: the application object in German, the one window, a plan
// named on the command line opened at start, the event loop.

#include "gui_common/german_translations.h"
#include "planner/plan_file_actions.h"
#include "planner/planner_icon.h"
#include "planner/planner_window.h"
#include "planner/qt_planner_interaction.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Saisonplaner"));
    QApplication::setApplicationDisplayName(QStringLiteral("Saisonplaner"));
    QApplication::setOrganizationName(QStringLiteral("Paarungseditor"));
    QApplication::setDesktopFileName(QStringLiteral("saisonplaner"));
    InstallGermanTranslations(application);
    application.setWindowIcon(PlannerIcon());

    QSettings settings;
    QtPlannerInteraction interaction;
    PlannerWindow window(PlannerServices{interaction, settings});
    interaction.setWindow(&window);
    window.show();

    // The first argument that Qt leaves over names a plan to open; a message about it comes
    // over the window, which stays empty when the plan cannot be opened.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, &window,
                           [&window, plan = arguments.at(1)] { window.files().openFile(plan); });
    return application.exec();
}
