#pragma once

// File names travel through the program as UTF-8 strings. std::filesystem takes a plain
// std::string in the system's narrow encoding, which on Windows is the ANSI code page, not
// UTF-8: every name that goes to or comes from std::filesystem or a file stream passes here.

#include <filesystem>
#include <string>

namespace paarung {

std::filesystem::path Utf8Path(const std::string& name);
std::string Utf8Name(const std::filesystem::path& path);

} // namespace paarung
