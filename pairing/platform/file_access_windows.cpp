// The platform layer for Windows: names arrive as UTF-8 and reach the system as UTF-16
// (windows_path.h); errors leave as the run-time library's codes (windows_error.h).

#include "pairing/platform/file_access.h"

#include "pairing/io_error_text.h"
#include "pairing/platform/windows_error.h"
#include "pairing/platform/windows_path.h"
#include "pairing/platform/windows_temporary_file.h"

#include <windows.h>

#include <algorithm>

namespace paarung::platform {
namespace {

int lastError() {
    return RuntimeErrorCode(GetLastError());
}

class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            CloseHandle(m_handle);
    }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // Closes now and reports the result: a delayed write error may only show here.
    bool close() {
        const bool closed = CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr))
            return false;
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        written += n;
    }
    return true;
}

// The attributes that the new file takes over from the one it replaces: not every
// implementation of ReplaceFileW carries them over. A new file gets none: the temporary file
// was hidden only while it was ours.
DWORD attributesToKeep(bool exists, DWORD attributes) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = exists ? attributes & kKept : 0;
    return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

bool setAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO info{}; // times of 0 stay as they are
    info.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

// Puts the complete temporary file in the place of the existing `target`. ReplaceFileW keeps
// the old file's security and streams. The old file goes to a temporary name first, so that it
// survives every failure under a name we know, and a later save recognises it if this one is
// killed before it is removed.
int replaceExisting(const std::wstring& temporary, const SystemPath& target) {
    const std::wstring backup = FreeTemporaryName(target);
    if (ReplaceFileW(target.path.c_str(), temporary.c_str(), backup.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileW(backup.c_str());
        return 0;
    }
    const DWORD error = GetLastError();
    // The old file went to the backup name, the new one could not take its place.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        MoveFileExW(backup.c_str(), target.path.c_str(), MOVEFILE_WRITE_THROUGH);
    return RuntimeErrorCode(error);
}

} // namespace

ReadOutcome ReadFileHead(const std::string& path, std::span<std::uint8_t> buffer) {
    const SystemPath name = ToSystemPath(path);
    if (name.error != 0)
        return {name.error, 0};
    // Other programs may go on reading and writing the file while it is loaded.
    Handle file(CreateFileW(name.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return {lastError(), 0};
    // Folders do not open without FILE_FLAG_BACKUP_SEMANTICS; devices and pipes do.
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return {kErrorAccessDenied, 0};

    std::size_t total = 0;
    while (total < buffer.size()) {
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(buffer.size() - total, 1u << 30));
        if (!ReadFile(file.get(), buffer.data() + total, chunk, &n, nullptr))
            return {lastError(), total};
        if (n == 0)
            break;
        total += n;
    }
    return {0, total};
}

int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    const SystemPath target = ToSystemPath(path);
    if (target.error != 0)
        return target.error;
    // Devices and pipes are reached only through names in the "\\.\" form.
    if (target.path.rfind(L"\\\\.\\", 0) == 0)
        return kErrorAccessDenied;

    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND)
        return lastError();
    // A write-protected file stays protected, even though its folder would let us replace it.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return kErrorAccessDenied;

    std::wstring temporaryName;
    Handle temporary(CreateTemporaryFile(target, temporaryName));
    if (!temporary.valid())
        return lastError();
    // Windows deletes no file that is still open without delete sharing.
    auto fail = [&](int code) {
        if (temporary.valid())
            temporary.close();
        DeleteFileW(temporaryName.c_str());
        return code;
    };
    FILETIME writtenAt{};
    if (!writeAll(temporary.get(), bytes) ||
        !setAttributes(temporary.get(), attributesToKeep(exists, attributes)) ||
        !FlushFileBuffers(temporary.get()) ||
        !GetFileTime(temporary.get(), nullptr, nullptr, &writtenAt))
        return fail(lastError());
    if (!temporary.close())
        return fail(lastError());
    const int error = exists ? replaceExisting(temporaryName, target)
                      : MoveFileExW(temporaryName.c_str(), target.path.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                          ? 0
                          : lastError();
    if (error != 0)
        return fail(error);
    RemoveAbandonedTemporaryFiles(target, writtenAt);
    return 0;
}

} // namespace paarung::platform
