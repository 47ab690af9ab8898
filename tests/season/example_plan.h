#pragma once

// The example plan of season/FORMAT.md: two leagues, one of them odd with its bye, dates in
// both, and a wish of every common kind. Tests change it to make the plan they need.

#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testsupport {

nlohmann::ordered_json examplePlanJson();

// Writes `document` as a plan file `name` into `folder`; returns its path.
std::string writePlanFile(const TempFolder& folder, const nlohmann::ordered_json& document,
                          const std::string& name = "kreis.saison");

} // namespace testsupport
