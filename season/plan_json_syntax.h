#pragma once

// The first step of reading a plan: its text as a JSON document, or why it is none. The
// document is built without recursion and in time linear in the text, so that no file can
// exhaust the stack or the patience of its reader.

#include "season/plan_validation.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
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

// Whether the caller reads the field `name` of the object that stands at `path` below the
// document: the keys and items ("#0", "#1", …) that lead to it, empty for the document
// itself. A field it does not read is kept as its JSON text, put in the document as a string
// and never built: a field of a later format may be large, and is only written back.
using ReadsField = std::function<bool(std::span<const std::string> path, std::string_view name)>;

// Reads `text` as strict UTF-8 JSON (a byte order mark is allowed). Refused, each with its
// place: a syntax error, anything after the document (a NUL byte too), a number too large
// for any type, nesting deeper than kMaxPlanNesting, and text in another encoding, whose
// likely name the message gives. Fields that `readsField` declines hold their text without
// blanks between the tokens; without `readsField` every field is built.
PlanSyntax ReadPlanSyntax(std::string_view text, const ReadsField& readsField = {});

} // namespace paarung
