// Fuzz target for the season plan's JSON. Any bytes are read without a crash and either
// refused with at least one problem, each with its text, or read as a sound plan; a sound
// plan written back reads again as the same plan and writes the same text.

#include "fuzz_require.h"

#include "season/plan_json.h"

#include <cstdint>
#include <string_view>

using namespace paarung;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlanReading reading = ReadPlanJson(text);
    for (const PlanProblem& problem : reading.problems)
        FUZZ_REQUIRE(!problem.message.empty());
    if (!reading.sound())
        return 0;
    const std::string written = PlanJsonText(reading.plan);
    const PlanReading again = ReadPlanJson(written);
    FUZZ_REQUIRE(again.sound());
    FUZZ_REQUIRE(again.plan == reading.plan);
    FUZZ_REQUIRE(PlanJsonText(again.plan) == written);
    return 0;
}
