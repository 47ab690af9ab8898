// `make bench`: the editor's start-up, its grid routines, the check and the file work, each
// measured against a baseline of what Qt or the operating system cost for the same work.
//
// Product and baseline run in the same iterations, alternately, and each iteration swaps
// which of the two goes first, so that both see the same load on a shared machine and
// neither always finds the caches warm. The closing table gives medians over repetitions.

#include "bench/interleaved.h"
#include "bench/plain_grid.h"
#include "bench/ratio_table.h"
#include "bench/silent_interaction.h"
#include "bench/timed_process.h"
#include "bench/window_exposure.h"
#include "check/pairing_check.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "window/field_grid.h"
#include "window/paarung_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/utsname.h>
#include <unistd.h>

using namespace paarung;

namespace {

constexpr int kPairingFiles = 10000;

// ---------------------------------------------------------------------------------------
// The folder of this run's files, removed at the end.

class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = std::string(PAARUNG_BENCH_WORK_PARENT) + "/bench-work.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("bench: mkdtemp");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

WorkFolder* g_work = nullptr;

void writeBytes(const std::string& path, const TPaarungMatrix& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The original tables with the teams of every class renamed by a rotation that depends on
// `seed`: every file differs, and every file passes the check with the longest scan.
TPaarungMatrix renamedTeams(int seed) {
    TPaarungMatrix matrix = OriginalTables;
    for (const Cell& c : Cells())
        matrix[c.offset] = std::uint8_t((matrix[c.offset] - 1 + seed) % teamClass(c.k).teams + 1);
    return matrix;
}

std::string pairingFileName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%05d.par", i);
    return name;
}

std::string pairingFilesFolder() {
    return g_work->path() + "/files";
}

void writePairingFiles() {
    std::filesystem::create_directory(pairingFilesFolder());
    for (int i = 0; i < kPairingFiles; ++i)
        writeBytes(pairingFilesFolder() + "/" + pairingFileName(i), renamedTeams(i));
}

// ---------------------------------------------------------------------------------------
// The two windows of the grid benchmarks: the editor and the plain-widget baseline, both
// shown (offscreen), both showing the original tables.

struct Windows {
    SilentInteraction interaction;
    TPaarungForm form{interaction};
    PlainGrid plain = BuildPlainGrid(OriginalTables);
};

Windows* g_windows = nullptr;

// Every byte differs from the original tables', so every text changes when either is shown.
TPaarungMatrix shiftedTables() {
    TPaarungMatrix matrix = OriginalTables;
    for (std::uint8_t& byte : matrix)
        byte = std::uint8_t(byte + 100);
    return matrix;
}

void showInPlainGrid(const TPaarungMatrix& values) {
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        g_windows->plain.fields[i]->setText(QString::number(values[i]));
}

void readPlainGrid(TPaarungMatrix& values) {
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        values[i] = std::uint8_t(g_windows->plain.fields[i]->text().toInt());
}

void showOriginalTablesInBoth() {
    ShowMatrixValues(OriginalTables);
    showInPlainGrid(OriginalTables);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------
// Start-up, in fresh processes.

void BM_StartUp(benchmark::State& state) {
    // The seconds that the helper reports, and those of its whole process; negative on failure.
    auto start = [](const char* mode, Tally& whole, bool product) {
        const TimedProcess run = RunTimed({PAARUNG_BENCH_STARTUP, mode}, {}, true);
        if (run.exitCode != 0)
            return -1.0;
        (product ? whole.product : whole.baseline) += run.seconds;
        return std::strtod(run.output.c_str(), nullptr);
    };
    Tally whole;
    compareInterleaved(
        state, [&] { return start("editor", whole, true); },
        [&] { return start("plain", whole, false); });
    if (!state.error_occurred())
        whole.report(state, "process_", 1);
}

// ---------------------------------------------------------------------------------------
// The grid routines and the check.

void BM_ShowMatrix(benchmark::State& state) {
    const TPaarungMatrix shifted = shiftedTables();
    const TPaarungMatrix* const tables[2] = {&shifted, &OriginalTables};
    int productNext = 0;
    int baselineNext = 0;
    compareInterleaved(
        state,
        [&] {
            Matrix = *tables[productNext];
            productNext ^= 1;
            const double seconds = timed([] { ShowMatrix(); });
            QCoreApplication::processEvents();
            return seconds;
        },
        [&] {
            const TPaarungMatrix& values = *tables[baselineNext];
            baselineNext ^= 1;
            const double seconds = timed([&] { showInPlainGrid(values); });
            QCoreApplication::processEvents();
            return seconds;
        });
    showOriginalTablesInBoth();
}

void BM_ReadFieldsIntoMatrix(benchmark::State& state) {
    showOriginalTablesInBoth();
    TPaarungMatrix plainValues{};
    compareInterleaved(
        state,
        [] {
            bool ok = false;
            const double seconds = timed([&] { ok = ReadFieldsIntoMatrix(); });
            return ok && Matrix == OriginalTables ? seconds : -1.0;
        },
        [&] {
            const double seconds = timed([&] { readPlainGrid(plainValues); });
            benchmark::DoNotOptimize(plainValues);
            return seconds;
        });
}

void BM_Check(benchmark::State& state) {
    showOriginalTablesInBoth();
    TPaarungMatrix plainValues{};
    compareInterleaved(
        state,
        [] {
            g_windows->interaction.lastMessage.clear();
            const double seconds = timed([] { PaarungForm->CheckPairings(); });
            return g_windows->interaction.lastMessage == QLatin1String(kCheckPassedMessage)
                       ? seconds
                       : -1.0;
        },
        [&] {
            const double seconds = timed([&] { readPlainGrid(plainValues); });
            benchmark::DoNotOptimize(plainValues);
            return seconds;
        });
}

// ---------------------------------------------------------------------------------------
// The pairing file.

constexpr int kLoadsPerSample = 32;

void BM_LoadMatrix(benchmark::State& state) {
    const std::string path = g_work->path() + "/load.par";
    writeBytes(path, OriginalTables);
    TPaarungMatrix loaded{};
    TPaarungMatrix raw{};
    compareInterleaved(
        state,
        [&] {
            bool ok = true;
            const double seconds = timed([&] {
                for (int i = 0; i < kLoadsPerSample; ++i)
                    ok = LoadMatrix(path, loaded).ok && ok;
            });
            return ok ? seconds : -1.0;
        },
        [&] {
            bool ok = true;
            const double seconds = timed([&] {
                for (int i = 0; i < kLoadsPerSample; ++i) {
                    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                    ok = ::read(fd, raw.data(), raw.size()) == ssize_t(raw.size()) && ok;
                    ::close(fd);
                }
            });
            benchmark::DoNotOptimize(raw);
            return ok ? seconds : -1.0;
        },
        kLoadsPerSample);
}

// The same durable replacement as the safe save, with nothing else: a temporary file in the
// target's folder, written, flushed to disk, closed and renamed over the target, and the
// folder flushed so that the rename survives a crash.
bool replaceDurably(const std::string& folder, const std::string& path,
                    const TPaarungMatrix& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = folderFd >= 0 && ::fsync(folderFd) == 0 && ok;
    ::close(folderFd);
    return ok;
}

void BM_SaveMatrix(benchmark::State& state) {
    const std::string folder = g_work->path() + "/save";
    std::filesystem::create_directory(folder);
    const std::string productPath = folder + "/product.par";
    const std::string baselinePath = folder + "/baseline.par";
    // Both replace an existing file, as saving over the file that was loaded does.
    writeBytes(productPath, OriginalTables);
    writeBytes(baselinePath, OriginalTables);
    compareInterleaved(
        state,
        [&] {
            bool ok = false;
            const double seconds = timed([&] { ok = SaveMatrix(productPath, OriginalTables).ok; });
            return ok ? seconds : -1.0;
        },
        [&] {
            bool ok = false;
            const double seconds =
                timed([&] { ok = replaceDurably(folder, baselinePath, OriginalTables); });
            return ok ? seconds : -1.0;
        });
}

// ---------------------------------------------------------------------------------------
// `paarung check` over many files in one call, against `cat` of the same files, and
// against a reader that does nothing but open, read and close them.

std::vector<std::string> withPairingFiles(std::vector<std::string> arguments) {
    for (int i = 0; i < kPairingFiles; ++i)
        arguments.push_back(pairingFileName(i));
    return arguments;
}

double runOnPairingFiles(const std::vector<std::string>& arguments) {
    const TimedProcess process = RunTimed(arguments, pairingFilesFolder(), false);
    return process.exitCode == 0 ? process.seconds : -1.0;
}

void BM_PaarungCheckFiles(benchmark::State& state) {
    const auto check = withPairingFiles({PAARUNG_EXECUTABLE, "check"});
    const auto cat = withPairingFiles({"cat"});
    const auto read = withPairingFiles({PAARUNG_BENCH_READ});
    // The tight floor runs beside the other two and is reported as a comparison of its own.
    Tally tight;
    compareInterleaved(
        state,
        [&] {
            const double seconds = runOnPairingFiles(check);
            tight.product += seconds;
            return seconds;
        },
        [&] {
            const double floor = runOnPairingFiles(read);
            tight.baseline += floor;
            const double seconds = runOnPairingFiles(cat);
            return floor < 0 ? -1.0 : seconds;
        });
    if (!state.error_occurred())
        tight.report(state, "read_", 1);
}

const std::vector<Comparison> kComparisons = {
    {"BM_StartUp", "", "start-up: application to window exposed", "plain widgets, same tree", 1.3},
    {"BM_StartUp", "process_", "start-up: whole process, spawn to exit", "plain widgets, same tree",
     std::nullopt},
    {"BM_ShowMatrix", "", "ShowMatrix (742 fields)", "742 x setText(number)", std::nullopt},
    {"BM_ReadFieldsIntoMatrix", "", "ReadFieldsIntoMatrix (742 fields)", "742 x text().toInt()",
     std::nullopt},
    {"BM_Check", "", "Check on the original tables", "742 x text().toInt()", std::nullopt},
    {"BM_LoadMatrix", "", "LoadMatrix (742 bytes)", "open, read, close", 1.5},
    {"BM_SaveMatrix", "", "safe SaveMatrix (742 bytes)",
     "tmp, write, fsync, close, rename, fsync dir", 1.5},
    {"BM_PaarungCheckFiles", "", "paarung check, 10000 files in one call", "cat of the same files",
     2.0},
    {"BM_PaarungCheckFiles", "read_", "paarung check, the same run, tight floor",
     "open, read, close each file", std::nullopt},
};

void registerBenchmarks() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    auto common = [](benchmark::internal::Benchmark* b) {
        return b->UseManualTime()->ReportAggregatesOnly(true);
    };
    common(benchmark::RegisterBenchmark("BM_StartUp", BM_StartUp))
        ->Iterations(2)
        ->Repetitions(15)
        ->Unit(kMillisecond);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> inProcess[] = {
        {"BM_ShowMatrix", BM_ShowMatrix}, {"BM_ReadFieldsIntoMatrix", BM_ReadFieldsIntoMatrix},
        {"BM_Check", BM_Check},           {"BM_LoadMatrix", BM_LoadMatrix},
        {"BM_SaveMatrix", BM_SaveMatrix},
    };
    for (const auto& [name, function] : inProcess)
        common(benchmark::RegisterBenchmark(name, function))
            ->MinTime(0.2)
            ->Repetitions(11)
            ->Unit(kMicrosecond);
    common(benchmark::RegisterBenchmark("BM_PaarungCheckFiles", BM_PaarungCheckFiles))
        ->Iterations(1)
        ->Repetitions(11)
        ->Unit(kMillisecond);
}

std::string firstLineStartingWith(const char* path, const std::string& start) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(start))
            return line;
    return {};
}

