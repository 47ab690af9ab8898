/*
 * Derives file names from free-form names and keeps them distinct. NameSlug reduces a name to
 * ASCII words joined by hyphens, and WebsiteNames::stem puts the prefix in front and numbers
 * repeats. The stems handed out so far are remembered in the object, so the same sequence of calls
 * gives the same names.
 */
#include "publish/website_names.h"

#include <array>
#include <cstdint>
#include <utility>

namespace paarung {
namespace {

constexpr std::size_t kMaxSlugLength = 60;

// Two-byte UTF-8 letters of Latin-1 and their ASCII spelling; any other character that is
// no ASCII letter or digit separates words.
constexpr std::array<std::pair<std::uint16_t, const char*>, 50> kSpelled{{
    {0xC4, "ae"}, {0xD6, "oe"}, {0xDC, "ue"}, {0xE4, "ae"}, {0xF6, "oe"}, {0xFC, "ue"},
    {0xDF, "ss"}, {0xC0, "a"},  {0xC1, "a"},  {0xC2, "a"},  {0xC3, "a"},  {0xC5, "a"},
    {0xE0, "a"},  {0xE1, "a"},  {0xE2, "a"},  {0xE3, "a"},  {0xE5, "a"},  {0xC7, "c"},
    {0xE7, "c"},  {0xC8, "e"},  {0xC9, "e"},  {0xCA, "e"},  {0xCB, "e"},  {0xE8, "e"},
    {0xE9, "e"},  {0xEA, "e"},  {0xEB, "e"},  {0xCC, "i"},  {0xCD, "i"},  {0xCE, "i"},
    {0xCF, "i"},  {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"},  {0xEF, "i"},  {0xD1, "n"},
    {0xF1, "n"},  {0xD2, "o"},  {0xD3, "o"},  {0xD4, "o"},  {0xD5, "o"},  {0xF2, "o"},
    {0xF3, "o"},  {0xF4, "o"},  {0xF5, "o"},  {0xD9, "u"},  {0xDA, "u"},  {0xDB, "u"},
    {0xF9, "u"},  {0xFA, "u"},
}};

const char* spelled(std::uint16_t codePoint) {
    for (const auto& [point, ascii] : kSpelled)
        if (point == codePoint)
            return ascii;
    return nullptr;
}

} // namespace

std::string NameSlug(std::string_view name) {
    std::string slug;
    // A separator is just noted here and written when the next letter or digit arrives. Runs of
    // separators therefore give one hyphen, and those at either end give none.
    bool gap = false;
    auto append = [&](std::string_view letters) {
        if (gap && !slug.empty())
            slug += '-';
        gap = false;
        slug += letters;
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            append(std::string_view(&name[i], 1));
        } else if (c >= 'A' && c <= 'Z') {
            const char lower = char(c - 'A' + 'a');
            append(std::string_view(&lower, 1));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            const char* ascii = spelled(std::uint16_t(((c & 0x1F) << 6) | (next & 0x3F)));
            // Skips the second byte of the character. For ü, the bytes C3 BC give 3 << 6 | 0x3C =
            // 0xFC, spelled ue; without the skip, BC would count as a separator and Müller would
            // become mue-ller.
            ++i;
            if (ascii)
                append(ascii);
            else
                gap = true;
        } else {
            gap = true;
        }
    }
    if (slug.size() > kMaxSlugLength) {
        // The slug is pure ASCII, so the cut cannot split a character, but it can leave a hyphen
        // at the end.
        slug.resize(kMaxSlugLength);
        while (!slug.empty() && slug.back() == '-')
            slug.pop_back();
    }
    return slug;
}

std::string WebsiteNames::stem(std::string_view prefix, std::string_view name) {
    const std::string slug = NameSlug(name);
    const std::string base = std::string(prefix) + (slug.empty() ? "" : "-" + slug);
    std::string stem = slug.empty() ? base + "-1" : base;
    // Each candidate is checked against all stems given so far, since a number can also come from
    // a name: if verein-fc-nord-2 is taken, a club named FC Nord 2 gets verein-fc-nord-2-2.
    for (int suffix = 2; m_taken.contains(stem); ++suffix)
        stem = base + "-" + std::to_string(suffix);
    m_taken.insert(stem);
    return stem;
}

} // namespace paarung
