#pragma once

// The example plan of season/FORMAT.md: two leagues, one of them odd with its bye, dates in
// both, and a wish of every common kind. Tests change it to make the plan they need.

#include <nlohmann/json.hpp>

namespace testsupport {

nlohmann::ordered_json examplePlanJson();

} // namespace testsupport
