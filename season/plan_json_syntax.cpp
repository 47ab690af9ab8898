#include "season/plan_json_syntax.h"

#include "season/quoted.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

std::string positionText(std::string_view text, std::size_t byte) {
    // Counted from 1: the byte at which reading stopped.
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(end - lineStart + 1);
}

PlanProblem fileProblem(const std::string& text) {
    return MakeProblem(0, 0, 0, text);
}

PlanProblem syntaxError(std::string_view text, std::size_t byte) {
    return fileProblem("Die Datei lässt sich nicht als Saisonplan lesen: In " +
                       positionText(text, byte) +
                       " fehlt ein Zeichen oder steht eines zu viel (etwa ein Komma, eine "
                       "Klammer oder ein Anführungszeichen).");
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned first = byte(at);
    if (first < 0x80)
        return 1;
    const auto follows = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    if (first >= 0xC2 && first <= 0xDF)
        return follows(at + 1) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        const unsigned low = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = first == 0xED ? 0x9F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        const unsigned low = first == 0xF0 ? 0x90 : 0x80;
        const unsigned high = first == 0xF4 ? 0x8F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2) && follows(at + 3) ? 4 : 0;
    }
    return 0;
}

// Why text that the parser refused is no UTF-8 at all, naming the encoding it looks like;
// nothing when it is UTF-8 (or broken in a way no encoding explains).
std::optional<PlanProblem> foreignEncoding(std::string_view text) {
    const bool utf16Mark = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    // ASCII in UTF-16 is every other byte zero.
    const bool utf16Zeros = text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
    if (utf16Mark || utf16Zeros)
        return fileProblem("Die Datei ist nicht in UTF-8 geschrieben, sondern in UTF-16; ein "
                           "Saisonplan ist UTF-8-Text. Speichern Sie ihn als UTF-8.");
    std::optional<std::size_t> firstForeign;
    bool multiByteUtf8 = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0 && !firstForeign)
            firstForeign = i;
        multiByteUtf8 = multiByteUtf8 || length > 1;
        i += std::max<std::size_t>(length, 1);
    }
    // Umlauts in UTF-8 next to bytes that are none: broken UTF-8, not another encoding.
    if (!firstForeign || multiByteUtf8)
        return std::nullopt;
    return fileProblem("Die Datei ist nicht in UTF-8 geschrieben, sondern wohl in Latin-1 "
                       "(ISO 8859-1 oder Windows-1252): das erste fremde Zeichen steht in " +
                       positionText(text, *firstForeign + 1) +
                       ". Ein Saisonplan ist UTF-8-Text; speichern Sie ihn als UTF-8.");
}

