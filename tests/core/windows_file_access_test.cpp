// The building blocks of the Windows file layer that no save can be made to show on its own:
// error codes that no file system here produces, and a file planted at the very name of the
// next temporary file.

#include "pairing/io_error_text.h"
#include "pairing/platform/windows_error.h"
#include "pairing/platform/windows_temporary_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <set>

namespace paarung::platform {
namespace {

using testsupport::TempFolder;

// The codes for which IoErrorText has a worded cause. kErrorDeviceFault is not among them, so the
// test below compares it separately.
const std::set<int> kCodesWithText = {
    kErrorFileNotFound,  kErrorInvalidFileName, kErrorTooManyOpenFiles,   kErrorAccessDenied,
    kErrorReadBeyondEnd, kErrorDiskFull,        kErrorInvalidNumericInput};

// Windows's system error codes run up to 15999.
TEST(WindowsRuntimeErrorCode, NoSystemErrorReadsAsACauseItIsNot) {
    std::set<std::string> texts;
    for (const int code : kCodesWithText)
        texts.insert(IoErrorText(code));
    // Errors that may share one of the runtime causes. The loop skips them, so an error that is
    // newly mapped to a cause must be added here, or the loop reports it.
    const std::set<unsigned long> listed = {ERROR_FILE_NOT_FOUND,
                                            ERROR_PATH_NOT_FOUND,
                                            ERROR_INVALID_DRIVE,
                                            ERROR_BAD_NETPATH,
                                            ERROR_BAD_NET_NAME,
                                            ERROR_INVALID_NAME,
                                            ERROR_BAD_PATHNAME,
                                            ERROR_FILENAME_EXCED_RANGE,
                                            ERROR_DIRECTORY,
                                            ERROR_TOO_MANY_OPEN_FILES,
                                            ERROR_ACCESS_DENIED,
                                            ERROR_SHARING_VIOLATION,
                                            ERROR_LOCK_VIOLATION,
                                            ERROR_WRITE_PROTECT,
                                            ERROR_CURRENT_DIRECTORY,
                                            ERROR_USER_MAPPED_FILE,
                                            ERROR_UNABLE_TO_REMOVE_REPLACED,
                                            ERROR_FILE_READ_ONLY,
                                            ERROR_DISK_FULL,
                                            ERROR_HANDLE_DISK_FULL,
                                            ERROR_FILE_TOO_LARGE,
                                            ERROR_WRITE_FAULT,
                                            ERROR_READ_FAULT,
                                            ERROR_GEN_FAILURE,
                                            ERROR_CRC,
                                            ERROR_IO_DEVICE};
    // Starts at 1 because 0 is Windows's code for success.
    for (unsigned long error = 1; error < 16000; ++error) {
        if (listed.contains(error))
            continue;
        SCOPED_TRACE(error);
        const int code = RuntimeErrorCode(error);
        EXPECT_FALSE(kCodesWithText.contains(code) || code == kErrorDeviceFault);
        // The texts are compared as well as the codes: a code outside the set could still be
        // worded like one of the causes in it.
        EXPECT_FALSE(texts.contains(IoErrorText(code)));
        // An unlisted error keeps its own number, shifted by 1000: ERROR_NOT_READY is 21 and reads
        // as 1021. The shift keeps it apart from the small runtime codes.
        EXPECT_EQ(IoErrorText(code), "E/A-Fehler " + std::to_string(1000 + error));
    }
}

struct ErrorCase {
    const char* name;
    unsigned long error;
    std::string text;
};

// GoogleTest finds this function through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowsRuntimeErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsRuntimeErrorTextTest, NamesTheCause) {
    // Both steps are tested as one, from the Windows error to the text shown. In 32 bits
    // 0xFFFFFFFF + 1000 would wrap round to 999, so the last case expects the number 29 instead,
    // the same as for ERROR_CRC.
    EXPECT_EQ(IoErrorText(RuntimeErrorCode(GetParam().error)), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errors, WindowsRuntimeErrorTextTest, ::testing::Values(
    ErrorCase{"DriveNotReady", ERROR_NOT_READY, "E/A-Fehler 1021"},
    // Windows's 100 and 101 are no read beyond the end and no full disk.
    ErrorCase{"TooManySemaphores", ERROR_TOO_MANY_SEMAPHORES, "E/A-Fehler 1100"},
    ErrorCase{"ExclusiveSemaphore", ERROR_EXCL_SEM_ALREADY_OWNED, "E/A-Fehler 1101"},
    ErrorCase{"NetworkUnreachable", ERROR_NETWORK_UNREACHABLE, "E/A-Fehler 2231"},
    ErrorCase{"HeldByAnotherProgram", ERROR_SHARING_VIOLATION, "Dateizugriff verweigert"},
    ErrorCase{"FullDisk", ERROR_HANDLE_DISK_FULL, "Zu wenig Speicherplatz"},
    ErrorCase{"DeviceFault", ERROR_CRC, "E/A-Fehler 29"},
    ErrorCase{"BeyondWhatTheOffsetHolds", 0xFFFFFFFFul, "E/A-Fehler 29"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Random letters as a script, so that the test knows the names tried.
RandomLetters scripted(std::vector<std::string> letters) {
    // The position lives behind a shared pointer, so copies of the returned function go on from
    // the same place instead of each starting at the first letters again. Asking for more letters
    // than were scripted makes at() throw, which fails the test rather than trying an unknown
    // name.
    auto next = std::make_shared<std::size_t>(0);
    return [letters, next] { return letters.at((*next)++); };
}

// A file that someone else put at the next temporary name is neither written nor taken.
TEST(WindowsCreateTemporaryFile, TakesOnlyANewNameAndHidesTheFile) {
    TempFolder folder;
    const std::string planted = folder.file(".liga.par.paarung-aaaaaaaa.tmp");
    testsupport::writeBytes(planted, {1, 2, 3});

    std::wstring name;
    // The first letters lead to the planted file's name, so the call has to go on to the second.
    // The name it settled on comes back through `name`, as a full path.
    const HANDLE file = CreateTemporaryFile(ToSystemPath(folder.file("liga.par")), name,
                                            scripted({"aaaaaaaa", "bbbbbbbb"}));
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    // The caller owns the returned handle; it is closed before the file is read by its name below.
    CloseHandle(file);
    EXPECT_EQ(testsupport::utf8Name(name), folder.file(".liga.par.paarung-bbbbbbbb.tmp"));
    EXPECT_EQ(testsupport::readBytes(planted), (std::vector<std::uint8_t>{1, 2, 3}));
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // This must come before the test of the hidden bit: INVALID_FILE_ATTRIBUTES has every bit set,
    // so a failed query would otherwise pass as a hidden file.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    // An empty file shows that nothing was carried over from the planted one.
    EXPECT_TRUE(testsupport::readBytes(testsupport::utf8Name(name)).empty());
}

} // namespace
} // namespace paarung::platform
