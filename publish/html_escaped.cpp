/*
 * Copies the text byte by byte and puts a character reference in place of each markup character;
 * UTF-8 sequences pass through whole, since none of their bytes equals an ASCII character.
 */
#include "publish/html_escaped.h"

namespace paarung {

std::string HtmlEscaped(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

} // namespace paarung
