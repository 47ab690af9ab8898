#include "pairing/platform/windows_temporary_file.h"

#include <vector>

namespace paarung::platform {
namespace {

// The target's name as the shared naming rule takes it. A name part counts UTF-16 units on
// Windows, never more than its UTF-8 bytes, so the byte limit keeps it.
std::string targetName(const SystemPath& target) {
    std::string name;
    Utf8Name(target.name, name);
    return name;
}

std::wstring temporaryPath(const SystemPath& target, const std::string& name,
                           const RandomLetters& randomLetters) {
    std::wstring wide;
    WideName(TemporaryFileName(name, randomLetters(), kLongestNamePart), wide);
    return LongForm(target.folder + wide);
}

} // namespace

std::wstring FreeTemporaryName(const SystemPath& target, const RandomLetters& randomLetters) {
    const std::string name = targetName(target);
    std::wstring path;
    do
        path = temporaryPath(target, name, randomLetters);
    while (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
    return path;
}

HANDLE CreateTemporaryFile(const SystemPath& target, std::wstring& name,
                           const RandomLetters& randomLetters) {
    const std::string targetUtf8 = targetName(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryPath(target, targetUtf8, randomLetters);
        // CREATE_NEW takes no existing name, and follows no link planted at it.
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

void RemoveAbandonedTemporaryFiles(const SystemPath& target, const FILETIME& savedAt) {
    const std::string name = targetName(target);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(LongForm(target.folder + L"*").c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    constexpr DWORD kNoFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    std::vector<std::wstring> abandoned;
    do {
        std::string entry;
        if ((found.dwFileAttributes & kNoFile) == 0 &&
            CompareFileTime(&found.ftLastWriteTime, &savedAt) < 0 &&
            Utf8Name(found.cFileName, entry) &&
            IsTemporaryFileNameOf(entry, name, kLongestNamePart))
            abandoned.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // A save still running elsewhere holds its file open without sharing: it stays.
    for (const std::wstring& entry : abandoned)
        DeleteFileW(LongForm(target.folder + entry).c_str());
}

} // namespace paarung::platform
