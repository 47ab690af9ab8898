// `make bench`: reading season plans of the largest allowed size in the shapes that once took
// quadratic time (many items or fields in a field this version does not know), and writing
// them back. Reading must take well under a second.

#include "season/plan_json.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace paarung;

namespace {

constexpr std::size_t kPlanBytes = 16 << 20;

std::string planWith(const std::string& unknownField) {
    return R"({"format": 1, "name": "Kreis", "leagues": [{"name": "A", "table": "original",
        "teams": ["a", "b", "c", "d"], "scheme": "einfach"}], "x": )" +
           unknownField + "}";
}

// Items "{}" until the plan nearly fills the limit.
std::string manyEmptyObjects() {
    std::string items = "[{}";
    while (items.size() + 3 < kPlanBytes - 300)
        items += ",{}";
    return planWith(items + "]");
}

std::string manyFields() {
    std::string fields = "{";
    for (int i = 0; fields.size() + 20 < kPlanBytes - 300; ++i)
        fields += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":0";
    return planWith(fields + "}");
}

void read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const PlanReading reading = ReadPlanJson(text);
        if (!reading.sound())
            state.SkipWithError("the plan does not read");
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void writeBack(benchmark::State& state, const std::string& text) {
    const PlanReading reading = ReadPlanJson(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanJsonText(reading.plan));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_ReadManyEmptyObjects(benchmark::State& state) {
    read(state, manyEmptyObjects());
}

void BM_ReadManyFields(benchmark::State& state) {
    read(state, manyFields());
}

void BM_WriteManyEmptyObjects(benchmark::State& state) {
    writeBack(state, manyEmptyObjects());
}

void BM_WriteManyFields(benchmark::State& state) {
    writeBack(state, manyFields());
}

} // namespace

BENCHMARK(BM_ReadManyEmptyObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteManyEmptyObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteManyFields)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
