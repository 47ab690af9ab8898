// The building blocks of the POSIX file layer that no save can be made to show on its own:
// error numbers that no file system here produces, interrupted calls, and a link planted at
// the very name of the next temporary file.

#include "pairing/io_error_text.h"
#include "pairing/platform/posix_io.h"
#include "pairing/platform/posix_temporary_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace paarung::platform {
namespace {

using testsupport::TempFolder;

// Every code that has a German text of its own, and the texts.
const std::set<int> kCodesWithText = {
    kErrorFileNotFound,  kErrorInvalidFileName, kErrorTooManyOpenFiles,   kErrorAccessDenied,
    kErrorReadBeyondEnd, kErrorDiskFull,        kErrorInvalidNumericInput};

TEST(RuntimeErrorCode, NoSystemErrorReadsAsACauseItIsNot) {
    std::set<std::string> texts;
    for (const int code : kCodesWithText)
        texts.insert(IoErrorText(code));
    const std::set<int> listed = {ENOENT,  ENOTDIR, ENAMETOOLONG, ELOOP,  EINVAL, EILSEQ,
                                  EMFILE,  ENFILE,  EACCES,       EPERM,  EROFS,  EISDIR,
                                  ETXTBSY, EBUSY,   ENOSPC,       EDQUOT, EFBIG,  EIO};
    for (int error = 1; error < 4096; ++error) {
        if (listed.contains(error))
            continue;
        SCOPED_TRACE(std::to_string(error) + " " + std::strerror(error));
        const int code = RuntimeErrorCode(error);
        EXPECT_FALSE(kCodesWithText.contains(code) || code == kErrorDeviceFault);
        EXPECT_FALSE(texts.contains(IoErrorText(code)));
        EXPECT_EQ(IoErrorText(code), "E/A-Fehler " + std::to_string(1000 + error));
    }
}

struct ErrorCase {
    const char* name;
    int error;
    std::string text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrorTextTest, NamesTheCause) {
    EXPECT_EQ(IoErrorText(RuntimeErrorCode(GetParam().error)), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errors, RuntimeErrorTextTest, ::testing::Values(
    ErrorCase{"Interrupted", EINTR, "E/A-Fehler 1004"},
    ErrorCase{"NetworkUnreachable", ENETUNREACH, "E/A-Fehler 1101"},
    ErrorCase{"StaleNetworkFile", ESTALE, "E/A-Fehler 1116"},
    ErrorCase{"DeviceFault", EIO, "E/A-Fehler 29"},
    ErrorCase{"Loop", ELOOP, "Ungültiger Dateiname"},
    ErrorCase{"QuotaExceeded", EDQUOT, "Zu wenig Speicherplatz"},
    ErrorCase{"TooManyOpenFiles", EMFILE, "Zu viele geöffnete Dateien"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RetryOnInterrupt, CallsAgainUntilTheCallIsNotInterrupted) {
    int calls = 0;
    const int result = RetryOnInterrupt([&] {
        errno = ++calls < 3 ? EINTR : 0;
        return calls < 3 ? -1 : 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(calls, 3);

    calls = 0;
    const long failed = RetryOnInterrupt([&] {
        ++calls;
        errno = ENOSPC;
        return -1L;
    });
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(calls, 1);
}

// Random letters as a script, so that the test knows the names tried.
RandomLetters scripted(std::vector<std::string> letters) {
    auto next = std::make_shared<std::size_t>(0);
    return [letters, next] { return letters.at((*next)++); };
}

// Someone who may write the folder plants a link at the name that the save will take next.
// Followed, it would let the save create or write a file of the planter's choosing.
TEST(CreateTemporaryFile, NeverFollowsALinkPlantedAtItsName) {
    TempFolder folder;
    const std::string victim = folder.file("opfer");
    ASSERT_EQ(::symlink(victim.c_str(), folder.file(".liga.par.paarung-aaaaaaaa.tmp").c_str()), 0);

    std::string path;
    const int fd = CreateTemporaryFile(folder.path().string(), "liga.par", path,
                                       scripted({"aaaaaaaa", "bbbbbbbb"}));
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(path, folder.file(".liga.par.paarung-bbbbbbbb.tmp"));
    struct stat info {};
    EXPECT_NE(::lstat(victim.c_str(), &info), 0) << "the planted link was followed";
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
}

} // namespace
} // namespace paarung::platform
