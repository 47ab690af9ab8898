#pragma once

// The closing table of `make bench`: each figure of the product beside its baseline, the
// ratio of the two and its target.
//
// Every benchmark measures both sides in the same iterations and leaves three counters per
// comparison: the product's seconds per operation, the baseline's, and their ratio for the
// repetition. The table shows the medians over the repetitions.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct Comparison {
    std::string benchmark;        // the benchmark's name, without the aggregate's suffix
    std::string prefix;           // counters <prefix>product, <prefix>baseline and <prefix>ratio
    std::string figure;           // what the row measures
    std::string baseline;         // what it is measured against
    std::optional<double> target; // the largest acceptable ratio, if there is one
};

// Forwards everything to the console and keeps the medians of the counters.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The median of `counter` of `benchmark`, if it ran.
    std::optional<double> median(const std::string& benchmark, const std::string& counter) const;
    // Why `benchmark` failed, if it did.
    std::optional<std::string> failure(const std::string& benchmark) const;
    bool anyFailed() const { return !m_failures.empty(); }

private:
    std::map<std::string, std::map<std::string, double>> m_medians;
    std::map<std::string, std::string> m_failures;
};

// Prints the table for the comparisons that ran; returns how many are over their target.
int PrintRatioTable(const MedianCollector& medians, const std::vector<Comparison>& comparisons);
