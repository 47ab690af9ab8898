/*
 * Runs a program with CreateProcessW and waits for it. The arguments are widened from UTF-8 and
 * joined into one quoted command line, and the standard streams are opened as inheritable handles
 * that the child gets through the start-up record. With a file-size limit nothing is started and a
 * default ProgramExit comes back.
 */
#include "support/program_run.h"

#include <windows.h>

namespace testsupport {
namespace {

std::wstring widen(const std::string& utf8) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this size is enough; the resize then
    // cuts it to the count really written.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()),
                                                wide.data(), int(wide.size()))));
    return wide;
}

// One argument as the program's run-time library splits the command line again: in quotes,
// with the backslashes before a quote doubled and the quote escaped.
std::wstring quoted(const std::wstring& arg) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 2 * 1 + 1 = 3, then the quote follows; before other
        // characters the run stays as it is.
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    // A run at the end stands before the closing quote, so it is doubled too, or it would escape
    // that quote.
    text.append(2 * backslashes, L'\\');
    return text + L"\"";
}

HANDLE inheritable(const std::string& name, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(widen(name).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ProgramExit runProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& outputTo, const std::string& errorTo,
                       std::optional<std::uint64_t> fileSizeLimit) {
    if (fileSizeLimit)
        return {};
    std::wstring commandLine = quoted(widen(program));
    for (const std::string& arg : args)
        commandLine += L" " + quoted(widen(arg));

    const HANDLE input = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE output = inheritable(outputTo, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE error = inheritable(errorTo, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it needs a mutable buffer. TRUE lets the
    // child inherit the three handles.
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // A started child has its own copies of these handles, so this side closes them in either
    // case.
    for (const HANDLE handle : {input, output, error})
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    if (!started)
        return {};
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {true, int(code)};
}

} // namespace testsupport
