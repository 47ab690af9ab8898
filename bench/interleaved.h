#pragma once

// Measuring the product and its baseline in the same iterations, alternately: each iteration
// swaps which of the two goes first, so that both see the same load on a shared machine and
// neither always finds the caches warm.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

template <class Work> double timed(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sums of both sides' seconds over a repetition, reported per operation.
struct Tally {
    double product = 0;
    double baseline = 0;

    void report(benchmark::State& state, const std::string& prefix, int operationsPerIteration) {
        const double operations = double(state.iterations()) * operationsPerIteration;
        state.counters[prefix + "product"] = product / operations;
        state.counters[prefix + "baseline"] = baseline / operations;
        state.counters[prefix + "ratio"] = product / baseline;
    }
};

// Runs one sample of each side per iteration, alternating which goes first. A sample returns
// its seconds, or a negative value when it failed. The benchmark's own time is the product's.
template <class Product, class Baseline>
void compareInterleaved(benchmark::State& state, Product&& product, Baseline&& baseline,
                        int operationsPerSample = 1) {
    // Carried over from one repetition to the next, which matters where a repetition has a
    // single iteration.
    static bool productFirst = true;
    Tally tally;
    for (auto _ : state) {
        double p = 0;
        double b = 0;
        if (productFirst) {
            p = product();
            b = baseline();
        } else {
            b = baseline();
            p = product();
        }
        productFirst = !productFirst;
        if (p < 0 || b < 0) {
            state.SkipWithError("a sample failed");
            break;
        }
        tally.product += p;
        tally.baseline += b;
        state.SetIterationTime(p);
    }
    if (!state.error_occurred())
        tally.report(state, "", operationsPerSample);
}
