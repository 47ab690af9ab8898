// The building blocks of the POSIX file layer that no save can be made to show on its own:
// error numbers that no file system here produces, interrupted calls, and a link planted at
// the very name of the next temporary file.

#include "pairing/io_error_text.h"
#include "pairing/pairing_file.h"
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

struct NameCase {
    const char* name;
    std::string target;
    std::string temporary; // with the letters "abcdefgh"
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class TemporaryFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TemporaryFileNameTest, CarriesTheTargetsNameWithinTheLimit) {
    const NameCase& c = GetParam();
    const std::string name = TemporaryFileName(c.target, "abcdefgh", 255);
    EXPECT_EQ(name, c.temporary);
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(IsTemporaryFileNameOf(name, c.target, 255));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Targets, TemporaryFileNameTest, ::testing::Values(
    NameCase{"Short", "liga.par", ".liga.par.paarung-abcdefgh.tmp"},
    NameCase{"Umlauts", "Süd.Par", ".Süd.Par.paarung-abcdefgh.tmp"},
    NameCase{"LongestThatFits", std::string(233, 'n'),
             "." + std::string(233, 'n') + ".paarung-abcdefgh.tmp"},
    NameCase{"OneTooLong", std::string(234, 'n'),
             "." + std::string(224, 'n') + "~f89b55ad.paarung-abcdefgh.tmp"},
    // The cut would fall into the two bytes of an "ü": the whole character goes.
    NameCase{"CutBeforeACharacter", std::string(223, 'n') + "\xC3\xBC" + std::string(20, 'n'),
             "." + std::string(223, 'n') + "~ebe5ed5e.paarung-abcdefgh.tmp"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TemporaryFileName, LongNamesWithTheSameStartStayApart) {
    const std::string a = std::string(255, 'n'), b = std::string(254, 'n') + "m";
    EXPECT_NE(TemporaryFileName(a, "abcdefgh", 255), TemporaryFileName(b, "abcdefgh", 255));
    EXPECT_FALSE(IsTemporaryFileNameOf(TemporaryFileName(a, "abcdefgh", 255), b, 255));
}

// The abandoned temporary file of the longest name is found again by its cut name.
TEST(RemoveAbandonedTemporaryFiles, FindsThoseOfTheLongestNames) {
    TempFolder folder;
    const std::string target = std::string(251, 'n') + ".par";
    const std::string abandoned = TemporaryFileName(target, "k1ll3d00", 255);
    testsupport::writeBytes(folder.file(abandoned), {1, 2, 3});
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(abandoned).c_str(), hourAgo, 0), 0);

    ASSERT_TRUE(WriteMatrixFile(folder.file(target), TPaarungMatrix{}).ok);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{target});
}

} // namespace
} // namespace paarung::platform
