/*
 * Escapes a property's value and folds a finished content line. Escaping adds characters, so it
 * has to come before folding, which counts octets.
 */
#include "publish/ics_text.h"

namespace paarung {
namespace {

constexpr std::size_t kMaxLineOctets = 75;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string IcsEscapedText(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ';' || c == ',')
            escaped += {'\\', c};
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF is one line break
        else if (c == '\n' || c == '\r')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string IcsFoldedLine(std::string_view line) {
    std::string folded;
    std::size_t room = kMaxLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        // Steps back to the start of a character: with a two-byte "ä" at indices 74 and 75, the
        // cut moves from 75 to 74 and the whole letter goes to the next line.
        while (cut > 0 && isContinuationByte(line[cut]))
            --cut;
        folded.append(line.substr(0, cut));
        folded += "\r\n ";
        line.remove_prefix(cut);
        room = kMaxLineOctets - 1;
    }
    folded.append(line);
    folded += "\r\n";
    return folded;
}

} // namespace paarung
