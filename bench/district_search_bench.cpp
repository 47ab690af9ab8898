// `make bench`: the key-number search on district plans against CBC, a general MILP solver,
// on the same problem (tests/season/milp_model.h).
//
// 200 seeded plans of 1 to 6 leagues of 8 to 16 teams in all four schemes with 10 to 100
// wishes, most of them weighted, shared grounds across leagues
// (testsupport::randomWeightedDistrictPlan), and the hard case of two 16-team leagues with
// 20 weighted shared grounds between them. Each plan is searched once and solved once by
// CBC; the search is stopped after a cap (a watchdog sets its cancel flag) and then counts
// as unproven. Where both prove an optimum they must agree: a difference is a fault and is
// reported.
//
//   paarung_district_bench [--plans=N] [--from=S] [--seed=N [--write=PLAN.saison]]
//                          [--cap=SECONDS] [--grounds=N] [--quick] [--verbose] [--search-only]
//
// Defaults: 200 plans, a cap of 10 s of processor time (CBC's too), 20 shared grounds. --quick:
// 20 plans, the two-league case with 10 shared grounds. --search-only: without CBC, for
// trying out a change of the search (no ratios, no mismatches). --from=S: the plans of the
// seeds from S on, for plans the search was not tuned on. --seed=N: the plan of that seed
// alone, a row for it; with --write, that plan saved as a season
// plan for paarung assign and the planner, and nothing searched. The number of plans may also come
// from PAARUNG_DISTRICT_PLANS. Times are processor times: the search's thread (with building
// its context), the whole cbc process (start, reading the model, solving). A bench reports:
// it exits 0 whatever the targets say, 1 only on a mismatch.

#include "bench/duration_text.h"
#include "season/key_number_search.h"
#include "season/milp_model.h"
#include "season/plan_file.h"
#include "season/plan_validation.h"
#include "season/random_plans.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace paarung;

namespace {

struct Settings {
    int plans = 200;
    int firstSeed = 1; // --from=S: seeds S, S+1, … instead of 1, 2, …
    int onlySeed = 0;  // with --seed=N: that plan alone
    std::string write; // with --write=PLAN.saison: the plan of --seed saved there, no search
    double cap = 10;
    int grounds = 20;
    bool verbose = false;
    bool withCbc = true;
};

struct SearchRun {
    KeyNumberResult result;
    double seconds = 0;
    bool capped() const { return result.status == KeyNumberResult::Status::Cancelled; }
};

// The search as `paarung assign` runs it, stopped by a watchdog once its thread has spent
// `cap` seconds of processor time: on a shared machine a cap by the wall clock would give
// the search less the busier the others are.
SearchRun searchWithCap(const SeasonPlan& plan, double cap) {
    clockid_t searchClock{};
    ::pthread_getcpuclockid(::pthread_self(), &searchClock);
    const auto spent = [&] {
        timespec now{};
        ::clock_gettime(searchClock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    };
    const double start = spent();
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(5), [&] { return done; }))
            if (spent() - start >= cap) {
                cancel = true;
                return;
            }
    });
    SearchRun run;
    {
        const SeasonContext context(plan, testsupport::originalTablesFor(plan));
        KeyNumberOptions options;
        options.cancel = &cancel;
        run.result = SearchKeyNumbers(context, options);
    }
    run.seconds = spent() - start;
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return run;
}

struct Measured {
    std::string name;
    int leagues = 0;
    int teams = 0;
    int wishes = 0;
    int soft = 0;
    SearchRun search;
    testsupport::CbcAnswer cbc;
    bool mismatch = false;

    bool proven() const {
        return search.result.status == KeyNumberResult::Status::Solved && search.result.proven;
    }
    double ratio() const { return search.seconds / std::max(cbc.processSeconds, 1e-6); }
};

std::string costText(const Measured& m) {
    switch (m.search.result.status) {
    case KeyNumberResult::Status::Solved:
        return std::to_string(m.search.result.cost);
    case KeyNumberResult::Status::Clash:
        return "clash";
    case KeyNumberResult::Status::Cancelled:
    case KeyNumberResult::Status::TimedOut:
        break;
    }
    return "capped";
}

std::string cbcText(const testsupport::CbcAnswer& answer) {
    switch (answer.status) {
    case testsupport::CbcAnswer::Status::Optimal:
        return std::to_string(answer.objective);
    case testsupport::CbcAnswer::Status::Infeasible:
        return "infeasible";
    case testsupport::CbcAnswer::Status::Stopped:
        return "stopped";
    case testsupport::CbcAnswer::Status::Failed:
        break;
    }
    return "failed";
}

