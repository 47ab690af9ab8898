// One start of the season planner in a fresh process, for the start-up benchmark:
//   QT_QPA_PLATFORM=offscreen saisonplaner_bench_startup planner|plain PLAN.saison
// "planner" starts the Saisonplaner as its main block does and opens the plan, "plain" builds
// the baseline window of plain item widgets from the same plan (bench/plain_planner.h).
// Prints the seconds from just before the application object is created until the window
// is exposed with the plan in it. Both modes are the same executable, so they pay the same
// loading costs, and both read and check the plan with the season core.

#include "bench/plain_planner.h"
#include "bench/silent_planner_interaction.h"
#include "bench/window_exposure.h"
#include "gui_common/german_translations.h"
#include "planner/plan_file_actions.h"
#include "planner/planner_icon.h"
#include "planner/planner_window.h"
#include "season/plan_editing.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    const auto start = std::chrono::steady_clock::now();
    const bool planner = argc == 3 && std::strcmp(argv[1], "planner") == 0;
    if (!planner && !(argc == 3 && std::strcmp(argv[1], "plain") == 0)) {
        std::fprintf(stderr, "Aufruf: saisonplaner_bench_startup planner|plain PLAN.saison\n");
        return 2;
    }
    const std::string plan = argv[2];

    QApplication application(argc, argv);
    InstallGermanTranslations(application);
    application.setWindowIcon(PlannerIcon());
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath(QStringLiteral("einstellungen.ini")),
                       QSettings::IniFormat);
    SilentPlannerInteraction interaction;
    std::unique_ptr<QMainWindow> window;
    if (planner) {
        // The steps of the planner's main block with a plan on the command line.
        auto* shown = new PlannerWindow(PlannerServices{interaction, settings});
        window.reset(shown);
        window->show();
        if (!shown->files().openFile(QString::fromStdString(plan))) {
            std::fprintf(stderr, "%s\n", qPrintable(interaction.lastMessage));
            return 1;
        }
    } else {
        const paarung::EditablePlan opened = paarung::LoadPlanForEditing(plan);
        if (!opened.opened())
            return 1;
        window = BuildPlainPlanner(opened.plan);
        window->show();
    }
    waitUntilExposed(*window);
    QCoreApplication::processEvents();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.9f\n", elapsed.count());
    return 0;
}
