#include "season/plan_json_syntax.h"

#include "season/quoted.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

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
    PlanProblem problem = MakeProblem(0, 0, 0, text);
    problem.kind = ProblemKind::File;
    return problem;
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

// Follows valid JSON text character by character and tells which characters belong to a
// string (its quotes and everything escaped included), so that brackets, commas and blanks
// inside one are not taken for the structure.
class StringTracker {
public:
    // Whether `c`, the next character of the text, belongs to a string.
    bool inString(char c) {
        if (m_escaped) {
            m_escaped = false;
            return true;
        }
        if (m_inside) {
            if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_inside = false;
            return true;
        }
        m_inside = c == '"';
        return m_inside;
    }
    // Whether the text read so far ends inside a string.
    bool inside() const { return m_inside; }

private:
    bool m_inside = false;
    bool m_escaped = false;
};

// Where the nesting of the valid JSON text first goes deeper than kMaxPlanNesting.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    StringTracker strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (strings.inString(c))
            continue;
        if (c == '[' || c == '{') {
            if (++depth > kMaxPlanNesting)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Walks the text for the parser and leaves in `reached` how far the parser has read: the
// parser's events carry no place, but the builder needs the place of the fields it keeps as
// text.
class TrackedChars {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars() = default;
    TrackedChars(const char* at, const char** reached) : m_at(at), m_reached(reached) {}

    reference operator*() const { return *m_at; }
    TrackedChars& operator++() {
        *m_reached = ++m_at;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChars& other) const { return m_at == other.m_at; }

private:
    const char* m_at = nullptr;
    const char** m_reached = nullptr;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Valid JSON text without the blanks between its tokens.
std::string withoutBlanks(std::string_view json) {
    std::string text;
    text.reserve(json.size());
    StringTracker strings;
    for (const char c : json)
        if (strings.inString(c) || !isBlank(c))
            text += c;
    return text;
}

// Where the plain value (text, number, true, false, null) that starts at `start` ends.
std::size_t plainValueEnd(std::string_view text, std::size_t start) {
    std::size_t end = start;
    if (end < text.size() && text[end] == '"') {
        StringTracker strings;
        do
            strings.inString(text[end++]);
        while (end < text.size() && strings.inside());
        return end;
    }
    while (end < text.size() && !isBlank(text[end]) && text[end] != ',' && text[end] != '}' &&
           text[end] != ']')
        ++end;
    return end;
}

// Builds the document from the parser's events with a stack of its own, notes fields given
// twice (JSON allows it, but only the last would count, and the plan would silently mean
// something else than what its author sees) and stops at too deep a nesting. A field the
// caller does not read is only checked, and kept as its text.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const ReadsField& readsField)
        : m_text(text), m_readsField(readsField), m_reached(text.data()) {}

    const char** reached() { return &m_reached; }

    bool null() { return plain(Json(nullptr)); }
    bool boolean(bool value) { return plain(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return plain(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return plain(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return plain(Json(value)); }
    bool string(std::string& value) { return plain(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        Frame& frame = m_frames.back();
        // The parser has just read the name's closing quote.
        frame.keyEnd = readSoFar();
        frame.names.push_back({std::hash<std::string>{}(name), frame.names.size(), frame.keyEnd});
        if (!frame.built())
            return true;
        if (m_readsField && !m_readsField(m_path, name)) {
            std::size_t start = frame.keyEnd; // the value follows the colon
            while (start < m_text.size() && (isBlank(m_text[start]) || m_text[start] == ':'))
                ++start;
            m_keptAsTextFrom = start;
        }
        frame.currentKey = std::move(name);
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
    struct NameMark {
        std::size_t hash;
        std::size_t field; // the how-manieth field of its object
        std::size_t end;   // where the name ends in the text

        auto operator<=>(const NameMark&) const = default;
    };

    struct Frame {
        Json* value = nullptr; // none inside a field kept as text
        bool isArray = false;
        bool underList = false; // stands as an item of a list, not as a field
        std::size_t at = 0;     // its item number, or where the name of its field ends
        std::size_t items = 0;
        std::size_t keyEnd = 0;
        std::string currentKey; // only where built
        // Each field's name by its hash and end: comparing hashes when the object closes
        // costs less than a set of the names while reading them.
        std::vector<NameMark> names;

        bool built() const { return value != nullptr; }
    };

    static constexpr std::size_t kNotKept = std::string_view::npos;

    std::size_t readSoFar() const { return std::size_t(m_reached - m_text.data()); }

    // The name whose closing quote ends before `end`.
    std::string nameEndingAt(std::size_t end) const {
        std::size_t start = end - 1;
        for (;;) {
            start = m_text.rfind('"', start - 1);
            std::size_t backslashes = 0;
            while (start > backslashes && m_text[start - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                break;
        }
        return Json::parse(m_text.substr(start, end - start)).get<std::string>();
    }

    std::string labelOf(const Frame& frame) const {
        return frame.underList ? "#" + std::to_string(frame.at) : nameEndingAt(frame.at);
    }

    bool insideKeptText() const { return !m_frames.empty() && !m_frames.back().built(); }

    bool plain(Json value) {
        if (insideKeptText()) {
            ++m_frames.back().items;
            return true;
        }
        if (m_keptAsTextFrom != kNotKept) {
            const std::size_t start = std::exchange(m_keptAsTextFrom, kNotKept);
            const std::size_t end = plainValueEnd(m_text, start);
            value = Json(withoutBlanks(m_text.substr(start, end - start)));
        }
        return add(std::move(value)) != nullptr;
    }

    // Puts `value` where the parser stands and returns its place in the document.
    Json* add(Json value) {
        if (m_frames.empty()) {
            m_document = std::move(value);
            return &m_document;
        }
        Frame& frame = m_frames.back();
        ++frame.items;
        if (frame.isArray) {
            auto& array = frame.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // A field given twice is settled when its object closes.
        auto& object = frame.value->get_ref<Json::object_t&>();
        object.emplace_back(std::move(frame.currentKey), std::move(value));
        return &object.back().second;
    }

    bool open(bool isArray) {
        if (int(m_frames.size()) >= kMaxPlanNesting) {
            m_refusal = fileProblem("Die Datei ist zu tief verschachtelt: mehr als " +
                                    std::to_string(kMaxPlanNesting) + " Ebenen in " +
                                    positionText(m_text, tooDeepAt(m_text) + 1) +
                                    "; ein Saisonplan braucht etwa 6.");
            return false;
        }
        Frame frame;
        frame.isArray = isArray;
        if (!m_frames.empty()) {
            const Frame& parent = m_frames.back();
            frame.underList = parent.isArray;
            frame.at = parent.isArray ? parent.items : parent.keyEnd;
        }
        if (insideKeptText())
            ++m_frames.back().items;
        else if (m_keptAsTextFrom != kNotKept)
            m_keptTextDepth = m_frames.size();
        else {
            if (!m_frames.empty())
                m_path.push_back(labelOf(frame));
            frame.value = add(isArray ? Json::array() : Json::object());
        }
        m_frames.push_back(std::move(frame));
        return true;
    }

    bool close() {
        Frame& frame = m_frames.back();
        settleNamesGivenTwice(frame);
        if (frame.built() && m_frames.size() > 1)
            m_path.pop_back();
        m_frames.pop_back();
        if (m_keptAsTextFrom != kNotKept && m_frames.size() == m_keptTextDepth) {
            const std::size_t start = std::exchange(m_keptAsTextFrom, kNotKept);
            const std::size_t end = readSoFar();
            return add(Json(withoutBlanks(m_text.substr(start, end - start)))) != nullptr;
        }
        return true;
    }

    // Reports each name the object gives twice, and where it is built, keeps the last value
    // in the place of the first, as a reader that looks the name up would find it.
    void settleNamesGivenTwice(Frame& frame) {
        std::vector<NameMark>& names = frame.names;
        if (names.size() < 2)
            return;
        std::ranges::sort(names);
        std::vector<bool> dropped;
        for (std::size_t first = 0; first < names.size();) {
            std::size_t last = first + 1;
            while (last < names.size() && names[last].hash == names[first].hash)
                ++last;
            if (last - first > 1)
                settleOneHash(frame, std::span(names).subspan(first, last - first), dropped);
            first = last;
        }
        if (frame.built() && !dropped.empty()) {
            auto& object = frame.value->get_ref<Json::object_t&>();
            Json::object_t kept;
            for (std::size_t i = 0; auto& [name, value] : object)
                if (!dropped[i++])
                    kept.emplace_back(name, std::move(value));
            object = std::move(kept);
        }
    }

    // `fields` (in the order they were given) share one hash; they nearly always share the
    // name too, which only now is compared.
    void settleOneHash(Frame& frame, std::span<const NameMark> fields, std::vector<bool>& dropped) {
        std::vector<std::pair<std::string, std::size_t>> named;
        for (const NameMark& field : fields)
            named.emplace_back(nameEndingAt(field.end), field.field);
        std::ranges::stable_sort(named, {}, [](const auto& entry) { return entry.first; });
        for (std::size_t first = 0; first < named.size();) {
            std::size_t last = first + 1;
            while (last < named.size() && named[last].first == named[first].first)
                ++last;
            if (last - first > 1) {
                reportDuplicate(named[first].first);
                if (frame.built()) {
                    auto& object = frame.value->get_ref<Json::object_t&>();
                    if (dropped.empty())
                        dropped.assign(object.size(), false);
                    const auto field = [&](std::size_t i) -> Json& {
                        return (object.begin() + std::ptrdiff_t(named[i].second))->second;
                    };
                    field(first) = std::move(field(last - 1));
                    for (std::size_t i = first + 1; i < last; ++i)
                        dropped[named[i].second] = true;
                }
            }
            first = last;
        }
    }

    PlanProblem numberTooLarge(const std::string& number) const {
        // The number's first place in the text is where it stands.
        const std::size_t at = number.empty() ? std::string_view::npos : m_text.find(number);
        return fileProblem("Die Datei enthält eine Zahl, die zu groß ist" +
                           (at == std::string_view::npos
                                ? std::string(".")
                                : ": " + number + " in " + positionText(m_text, at + 1) + "."));
    }

    // Reported while the object that holds the field is the innermost.
    void reportDuplicate(const std::string& name) {
        // frames: [plan, leagues-array, league, ...] or [plan, wishes-array, wish, ...]
        int league = 0;
        int wish = 0;
        if (m_frames.size() >= 3 && m_frames[2].underList) {
            const int index = int(m_frames[2].at) + 1;
            const std::string list = labelOf(m_frames[1]);
            if (list == "leagues")
                league = index;
            else if (list == "wishes")
                wish = index;
        }
        std::string text = "Das Feld " + InQuotes(name) + " steht doppelt";
        if (m_frames.size() > 3 && !m_frames.back().underList)
            text += " in " + InQuotes(labelOf(m_frames.back()));
        m_duplicates.push_back(
            MakeProblem(league, 0, wish, text + "; welcher Wert gilt, wäre nicht eindeutig."));
        m_duplicates.back().kind = ProblemKind::Shape;
    }

    std::string_view m_text;
    const ReadsField& m_readsField;
    const char* m_reached;                   // how far the parser has read
    std::size_t m_keptAsTextFrom = kNotKept; // where the field kept as text starts
    std::size_t m_keptTextDepth = 0;         // the frames outside it
    Json m_document;
    std::vector<Frame> m_frames;
    std::vector<std::string> m_path; // the labels of the built frames below the document
    std::optional<PlanProblem> m_refusal;
    bool m_syntaxError = false;
    std::vector<PlanProblem> m_duplicates;
};

} // namespace

PlanSyntax ReadPlanSyntax(std::string_view text, const ReadsField& readsField) {
    PlanSyntax syntax;
    DocumentBuilder builder(text, readsField);
    const bool parsed =
        Json::sax_parse(TrackedChars(text.data(), builder.reached()),
                        TrackedChars(text.data() + text.size(), builder.reached()), &builder);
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
