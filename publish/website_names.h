#pragma once

// The file names of the season's website. The names come from the plan, which is outside
// input, so a file name is never taken from a name as it is: it is a "slug" of lower-case
// ASCII letters, digits and hyphens (German umlauts and ß spelled out, other accented Latin
// letters without their accent, anything else a hyphen), at most 60 characters, behind a
// prefix for its kind ("staffel-", "verein-", "mannschaft-", "platz-") so that kinds never
// clash with each other or with index.html and style.css. Names whose slugs are equal get
// "-2", "-3", … in the order they are given; the same plan always gives the same names.

#include <string>
#include <string_view>
#include <unordered_set>

namespace paarung {

// "Sport & Spiel Heilbronn, Reserve" → "sport-spiel-heilbronn-reserve"; "" for a name
// without a letter or digit.
std::string NameSlug(std::string_view name);

// Hands out the file names of one site: every call gives a stem that no call before gave.
class WebsiteNames {
public:
    // "verein-fc-nord" for ("verein", "FC Nord"), then "verein-fc-nord-2" for "FC  Nord!";
    // a name without a slug gets the prefix with a number: "verein-1".
    std::string stem(std::string_view prefix, std::string_view name);

private:
    std::unordered_set<std::string> m_taken;
};

} // namespace paarung
