#pragma once

// A fresh folder for one test, removed with everything in it afterwards, and small helpers
// to put bytes into files and read them back.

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
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Names of everything in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// `count` bytes, each its own index plus `seed`, so that two patterns differ everywhere.
std::vector<std::uint8_t> patternBytes(std::size_t count, std::uint8_t seed);

} // namespace testsupport
