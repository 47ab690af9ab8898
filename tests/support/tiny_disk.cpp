/*
 * Claims one small mounted disk for a test, makes an empty folder on it and can fill it up. The
 * constructor tries the entries below PAARUNG_TINY_DISKS in turn and takes the first that is small
 * enough and whose claim file it can create; if there is none, m_unavailable says why. The claim
 * lasts until the destructor.
 */
#include "support/tiny_disk.h"

#include "support/temp_folder.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {
namespace {

// A disk that a test fills must never be a real one.
constexpr ULONGLONG kLargestTinyDisk = 1 << 20;

} // namespace

TinyDisk::TinyDisk() {
    const char* disks = std::getenv("PAARUNG_TINY_DISKS");
    if (disks == nullptr || *disks == '\0') {
        m_unavailable = "no tiny disks: make test-windows mounts them (PAARUNG_TINY_DISKS)";
        return;
    }
    std::error_code error;
    for (const auto& disk : std::filesystem::directory_iterator(utf8Path(disks), error)) {
        ULARGE_INTEGER total{};
        // A plain folder with nothing mounted on it reports the size of the disk it lies on, so
        // this test passes over it too.
        if (!GetDiskFreeSpaceExW(disk.path().wstring().c_str(), nullptr, &total, nullptr) ||
            total.QuadPart > kLargestTinyDisk)
            continue;
        // CREATE_NEW lets only one process succeed. The file goes when its handle closes, even
        // after a crash, which frees the disk again.
        const HANDLE claim =
            CreateFileW((disk.path() / "belegt").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                        CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (claim == INVALID_HANDLE_VALUE)
            continue;
        m_claim = claim;
        const auto folder = disk.path() / "platte";
        // A run that ended without its destructor may have left files here.
        removeFolder(folder);
        std::filesystem::create_directory(folder, error);
        m_folder = utf8Name(folder);
        return;
    }
    m_unavailable = std::string("no free tiny disk below ") + disks;
}

TinyDisk::~TinyDisk() {
    if (m_claim == nullptr)
        return;
    // Clean up while the claim still holds, or another test could take the disk and lose its new
    // folder.
    removeFolder(utf8Path(m_folder));
    CloseHandle(m_claim);
}

void TinyDisk::fill() const {
    const HANDLE filling =
        CreateFileW((utf8Path(m_folder) / u8"füllung").wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A second call finds the file already there and ends here.
    if (filling == INVALID_HANDLE_VALUE)
        return;
    // Whole blocks first, then single bytes into whatever the last block left.
    const std::vector<char> block(4096);
    for (const DWORD size : {DWORD(block.size()), DWORD(1)}) {
        DWORD written = 0;
        while (WriteFile(filling, block.data(), size, &written, nullptr) && written == size) {
        }
    }
    CloseHandle(filling);
}

} // namespace testsupport
