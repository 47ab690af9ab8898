#pragma once

// The frame that every page of the season's website shares: HTML5, German, UTF-8, a link
// back to the index, the title with a line under it, and the shared style sheet style.css
// (WebsiteStyle). No script: the pages are plain documents.

#include "publish/html_escaped.h"

#include <string>
#include <string_view>

namespace paarung {

inline constexpr const char* kWebsiteIndexName = "index.html";
inline constexpr const char* kWebsiteStyleName = "style.css";


// <a href="target">text</a>, both escaped.
std::string HtmlLink(const std::string& target, const std::string& text);

// What a page shows around its main part.
struct PageFrame {
    std::string season;   // the plan's name: the link back to the index
    std::string title;    // <title> and <h1>
    std::string subtitle; // the line under the title; may be empty
    std::string stand;    // the footer's "Stand: 18.12.2026"
    bool isIndex = false; // the index links to nothing above it
};

// The whole page; `main` is HTML already.
std::string WebsitePage(const PageFrame& frame, const std::string& main);

// The style sheet of every page: a readable column that narrows to a phone's 390 px
// without sideways scrolling (tables become stacked rows), and print on A4.
std::string_view WebsiteStyle();

} // namespace paarung
