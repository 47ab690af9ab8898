/*
 * Makes a folder with a fresh name below the system's temporary directory, removes it when the
 * TempFolder goes, and lists, reads and writes files by UTF-8 names. The constructor either has a
 * folder or throws, so a finished object has a path to hand out. Windows removes the tree with a
 * walk of its own, other systems with std::filesystem.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testsupport {

#ifdef _WIN32
// Windows has no mkdtemp: a random name, taken only when the folder did not exist yet.
TempFolder::TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("paarung-test-" + std::to_string(random()));
        // False means that the folder exists already, which leads to the next random name; other
        // errors throw at once.
        if (std::filesystem::create_directory(candidate))
            m_path = candidate;
    }
    if (m_path.empty())
        throw std::runtime_error("cannot make a temporary folder");
}

namespace {

// Works depth first, because RemoveDirectoryW takes only an empty folder. Anything that cannot be
// deleted stays, and so do the folders above it.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two would lead back into this folder or up into its parent.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            // DeleteFileW refuses read-only files. `found` still holds the old attributes, so the
            // directory test below is not affected.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        // The search keeps the folder open, so it has to end before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

void removeFolder(const std::filesystem::path& folder) {
    // The prefix lifts the path length limit but also turns off the system's own path clean-up, so
    // the path must be absolute and use backslashes only.
    removeTree(L"\\\\?\\" + std::filesystem::absolute(folder).wstring());
}

TempFolder::~TempFolder() {
    removeFolder(m_path);
}
#else
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "paarung-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Tests may take write permission away; give it back so the folder can go.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The error_code overloads keep a file system error from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}
#endif

std::string TempFolder::file(const std::string& name) const {
    return utf8Name(m_path / utf8Path(name));
}

std::vector<std::string> TempFolder::entries() const {
    return entriesOf(utf8Name(m_path));
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(utf8Path(folder)))
        names.push_back(utf8Name(entry.path().filename()));
    // directory_iterator promises no order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Values wrap modulo 256: with seed 250, byte 10 holds 260 - 256 = 4.
std::vector<std::uint8_t> patternBytes(std::size_t count, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(i + seed);
    return bytes;
}

} // namespace testsupport
