// One start of a window in a fresh process, for the start-up benchmark:
//   QT_QPA_PLATFORM=offscreen paarung_bench_startup editor|plain
// "editor" starts the editor as its main block does, "plain" the baseline window of plain
// widgets. Prints the seconds from just before the application object is created until the
// window is exposed. Both modes are the same executable, so they pay the same loading costs.

#include "bench/plain_grid.h"
#include "bench/silent_interaction.h"
#include "bench/window_exposure.h"
#include "gui_common/bat_icon.h"
#include "gui_common/german_translations.h"
#include "pairing/original_tables.h"
#include "window/paarung_form.h"

#include <QApplication>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    const auto start = std::chrono::steady_clock::now();
    const bool editor = argc > 1 && std::strcmp(argv[1], "editor") == 0;
    if (!editor && !(argc > 1 && std::strcmp(argv[1], "plain") == 0)) {
        std::fprintf(stderr, "Aufruf: paarung_bench_startup editor|plain\n");
        return 2;
    }

    QApplication application(argc, argv);
    SilentInteraction interaction;
    std::unique_ptr<QWidget> window;
    if (editor) {
        // The steps of the editor's main block, up to the event loop.
        InstallGermanTranslations(application);
        application.setWindowIcon(BatIcon());
        window = std::make_unique<TPaarungForm>(interaction);
    } else {
        window = BuildPlainGrid(paarung::OriginalTables).window;
    }
    window->show();
    waitUntilExposed(*window);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // A start whose default file did not load would measure something else.
    if (editor && !interaction.lastMessage.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(interaction.lastMessage));
        return 1;
    }
    std::printf("%.9f\n", elapsed.count());
    return 0;
}
