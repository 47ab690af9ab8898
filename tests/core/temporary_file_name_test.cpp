// The name of a save's temporary file, the same on every system: it carries the target's
// name, stays within the limit on names, and is found again when a killed save left it.

#include "pairing/pairing_file.h"
#include "pairing/platform/temporary_file_name.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace paarung::platform {
namespace {

using testsupport::TempFolder;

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
    std::filesystem::last_write_time(testsupport::utf8Path(folder.file(abandoned)),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::hours(1));

    ASSERT_TRUE(WriteMatrixFile(folder.file(target), TPaarungMatrix{}).ok);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{target});
}

} // namespace
} // namespace paarung::platform
