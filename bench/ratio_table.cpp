/*
 * Keeps the medians that the benchmark library computes over repetitions and prints them as a
 * table of ratios. While the benchmarks run, the reporter files the counters of the median
 * aggregates under the benchmark's function name, and errors under the same name. PrintRatioTable
 * only looks these up, so it belongs after the run. An absent name or counter comes back as an
 * empty optional, which lets the table drop a row instead of printing a false zero.
 */
#include "bench/ratio_table.h"

#include <cstdio>

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // emplace leaves an existing entry alone, so the first message stays when several
        // repetitions fail.
        if (run.error_occurred)
            m_failures.emplace(run.run_name.function_name, run.error_message);
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        // function_name is the bare name, without suffixes such as "/iterations:1", so callers can
        // look up the name they registered.
        auto& counters = m_medians[run.run_name.function_name];
        for (const auto& [name, counter] : run.counters)
            counters[name] = counter.value;
    }
}

std::optional<double> MedianCollector::median(const std::string& benchmark,
                                              const std::string& counter) const {
    const auto found = m_medians.find(benchmark);
    if (found == m_medians.end())
        return std::nullopt;
    const auto value = found->second.find(counter);
    if (value == found->second.end())
        return std::nullopt;
    return value->second;
}

std::optional<std::string> MedianCollector::failure(const std::string& benchmark) const {
    const auto found = m_failures.find(benchmark);
    if (found == m_failures.end())
        return std::nullopt;
    return found->second;
}

namespace {

// Seconds in the unit that suits them, e.g. "152.3 us" or "48.1 ms".
std::string duration(double seconds) {
    // 0.0481 s falls in the middle branch and becomes "48.10 ms".
    char text[32];
    if (seconds >= 1.0)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

} // namespace

int PrintRatioTable(const MedianCollector& medians, const std::vector<Comparison>& comparisons) {
    int over = 0;
    std::printf("\nRatios: product against baseline, both measured in the same iterations; "
                "medians over the repetitions\n\n");
    std::printf("%-44s %11s %11s %7s %8s  %-6s %s\n", "figure", "product", "baseline", "ratio",
                "target", "", "baseline is");
    for (const Comparison& row : comparisons) {
        const auto product = medians.median(row.benchmark, row.prefix + "product");
        const auto baseline = medians.median(row.benchmark, row.prefix + "baseline");
        const auto ratio = medians.median(row.benchmark, row.prefix + "ratio");
        // The failure is looked up before the medians, or a failed benchmark without medians would
        // vanish from the table like one that was filtered out.
        if (const auto failure = medians.failure(row.benchmark)) {
            std::printf("%-44s failed: %s\n", row.figure.c_str(), failure->c_str());
            continue;
        }
        if (!product || !baseline || !ratio)
            continue;
        char target[16] = "-";
        const char* verdict = "";
        // With a target of 1.5 a ratio of 1.5 is "ok" and 1.51 is "OVER" and adds one to the
        // result. Without a target the row shows "-" and cannot count.
        if (row.target) {
            std::snprintf(target, sizeof target, "<=%.1fx", *row.target);
            verdict = *ratio <= *row.target ? "ok" : "OVER";
            over += *ratio <= *row.target ? 0 : 1;
        }
        std::printf("%-44s %11s %11s %6.2fx %8s  %-6s %s\n", row.figure.c_str(),
                    duration(*product).c_str(), duration(*baseline).c_str(), *ratio, target,
                    verdict, row.baseline.c_str());
    }
    std::printf("\nratio: median of the per-repetition ratios; product and baseline: medians "
                "of the per-repetition means.\n");
    return over;
}
