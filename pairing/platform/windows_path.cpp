/*
 * Turns a UTF-8 name into the absolute UTF-16 path that Windows calls take, together with its
 * folder and last part. A name is first converted, then checked part by part, then made absolute,
 * and only then given the long prefix. The checks must see the name as the user wrote it, because
 * making it absolute already drops or reinterprets what they look for. Names in the system's own
 * form skip both the checks and the completion.
 */
#include "pairing/platform/windows_path.h"

#include "pairing/io_error_text.h"
#include "pairing/platform/windows_error.h"

#include <windows.h>

#include <array>
#include <cwctype>

namespace paarung::platform {
namespace {

// Longer full names need the "\\?\" form, which skips the classic 260-character limit
// (folders: 248) but also every normalisation, so it is only put in front of full names.
constexpr std::size_t kClassicLimit = 247;

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text)
        c = wchar_t(std::towupper(c));
    return text;
}

// Where the parts of a path begin that the user named: after "C:" and after "\\server\share".
std::size_t firstNamedPart(const std::wstring& name) {
    // The drive's colon has to be skipped, because a colon in a named part is refused. "C:\a"
    // gives 2, "\\server\share\a.txt" gives 15, the "a" of the file name, and a relative name
    // gives 0.
    if (name.size() >= 2 && name[1] == L':')
        return 2;
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) {
        std::size_t at = 2;
        for (int parts = 0; parts < 2 && at < name.size(); ++parts) {
            while (at < name.size() && !isSeparator(name[at]))
                ++at;
            if (at < name.size())
                ++at;
        }
        return at;
    }
    return 0;
}

bool everyPartAllowed(const std::wstring& name) {
    std::size_t begin = firstNamedPart(name);
    // `begin` may equal the size, after a separator at the end; that part is empty and passes. For
    // "a/b." the parts are "a" and then "b.", which is refused.
    while (begin <= name.size()) {
        std::size_t end = begin;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        if (IsRefusedNamePart(name.substr(begin, end - begin)))
            return false;
        begin = end + 1;
    }
    return true;
}

std::wstring fullPathOf(const std::wstring& name, int& error) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) {
            error = RuntimeErrorCode(GetLastError());
            return {};
        }
        // When the path fits, the length excludes the closing zero; otherwise it is the size
        // needed, zero included. A path of 300 characters first returns 301, then 300 in the
        // enlarged buffer. The loop repeats the test, as the current folder may change between the
        // calls.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

} // namespace

std::wstring LongForm(const std::wstring& full) {
    // The prefixed forms also begin with two backslashes, so they must be let through before the
    // test for network paths.
    if (full.size() <= kClassicLimit || startsWith(full, L"\\\\?\\") ||
        startsWith(full, L"\\\\.\\"))
        return full;
    // The two leading backslashes give way to the prefix: "\\server\share\x" becomes
    // "\\?\UNC\server\share\x".
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool IsRefusedNamePart(const std::wstring& name) {
    // Empty parts come from doubled or closing separators. "." and ".." must pass before the test
    // for a dot at the end; GetFullPathNameW resolves them later.
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // Longer parts exist on no Windows file system; the system may just say "not found".
    if (name.size() > kLongestNamePart || name.back() == L'.' || name.back() == L' ')
        return true;
    for (const wchar_t c : name)
        if (c < 32 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos)
            return true;
    // Device names stay devices with any extension and with blanks before it: "nul .txt".
    std::wstring stem = upper(name.substr(0, name.find(L'.')));
    // "nul .txt" was cut at its first dot to "NUL " and becomes "NUL" here.
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    static constexpr std::array<const wchar_t*, 6> kDevices = {L"CON", L"PRN",    L"AUX",
                                                               L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (stem == device)
            return true;
    // Exactly four characters: "COM1" is refused, while "COM10" and "COM0" pass. The superscript
    // digits one to three count as digits here too.
    if (stem.size() == 4 && (startsWith(stem, L"COM") || startsWith(stem, L"LPT"))) {
        const wchar_t digit = stem[3];
        return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
               digit == L'\u00B3';
    }
    return false;
}

SystemPath ToSystemPath(const std::string& utf8Name) {
    SystemPath result;
    std::wstring name;
    // A zero character inside the name would end it early for calls that take a C string: "a",
    // zero, "b" would reach the file "a".
    if (utf8Name.find('\0') != std::string::npos || !WideName(utf8Name, name)) {
        result.error = kErrorInvalidFileName;
        return result;
    }
    if (name.empty()) {
        result.error = kErrorFileNotFound;
        return result;
    }
    const bool systemForm = startsWith(name, L"\\\\?\\") || startsWith(name, L"\\\\.\\");
    if (!systemForm && !everyPartAllowed(name)) {
        result.error = kErrorInvalidFileName;
        return result;
    }
    const std::wstring full = systemForm ? name : fullPathOf(name, result.error);
    if (result.error != 0)
        return result;
    result.path = LongForm(full);
    // Split from `full`, not from `path`, so the folder never carries a prefix that LongForm
    // added. "C:\a\b.txt" gives "C:\a\" and "b.txt".
    result.folder = full.substr(0, full.find_last_of(L'\\') + 1);
    result.name = full.substr(result.folder.size());
    return result;
}

bool WideName(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty())
        return true;
    // The first call only measures, the second converts. The size is passed explicitly, so no
    // closing zero is counted. Empty input is dealt with before, since the call treats a size of 0
    // as an error.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           int(utf8.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(std::size_t(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(),
                        length);
    return true;
}

bool Utf8Name(const std::wstring& wide, std::string& utf8) {
    utf8.clear();
    if (wide.empty())
        return true;
    // The flag makes a lone surrogate fail here, instead of being replaced by another character
    // that would name a different file.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                           int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    utf8.resize(std::size_t(length));
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), utf8.data(),
                        length, nullptr, nullptr);
    return true;
}

} // namespace paarung::platform
