#include "season/json_layout.h"

#include <algorithm>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLineWidth = 100;

std::string scalarText(const Json& value) {
    if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        return std::string(bytes.begin(), bytes.end());
    }
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isScalar(const Json& value) {
    return !value.is_structured();
}

// A list of plain values, or an object whose members are plain values or such lists.
bool fitsOnOneLine(const Json& value) {
    if (value.is_array())
        return std::all_of(value.begin(), value.end(), isScalar);
    if (value.is_object())
        return std::all_of(value.begin(), value.end(), [](const Json& member) {
            return isScalar(member) ||
                   (member.is_array() && std::all_of(member.begin(), member.end(), isScalar));
        });
    return true;
}

std::string oneLine(const Json& value) {
    if (isScalar(value))
        return scalarText(value);
    std::string text = value.is_array() ? "[" : "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        text += first ? "" : ", ";
        first = false;
        if (value.is_object())
            text += scalarText(Json(key)) + ": ";
        text += oneLine(member);
    }
    return text + (value.is_array() ? "]" : "}");
}

std::string compactText(const Json& value) {
    if (value.is_binary())
        return scalarText(value);
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes `value` to `out` and returns the length of its text without any blanks. Lines cost
// indentation: a value whose lines would take far more room than that text (deep nesting,
// long lists of tiny items) is written as that text, on one line, so that a plan written
// stays about the size of the plan read, however the fields it does not know are shaped.
std::size_t layOut(const Json& value, std::size_t indent, std::size_t used, std::string& out) {
    if (isScalar(value) || value.empty() || fitsOnOneLine(value)) {
        const std::string line = oneLine(value);
        if (isScalar(value) || value.empty() || indent + used + line.size() <= kLineWidth) {
            out += line;
            return compactText(value).size();
        }
    }
    const std::size_t start = out.size();
    std::size_t compactSize = 2;
    const std::string inner(indent + 4, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        out += first ? "" : ",\n";
        compactSize += first ? 0 : 1;
        first = false;
        out += inner;
        std::size_t keyWidth = 0;
        if (value.is_object()) {
            const std::string keyText = scalarText(Json(key)) + ": ";
            out += keyText;
            keyWidth = keyText.size();
            compactSize += keyWidth - 1;
        }
        compactSize += layOut(member, indent + 4, keyWidth, out);
    }
    out += "\n" + std::string(indent, ' ') + (value.is_array() ? "]" : "}");
    if (out.size() - start > 2 * compactSize + kLineWidth) {
        out.resize(start);
        out += compactText(value);
    }
    return compactSize;
}

} // namespace

std::string LaidOutJson(const Json& value) {
    std::string out;
    layOut(value, 0, 0, out);
    return out;
}

} // namespace paarung
