/*
 * Converts between UTF-8 strings and filesystem paths by way of char8_t text, which
 * std::filesystem reads as UTF-8.
 */
#include "pairing/utf8_path.h"

namespace paarung {

std::filesystem::path Utf8Path(const std::string& name) {
    return std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size());
}

std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

} // namespace paarung
