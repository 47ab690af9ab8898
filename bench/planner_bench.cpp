// `make bench`, the season planner, on the benchmark plan of the key-number search: six
// leagues of 8 to 16 teams on shared weekends with 20 shared grounds across them.
//
// - its start-up with the plan named on the command line, in fresh processes, against a
//   window of plain item widgets with the same menus, pages and contents
//   (bench/plain_planner.h);
// - the time from "Schlüsselzahlen zuteilen" until the numbers are shown and every wish is
//   judged anew, against the key-number search alone on the same plan;
// - the longest stall of the event loop while "Zuteilen" runs on a district's plan (six
//   leagues of 16 teams, 436 wishes) and every page is shown in turn, against the same page
//   changes without a search.

#include "bench/interleaved.h"
#include "bench/ratio_table.h"
#include "bench/silent_planner_interaction.h"
#include "bench/timed_process.h"
#include "planner/assign_page.h"
#include "planner/plan_file_actions.h"
#include "planner/planner_window.h"
#include "planner/wish_watch.h"
#include "season/key_number_search.h"
#include "season/plan_editing.h"
#include "season/plan_file.h"
#include "season/random_plans.h"
#include "season/season_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace paarung;

namespace {

std::string g_planPath;
std::string g_districtPath;

void BM_PlannerStartUp(benchmark::State& state) {
    auto start = [](const char* mode) {
        const TimedProcess run = RunTimed({PLANNER_BENCH_STARTUP, mode, g_planPath}, {}, true);
        return run.exitCode == 0 ? std::strtod(run.output.c_str(), nullptr) : -1.0;
    };
    compareInterleaved(
        state, [&] { return start("planner"); }, [&] { return start("plain"); });
}

template <class Done> void processEventsUntil(Done done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_AssignToShownResult(benchmark::State& state) {
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath(QStringLiteral("einstellungen.ini")),
                       QSettings::IniFormat);
    SilentPlannerInteraction interaction;
    PlannerWindow window(PlannerServices{interaction, settings});
    window.show();
    if (!window.files().openFile(QString::fromStdString(g_planPath))) {
        state.SkipWithError(qPrintable(interaction.lastMessage));
        return;
    }
    window.showPage(PlannerWindow::Assign);
    auto* page = window.findChild<AssignPage*>();
    processEventsUntil([&] { return window.wishWatch().isSettled(); });

    const EditablePlan opened = LoadPlanForEditing(g_planPath);
    const SeasonContext context(opened.plan, opened.tables);
    compareInterleaved(
        state,
        [&] {
            return timed([&] {
                page->assign();
                processEventsUntil(
                    [&] { return !page->runner().isRunning() && window.wishWatch().isSettled(); });
                QCoreApplication::processEvents();
            });
        },
        [&] {
            KeyNumberResult result;
            const double seconds = timed([&] { result = SearchKeyNumbers(context, {}); });
            benchmark::DoNotOptimize(result);
            return seconds;
        });
}

// The longest gap between two turns of the event loop, in seconds, while every page is shown
// for a moment, with a search running (`search`) or without one.
double longestStall(PlannerWindow& window, AssignPage& page, bool search) {
    QElapsedTimer clock;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout,
                     [&] { longest = std::max(longest, clock.restart()); });
    clock.start();
    beat.start();
    if (search)
        page.assign();
    for (int tab = 0; tab < window.pages()->count(); ++tab) {
        window.showPage(PlannerWindow::Page(tab));
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    longest = std::max(longest, clock.elapsed());
    beat.stop();
    page.runner().cancel();
    processEventsUntil([&] { return !page.runner().isRunning(); });
    return double(longest) / 1000;
}

void BM_LongestStallWhileAssigning(benchmark::State& state) {
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath(QStringLiteral("einstellungen.ini")),
                       QSettings::IniFormat);
    SilentPlannerInteraction interaction;
    PlannerWindow window(PlannerServices{interaction, settings});
    window.show();
    if (!window.files().openFile(QString::fromStdString(g_districtPath))) {
        state.SkipWithError(qPrintable(interaction.lastMessage));
        return;
    }
    auto* page = window.findChild<AssignPage*>();
    compareInterleaved(
        state, [&] { return longestStall(window, *page, true); },
        [&] { return longestStall(window, *page, false); });
}

const std::vector<Comparison> kComparisons = {
    {"BM_PlannerStartUp", "", "planner start-up, plan of 6 leagues",
     "plain item widgets, same plan", 1.3},
    {"BM_AssignToShownResult", "", "Zuteilen until the numbers are shown",
     "the key-number search alone", std::nullopt},
    {"BM_LongestStallWhileAssigning", "", "longest stall of the event loop, searching",
     "the same page changes without a search", std::nullopt},
};

} // namespace

int main(int argc, char* argv[]) {
    // Headless unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    QApplication application(argc, argv);

    QTemporaryDir work;
    std::mt19937 random(1);
    g_planPath = work.filePath(QStringLiteral("sechs-staffeln.saison")).toStdString();
    const Outcome saved = SavePlan(g_planPath, testsupport::randomRegionPlan(random, 6, 20));
    if (!saved.ok) {
        std::fprintf(stderr, "%s\n", saved.message.c_str());
        return 1;
    }

    std::mt19937 district(22);
    g_districtPath = work.filePath(QStringLiteral("bezirk.saison")).toStdString();
    if (const Outcome written =
            SavePlan(g_districtPath, testsupport::randomDistrictPlan(district, 6, 436));
        !written.ok) {
        std::fprintf(stderr, "%s\n", written.message.c_str());
        return 1;
    }

    benchmark::RegisterBenchmark("BM_PlannerStartUp", BM_PlannerStartUp)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Iterations(2)
        ->Repetitions(11)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AssignToShownResult", BM_AssignToShownResult)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Iterations(5)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LongestStallWhileAssigning", BM_LongestStallWhileAssigning)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Iterations(2)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int over = PrintRatioTable(reporter, kComparisons);
    if (over > 0)
        std::printf("%d figure(s) over their target: see bench/README.md.\n", over);
    benchmark::Shutdown();
    return reporter.anyFailed() ? 1 : 0;
}
