#pragma once

// The first step of reading a plan: its text as a JSON document, or why it is none. The
// document is built without recursion and in time linear in the text, so that no file can
// exhaust the stack or the patience of its reader.

#include "season/plan_validation.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace paarung {

// A plan needs about six levels of nesting; fields of later formats get room to spare.
inline constexpr int kMaxPlanNesting = 32;

struct PlanSyntax {
    std::optional<PlanProblem> refusal; // the text is no document; nothing else counts then
    nlohmann::ordered_json document;
    std::vector<PlanProblem> duplicates; // fields given twice in one object, with their place
};

// Reads `text` as strict UTF-8 JSON (a byte order mark is allowed). Refused, each with its
// place: a syntax error, anything after the document (a NUL byte too), a number too large
// for any type, nesting deeper than kMaxPlanNesting, and text in another encoding, whose
// likely name the message gives.
PlanSyntax ReadPlanSyntax(std::string_view text);

} // namespace paarung
