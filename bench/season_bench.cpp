// `make bench`, second part: the key-number search.
//
// - against trying every assignment, on 8-team leagues (a ratio, the product's time over
//   the exhaustive enumeration's, both measured in the same iterations);
// - absolute figures on 1,000 generated 16-team leagues (8 shared grounds, 30 home or away
//   dates, 3 derbies, each wish soft with probability 1/2): the optimum with its proof and
//   its count for the leagues whose must-wishes can be met, the explained clash for the
//   others; and on plans of six leagues of 8 to 16 teams with 20 shared grounds across them.
//
// Every instance is made from its seed (tests/season/random_plans.h), so every run
// measures the same instances. Times are the thread's processor time.

#include "bench/duration_text.h"
#include "bench/ratio_table.h"
#include "season/key_number_search.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/utsname.h>
#include <unistd.h>

using namespace paarung;

namespace {

// A plan and the tables made for it, kept together because every SeasonContext here is built from
// the pair.
struct Instance {
    SeasonPlan plan;
    std::vector<TPaarungMatrix> tables;
};

// Each instance gets a fresh generator seeded with its own number, from 1 to count. Raising count
// therefore appends instances and leaves the earlier ones as they were, as long as make draws its
// randomness from the generator it is given.
std::vector<Instance> makeInstances(int count,
                                    const std::function<SeasonPlan(std::mt19937&)>& make) {
    std::vector<Instance> instances;
    for (int seed = 1; seed <= count; ++seed) {
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        SeasonPlan plan = make(random);
        // The tables are derived from the plan, so this has to come before the plan is moved into
        // the list.
        std::vector<TPaarungMatrix> tables = testsupport::originalTablesFor(plan);
        instances.push_back({std::move(plan), std::move(tables)});
    }
    return instances;
}

// Built on the first call and then shared by all repetitions. The callers fetch the list outside
// timed(), so generating it never enters a figure.
const std::vector<Instance>& sixteenTeamLeagues() {
    static const std::vector<Instance> instances = makeInstances(1000, [](std::mt19937& random) {
        return testsupport::randomLeaguePlan(random, 16, 8, 30, 3, 0.5);
    });
    return instances;
}

// Eight teams keep the reference affordable: it judges up to 8! = 40320 assignments for each
// league.
const std::vector<Instance>& eightTeamLeagues() {
    static const std::vector<Instance> instances = makeInstances(100, [](std::mt19937& random) {
        return testsupport::randomLeaguePlan(random, 8, 4, 15, 2, 0.5);
    });
    return instances;
}

const std::vector<Instance>& regions() {
    static const std::vector<Instance> instances = makeInstances(
        20, [](std::mt19937& random) { return testsupport::randomRegionPlan(random, 6, 20); });
    return instances;
}

// The search runs on one thread and does no input or output: the time that thread spends
// on the processor is its cost, and unlike the wall clock it does not grow with the load
// of a shared machine.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs work once and returns its processor seconds. Only the calling thread's clock is read, so
// anything work handed to another thread would be missing from the figure.
template <class Work> double timed(Work&& work) {
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

// The context is built inside the measured call, as in enumerateAll, so both sides of the ratio
// pay for it.
KeyNumberResult search(const Instance& instance) {
    const SeasonContext context(instance.plan, instance.tables);
    return SearchKeyNumbers(context);
}

// The reference: every assignment of the one league, each judged wish by wish; the least
// cost and how many reach it.
std::pair<int, std::uint64_t> enumerateAll(const Instance& instance) {
    // Only league 0 is looked at, so this is a reference for plans of a single league. The numbers
    // are gathered in ascending order because next_permutation stops after the last arrangement in
    // sorted order; from any other start it would skip some.
    const SeasonContext context(instance.plan, instance.tables);
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxTeams; ++n)
        if (context.usableNumbers(0) & NumberBit(n))
            numbers.push_back(n);
    // -1 means that no assignment has met all must-wishes yet. If it is still there at the end,
    // the result is {-1, 0}, which the benchmark reads as "cannot be solved".
    int best = -1;
    std::uint64_t count = 0;
    do {
        int cost = 0;
        for (const Wish& wish : instance.plan.wishes) {
            if (WishMet(context, wish, numbers))
                continue;
            if (wish.isMust()) {
                // One broken must-wish rules the assignment out, so the remaining wishes need no
                // look. The -1 serves as the mark, which relies on the soft weights not adding up
                // to less than zero.
                cost = -1;
                break;
            }
            cost += *wish.weight;
        }
        if (cost < 0)
            continue;
        // A cheaper assignment restarts the count. Costs of 5, 3, 3 and 7 in turn give best 5 with
        // count 1, then 3 with 1, then 3 with 2, and the 7 changes nothing: the result is {3, 2}.
        if (best < 0 || cost < best) {
            best = cost;
            count = 0;
        }
        count += cost == best;
    } while (std::next_permutation(numbers.begin(), numbers.end()));
    return {best, count};
}

// Takes its own copy because it sorts. An even number of values gives the mean of the middle two:
// 4, 1, 3, 2 becomes 2.5. An empty list gives 0, so a benchmark without any clash still reports a
// number.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Search against enumeration on the same 8-team leagues, alternating which goes first.
void BM_SearchAgainstEnumeration(benchmark::State& state) {
    double product = 0;
    double baseline = 0;
    // Flipped after every league, not every pass, so neither side always runs with the caches the
    // other has just warmed.
    bool productFirst = true;
    std::size_t instances = 0;
    for (auto _ : state) {
        for (const Instance& instance : eightTeamLeagues()) {
            KeyNumberResult found;
            std::pair<int, std::uint64_t> reference;
            const auto runProduct = [&] { return timed([&] { found = search(instance); }); };
            const auto runBaseline = [&] {
                return timed([&] { reference = enumerateAll(instance); });
            };
            double p = 0;
            double b = 0;
            if (productFirst) {
                p = runProduct();
                b = runBaseline();
            } else {
                b = runBaseline();
                p = runProduct();
            }
            productFirst = !productFirst;
            // The search is expected to stop counting at 10000, so a league where all 40320
            // assignments are equally good must report 10000. Any status other than Solved agrees
            // only with a reference that found no assignment.
            const bool agree =
                found.status == KeyNumberResult::Status::Solved
                    ? found.cost == reference.first &&
                          found.count == std::min<std::uint64_t>(reference.second, 10000)
                    : reference.first < 0;
            if (!agree) {
                // The error reaches MedianCollector as a failure, which replaces the table row and
                // makes the program exit with 1. Returning here leaves the counters unset.
                state.SkipWithError("search and enumeration disagree");
                return;
            }
            product += p;
            baseline += b;
            ++instances;
        }
        // Only the search's seconds become the benchmark's own time; the enumeration shows up in
        // the counters alone.
        state.SetIterationTime(product);
    }
    state.counters["product"] = product / double(instances);
    state.counters["baseline"] = baseline / double(instances);
    // A ratio of sums, so slow leagues weigh more than quick ones. Product times 1 and 9 against
    // baselines 10 and 30 give 10/40 = 0.25, where averaging the two ratios would give 0.2.
    state.counters["ratio"] = product / baseline;
}

// The 16-team leagues: per instance times, split by outcome.
void BM_SixteenTeamLeagues(benchmark::State& state) {
    std::vector<double> optimum;
    std::vector<double> clash;
    for (auto _ : state) {
        // Emptied at the start of each pass, so the counters describe one pass and the instance
        // counts do not grow with the iterations.
        optimum.clear();
        clash.clear();
        double total = 0;
        for (const Instance& instance : sixteenTeamLeagues()) {
            KeyNumberResult result;
            // The result is assigned inside the timed call but sorted into a list outside it.
            // Every status except Solved lands among the clashes.
            const double seconds = timed([&] { result = search(instance); });
            (result.status == KeyNumberResult::Status::Solved ? optimum : clash).push_back(seconds);
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    // These are medians over the leagues within one repetition. The library then takes the median
    // of them over the repetitions, and that is what printFigures shows.
    state.counters["optimum_median"] = median(optimum);
    state.counters["optimum_slowest"] = largest(optimum);
    state.counters["optimum_instances"] = double(optimum.size());
    state.counters["clash_median"] = median(clash);
    state.counters["clash_slowest"] = largest(clash);
    state.counters["clash_instances"] = double(clash.size());
    std::vector<double> all = optimum;
    all.insert(all.end(), clash.begin(), clash.end());
    state.counters["all_median"] = median(all);
    state.counters["all_slowest"] = largest(all);
}

// Times each multi-league plan as a whole, without splitting by outcome as the 16-team benchmark
// does.
void BM_SixLeagueRegions(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        double total = 0;
        for (const Instance& instance : regions()) {
            KeyNumberResult result;
            times.push_back(timed([&] { result = search(instance); }));
            total += times.back();
            // A cancelled search has used less time than a complete one would, so a single one
            // voids the whole benchmark instead of flattering its median.
            if (result.status == KeyNumberResult::Status::Cancelled) {
                state.SkipWithError("search did not finish");
                return;
            }
        }
        state.SetIterationTime(total);
    }
    state.counters["median"] = median(times);
    state.counters["slowest"] = largest(times);
}

// One line of the absolute table. benchmark and counter are the keys for MedianCollector::median,
// and a target of 0 means that the time is shown without being judged.
struct Figure {
    const char* benchmark;
    const char* counter;
    const char* what;
    double target; // seconds
};

// The names must match the registered benchmarks and the counters they set letter for letter: a
// key that is not found drops its line without a message.
const Figure kFigures[] = {
    {"BM_SixteenTeamLeagues", "optimum_median", "16 teams, optimum with proof and count: median",
     1e-3},
    {"BM_SixteenTeamLeagues", "optimum_slowest", "16 teams, optimum with proof and count: slowest",
     50e-3},
    {"BM_SixteenTeamLeagues", "clash_median", "16 teams, clash explained: median", 10e-3},
    {"BM_SixteenTeamLeagues", "clash_slowest", "16 teams, clash explained: slowest", 0},
    {"BM_SixteenTeamLeagues", "all_median", "16 teams, all 1000: median", 1e-3},
    {"BM_SixLeagueRegions", "median", "six leagues, 20 shared grounds: median", 1.0},
    {"BM_SixLeagueRegions", "slowest", "six leagues, 20 shared grounds: slowest", 1.0},
};

// Returns how many figures exceed their target. Figures without a median, for instance because a
// filter left their benchmark out, are neither printed nor counted.
int printFigures(const MedianCollector& medians) {
    int over = 0;
    std::printf("\n%-52s %12s %12s\n", "figure (absolute)", "time", "target");
    for (const Figure& figure : kFigures) {
        const std::optional<double> value = medians.median(figure.benchmark, figure.counter);
        if (!value)
            continue;
        // A time equal to its target still passes. 1.2 ms against 1e-3 is late, while the line
        // with target 0 can never be.
        const bool late = figure.target > 0 && *value > figure.target;
        over += late ? 1 : 0;
        std::printf("%-52s %12s %12s %s\n", figure.what, DurationText(*value).c_str(),
                    figure.target > 0 ? ("< " + DurationText(figure.target)).c_str() : "–",
                    figure.target > 0 ? (late ? "over" : "ok") : "");
    }
    if (const auto optimum = medians.median("BM_SixteenTeamLeagues", "optimum_instances"))
        std::printf("(of the 1000 16-team leagues, %.0f can meet every must-wish)\n", *optimum);
    return over;
}

} // namespace

int main(int argc, char* argv[]) {
    // Initialize takes the library's own flags out of argv, so whatever is left for the next check
    // is an unknown argument.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    std::string load;
    // The load is printed for whoever compares runs later. If the file cannot be read, the text
    // stays empty and the benchmarks run all the same.
    std::getline(std::ifstream("/proc/loadavg"), load);
    std::printf("Key-number search. Machine: %ld CPUs, load average %s\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), load.c_str());

    // One iteration is already a pass over all 100 leagues. The three repetitions are what gives
    // the library something to take a median of, and both tables are fed from that aggregate.
    benchmark::RegisterBenchmark("BM_SearchAgainstEnumeration", BM_SearchAgainstEnumeration)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> distributions[] = {
        {"BM_SixteenTeamLeagues", BM_SixteenTeamLeagues},
        {"BM_SixLeagueRegions", BM_SixLeagueRegions},
    };
    for (const auto& [name, function] : distributions)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);

    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // There is no target for this ratio, so the call cannot count anything as over and its result
    // is not used.
    PrintRatioTable(reporter, {{"BM_SearchAgainstEnumeration", "", "key numbers, 8-team league",
                                "all 40320 assignments tried", std::nullopt}});
    const int over = printFigures(reporter);
    if (over > 0)
        std::printf("%d figure(s) over their target: see bench/README.md.\n", over);
    benchmark::Shutdown();
    // Missed targets only print the hint above; the exit code tells whether a benchmark failed.
    return reporter.anyFailed() ? 1 : 0;
}
