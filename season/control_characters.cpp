#include "season/control_characters.h"

#include <cstdio>

namespace paarung {
namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The C1 controls take two bytes in UTF-8: C2 80..C2 9F. Every other control is one byte, and
// no byte of a longer character is below 0x80.
std::size_t controlLength(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        c = byte;
        return isControl(c) ? 1 : 0;
    }
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        c = 0x80 | (next & 0x3F);
        return (next & 0xC0) == 0x80 && isControl(c) ? 2 : 0;
    }
    return 0;
}

} // namespace

std::optional<char32_t> FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = 0;
        if (controlLength(text, i, c) != 0)
            return c;
    }
    return std::nullopt;
}

std::string VisibleText(std::string_view text) {
    std::string visible;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (const std::size_t length = controlLength(text, i, c); length != 0) {
            visible += "<" + CodePointText(c) + ">";
            i += length;
        } else {
            visible += text[i++];
        }
    }
    return visible;
}

std::string CodePointText(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

} // namespace paarung