// Whether the two answers contradict each other where both are proven.
bool contradict(const KeyNumberResult& result, const testsupport::CbcAnswer& cbc) {
    using S = testsupport::CbcAnswer::Status;
    switch (result.status) {
    case KeyNumberResult::Status::Solved:
        return cbc.status == S::Infeasible ||
               (cbc.status == S::Optimal && result.proven && cbc.objective != result.cost);
    case KeyNumberResult::Status::Clash:
        return cbc.status == S::Optimal;
    case KeyNumberResult::Status::Cancelled:
    case KeyNumberResult::Status::TimedOut:
        break;
    }
    return false;
}

Measured measure(std::string name, const SeasonPlan& plan, const Settings& settings) {
    Measured m;
    m.name = std::move(name);
    m.leagues = int(plan.leagues.size());
    for (const League& league : plan.leagues)
        m.teams += int(league.teams.size());
    m.wishes = int(plan.wishes.size());
    m.soft = int(std::count_if(plan.wishes.begin(), plan.wishes.end(),
                               [](const Wish& wish) { return !wish.isMust(); }));
    m.search = searchWithCap(plan, settings.cap);
    if (!settings.withCbc)
        return m;
    const SeasonContext context(plan, testsupport::originalTablesFor(plan));
    m.cbc = testsupport::solveWithCbc(context, settings.cap);
    m.mismatch = contradict(m.search.result, m.cbc);
    return m;
}

void printRow(const Measured& m) {
    std::printf("%-22s %2d %4d %4d %4d %11s %9llu %11s %8s %11s%s\n", m.name.c_str(), m.leagues,
                m.teams, m.wishes, m.soft, DurationText(m.search.seconds).c_str(),
                static_cast<unsigned long long>(m.search.result.nodes),
                DurationText(m.cbc.processSeconds).c_str(), costText(m).c_str(),
                cbcText(m.cbc).c_str(), m.mismatch ? "  MISMATCH" : "");
    if (m.cbc.status == testsupport::CbcAnswer::Status::Failed && !m.cbc.failure.empty())
        std::printf("  cbc: %s\n", m.cbc.failure.c_str());
}

void printHeader() {
    std::printf("%-22s %2s %4s %4s %4s %11s %9s %11s %8s %11s\n", "plan", "L", "team", "wish",
                "soft", "search", "nodes", "cbc", "cost", "cbc cost");
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void verdict(const char* target, bool met, const std::string& measured) {
    std::printf("  %-48s %-34s %s\n", target, measured.c_str(), met ? "PASS" : "FAIL");
}

Settings readSettings(int argc, char* argv[]) {
    Settings settings;
    if (const char* plans = std::getenv("PAARUNG_DISTRICT_PLANS"))
        settings.plans = std::max(0, std::atoi(plans));
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* prefix) -> const char* {
            const std::string p = prefix;
            return argument.rfind(p, 0) == 0 ? argv[i] + p.size() : nullptr;
        };
        if (argument == "--quick") {
            settings.plans = 20;
            settings.grounds = 10;
        } else if (argument == "--verbose") {
            settings.verbose = true;
        } else if (argument == "--search-only") {
            settings.withCbc = false;
        } else if (const char* v = value("--seed=")) {
            settings.onlySeed = std::max(1, std::atoi(v));
            settings.verbose = true;
        } else if (const char* v = value("--write=")) {
            settings.write = v;
        } else if (const char* v = value("--from=")) {
            settings.firstSeed = std::max(1, std::atoi(v));
        } else if (const char* v = value("--plans=")) {
            settings.plans = std::max(0, std::atoi(v));
        } else if (const char* v = value("--cap=")) {
            settings.cap = std::max(0.1, std::atof(v));
        } else if (const char* v = value("--grounds=")) {
            settings.grounds = std::clamp(std::atoi(v), 1, 32);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--plans=N] [--from=S] [--seed=N [--write=PLAN.saison]] "
                         "[--cap=SECONDS] [--grounds=N] [--quick] [--verbose] [--search-only]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    if (!settings.write.empty() && settings.onlySeed == 0) {
        std::fprintf(stderr, "--write needs --seed\n");
        std::exit(2);
    }
    if (settings.onlySeed != 0) {
        settings.firstSeed = settings.onlySeed;
        settings.plans = 1;
    }
    return settings;
}

} // namespace