// Where the nesting of the valid JSON text first goes deeper than kMaxPlanNesting.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxPlanNesting)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the document from the parser's events with a stack of its own, notes fields given
// twice (JSON allows it, but only the last would count, and the plan would silently mean
// something else than what its author sees) and stops at too deep a nesting.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::string_view text) : m_text(text) {}

    bool null() { return add(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return add(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string&) {
        return add(Json(value)) != nullptr;
    }
    bool string(std::string& value) { return add(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        Frame& frame = m_frames.back();
        frame.currentKey = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        m_syntaxError = error.id != 406;
        m_refusal = m_syntaxError ? syntaxError(m_text, position) : numberTooLarge(token);
        return false;
    }

    std::optional<PlanProblem> takeRefusal() { return std::move(m_refusal); }
    bool syntaxErrorFound() const { return m_syntaxError; }
    Json takeDocument() { return std::move(m_document); }
    std::vector<PlanProblem> takeDuplicates() { return std::move(m_duplicates); }

private:
    struct Frame {
        Json* value;
        std::string label; // the key or "#index" under which this container stands
        std::unordered_map<std::string, std::size_t> keys; // position of each field
        std::string currentKey;
        std::size_t index = 0;
    };

    // Puts `value` where the parser stands and returns its place in the document.
    Json* add(Json value) {
        if (m_frames.empty()) {
            m_document = std::move(value);
            return &m_document;
        }
        Frame& frame = m_frames.back();
        if (frame.value->is_array()) {
            auto& array = frame.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            ++frame.index;
            return &array.back();
        }
        // ordered_json finds a field by walking all of them; the frame's index keeps many
        // fields from taking quadratic time.
        auto& object = frame.value->get_ref<Json::object_t&>();
        const auto [known, isNew] = frame.keys.try_emplace(frame.currentKey, object.size());
        if (isNew) {
            object.emplace_back(frame.currentKey, std::move(value));
            return &object.back().second;
        }
        reportDuplicate(frame.currentKey);
        Json& slot = (object.begin() + std::ptrdiff_t(known->second))->second;
        slot = std::move(value);
        return &slot;
    }

    bool open(bool isArray) {
        if (int(m_frames.size()) >= kMaxPlanNesting) {
            m_refusal = fileProblem("Die Datei ist zu tief verschachtelt: mehr als " +
                                    std::to_string(kMaxPlanNesting) + " Ebenen in " +
                                    positionText(m_text, tooDeepAt(m_text) + 1) +
                                    "; ein Saisonplan braucht etwa 6.");
            return false;
        }
        std::string label;
        if (!m_frames.empty()) {
            const Frame& parent = m_frames.back();
            label =
                parent.value->is_array() ? "#" + std::to_string(parent.index) : parent.currentKey;
        }
        Json* value = add(isArray ? Json::array() : Json::object());
        m_frames.push_back({value, std::move(label), {}, {}, 0});
        return true;
    }

    bool close() {
        m_frames.pop_back();
        return true;
    }

    PlanProblem numberTooLarge(const std::string& number) const {
        // The number's first place in the text is where it stands.
        const std::size_t at = number.empty() ? std::string_view::npos : m_text.find(number);
        return fileProblem("Die Datei enthält eine Zahl, die zu groß ist" +
                           (at == std::string_view::npos
                                ? std::string(".")
                                : ": " + number + " in " + positionText(m_text, at + 1) + "."));
    }

    void reportDuplicate(const std::string& name) {
        // frames: [plan, leagues-array, league, ...] or [plan, wishes-array, wish, ...]
        int league = 0;
        int wish = 0;
        if (m_frames.size() >= 3 && m_frames[2].label.starts_with("#")) {
            const int index = std::stoi(m_frames[2].label.substr(1)) + 1;
            if (m_frames[1].label == "leagues")
                league = index;
            else if (m_frames[1].label == "wishes")
                wish = index;
        }
        std::string text = "Das Feld " + InQuotes(name) + " steht doppelt";
        const std::string& within = m_frames.back().label;
        if (m_frames.size() > 3 && !within.starts_with("#"))
            text += " in " + InQuotes(within);
        m_duplicates.push_back(
            MakeProblem(league, 0, wish, text + "; welcher Wert gilt, wäre nicht eindeutig."));
    }

    std::string_view m_text;
    Json m_document;
    std::vector<Frame> m_frames;
    std::optional<PlanProblem> m_refusal;
    bool m_syntaxError = false;
    std::vector<PlanProblem> m_duplicates;
};

} // namespace

PlanSyntax ReadPlanSyntax(std::string_view text) {
    PlanSyntax syntax;
    DocumentBuilder builder(text);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    syntax.refusal = builder.takeRefusal();
    if (!parsed) {
        if (!syntax.refusal)
            syntax.refusal = syntaxError(text, 0);
        else if (builder.syntaxErrorFound())
            if (std::optional<PlanProblem> encoding = foreignEncoding(text))
                syntax.refusal = std::move(encoding);
        return syntax;
    }
    // The parser takes a NUL byte for the end of the text; whatever follows it is as much
    // trailing text as anything else after the document.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        syntax.refusal = syntaxError(text, nul + 1);
        return syntax;
    }
    syntax.document = builder.takeDocument();
    syntax.duplicates = builder.takeDuplicates();
    return syntax;
}

} // namespace paarung