void printMachine() {
    utsname system{};
    ::uname(&system);
    std::string model = firstLineStartingWith("/proc/cpuinfo", "model name");
    if (const auto colon = model.find(": "); colon != std::string::npos)
        model = model.substr(colon + 2);
    std::string load;
    std::getline(std::ifstream("/proc/loadavg"), load);
    std::printf("Machine: %ld CPUs, %s, %s %s, load average %s\n", ::sysconf(_SC_NPROCESSORS_ONLN),
                model.c_str(), system.sysname, system.release, load.c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    // Headless unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    WorkFolder work;
    g_work = &work;
    // Qt wants a private runtime folder; without one every start-up complains on stderr.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::string runtime = work.path() + "/runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    }
    QApplication application(argc, argv);
    writePairingFiles();

    Windows windows;
    g_windows = &windows;
    windows.form.show();
    windows.plain.window->show();
    waitUntilExposed(windows.form);
    waitUntilExposed(*windows.plain.window);

    printMachine();
    registerBenchmarks();
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int over = PrintRatioTable(reporter, kComparisons);
    if (over > 0)
        std::printf("%d figure(s) over their target: see bench/README.md for what dominates.\n",
                    over);
    benchmark::Shutdown();
    // A figure over its target is a finding to explain, not a failure; a benchmark that
    // could not measure is one.
    return reporter.anyFailed() ? 1 : 0;
}