int main(int argc, char* argv[]) {
    const Settings settings = readSettings(argc, argv);
    if (!settings.write.empty()) {
        std::mt19937 random(static_cast<std::uint32_t>(settings.firstSeed));
        const Outcome saved =
            SavePlan(settings.write, testsupport::randomWeightedDistrictPlan(random));
        std::printf("%s\n", saved.ok ? settings.write.c_str() : saved.message.c_str());
        return saved.ok ? 0 : 1;
    }
    std::string load;
    std::getline(std::ifstream("/proc/loadavg"), load);
    std::printf("Key numbers for a district against CBC. Machine: %ld CPUs, load average %s\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), load.c_str());
    if (settings.withCbc && !testsupport::cbcAvailable()) {
        std::printf("cbc is not on the PATH (Debian: coinor-cbc, scripts/setup): skipped.\n");
        return 0;
    }
    std::printf("%d plans, the search capped at %s per plan (CBC too)\n\n", settings.plans,
                DurationText(settings.cap).c_str());

    printHeader();
    std::vector<Measured> all;
    for (int seed = settings.firstSeed; seed < settings.firstSeed + settings.plans; ++seed) {
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        const SeasonPlan plan = testsupport::randomWeightedDistrictPlan(random);
        if (!ValidatePlan(plan).empty()) {
            std::printf("seed %d: the generated plan is not sound\n", seed);
            return 1;
        }
        all.push_back(measure("seed " + std::to_string(seed), plan, settings));
        const Measured& m = all.back();
        if (settings.verbose || m.mismatch || !m.proven() || m.search.seconds > 1)
            printRow(m);
    }

    std::mt19937 random(1);
    const SeasonPlan twoLeagues = testsupport::twoLeagueSharedGroundsPlan(random, settings.grounds);
    const Measured hard =
        measure("2 x 16, " + std::to_string(settings.grounds) + " grounds", twoLeagues, settings);
    printRow(hard);

    std::vector<double> ratios;
    std::vector<double> cbcTimes;
    int provenWithinSecond = 0;
    int capped = 0;
    int slowerThanCbc = 0;
    int mismatches = hard.mismatch ? 1 : 0;
    const Measured* slowest = all.empty() ? &hard : &all.front();
    for (const Measured& m : all) {
        ratios.push_back(m.ratio());
        cbcTimes.push_back(m.cbc.processSeconds);
        provenWithinSecond += m.proven() && m.search.seconds <= 1 ? 1 : 0;
        capped += m.proven() ? 0 : 1;
        slowerThanCbc += m.search.seconds > m.cbc.processSeconds ? 1 : 0;
        mismatches += m.mismatch ? 1 : 0;
        if (m.search.seconds > slowest->search.seconds)
            slowest = &m;
    }
    std::vector<double> searchTimes;
    for (const Measured& m : all)
        searchTimes.push_back(m.search.seconds);

    const int n = int(all.size());
    std::printf("\nmedian search %s, median cbc %s (process; cbc's own median %s)\n",
                DurationText(median(searchTimes)).c_str(), DurationText(median(cbcTimes)).c_str(),
                DurationText(median([&] {
                    std::vector<double> own;
                    for (const Measured& m : all)
                        own.push_back(m.cbc.solverSeconds);
                    return own;
                }()))
                    .c_str());
    std::printf("median ratio search / cbc:      %.3f\n", median(ratios));
    std::printf("slowest search:                 %s (%s)%s\n",
                DurationText(slowest->search.seconds).c_str(), slowest->name.c_str(),
                slowest->proven() ? "" : ", capped");
    std::printf("proven optimal within 1 s:      %d of %d\n", provenWithinSecond, n);
    std::printf("capped (not proven):            %d\n", capped);
    std::printf("slower than cbc:                %d\n", slowerThanCbc);
    std::printf("two 16-team leagues, %d weighted shared grounds: search %s%s, cbc %s\n",
                settings.grounds, DurationText(hard.search.seconds).c_str(),
                hard.proven() ? "" : " (capped, not proven)",
                DurationText(hard.cbc.processSeconds).c_str());
    std::printf("mismatches between search and cbc: %d\n\n", mismatches);

    std::printf("Targets:\n");
    char text[96];
    std::snprintf(text, sizeof text, "%d of %d", provenWithinSecond, n);
    verdict("every plan proven optimal within 1 s", provenWithinSecond == n, text);
    std::snprintf(text, sizeof text, "%.3f", median(ratios));
    verdict("median search / cbc <= 0.1", median(ratios) <= 0.1, text);
    std::snprintf(text, sizeof text, "%d slower", slowerThanCbc);
    verdict("no plan slower than cbc", slowerThanCbc == 0, text);
    verdict(settings.grounds == 20 ? "two-league case < 100 ms"
                                   : "two-league case < 100 ms (fewer grounds than 20)",
            hard.proven() && hard.search.seconds < 0.1,
            DurationText(hard.search.seconds) + (hard.proven() ? "" : ", capped"));
    if (mismatches > 0)
        std::printf("\n%d MISMATCH(ES) between the search and cbc: a fault in one of them.\n",
                    mismatches);
    return mismatches > 0 ? 1 : 0;
}
