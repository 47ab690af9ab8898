// `make bench`, the season planner, on the benchmark plan of the key-number search: six
// leagues of 8 to 16 teams on shared weekends with 20 shared grounds across them.
//
// - its start-up with the plan named on the command line, in fresh processes, against a
//   window of plain item widgets with the same menus, pages and contents
//   (bench/plain_planner.h);
// - the time from "Schlüsselzahlen zuteilen" until the numbers are shown and every wish is
//   judged anew, against the key-number search alone on the same plan.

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
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace paarung;

namespace {

std::string g_planPath;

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

const std::vector<Comparison> kComparisons = {
    {"BM_PlannerStartUp", "", "planner start-up, plan of 6 leagues",
     "plain item widgets, same plan", 1.3},
    {"BM_AssignToShownResult", "", "Zuteilen until the numbers are shown",
     "the key-number search alone", std::nullopt},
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
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int over = PrintRatioTable(reporter, kComparisons);
    if (over > 0)
        std::printf("%d figure(s) over their target: see bench/README.md.\n", over);
    benchmark::Shutdown();
    return reporter.anyFailed() ? 1 : 0;
}
