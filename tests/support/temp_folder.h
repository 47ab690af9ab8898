#pragma once

// A fresh folder for one test, removed with everything in it afterwards, and small helpers
// to put bytes into files and read them back.

#include "pairing/utf8_path.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const;
    // Names of everything in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

// The file system's name for the UTF-8 name `name` and back (pairing/utf8_path.h).
inline std::filesystem::path utf8Path(const std::string& name) {
    return paarung::Utf8Path(name);
}
inline std::string utf8Name(const std::filesystem::path& path) {
    return paarung::Utf8Name(path);
}
// Names of everything in `folder` (UTF-8), sorted.
std::vector<std::string> entriesOf(const std::string& folder);

#ifdef _WIN32
// Removes `folder` with everything in it, read-only files and names beyond 259 characters too.
void removeFolder(const std::filesystem::path& folder);
#endif

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// `count` bytes, each its own index plus `seed`, so that two patterns differ everywhere.
std::vector<std::uint8_t> patternBytes(std::size_t count, std::uint8_t seed);

} // namespace testsupport
