#include "pairing/pairing_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// What only POSIX systems have (FIFOs, symbolic links, modes, forked children, file-size
// limits); pairing_file_windows_test.cpp holds the Windows counterparts.
#ifndef _WIN32
#include "support/child_process.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paarung {
namespace {

using testsupport::patternBytes;
using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

TPaarungMatrix matrixOf(const std::vector<std::uint8_t>& bytes) {
    TPaarungMatrix m{};
    std::copy_n(bytes.begin(), kMatrixSize, m.begin());
    return m;
}

std::vector<std::uint8_t> bytesOf(const TPaarungMatrix& m) {
    return {m.begin(), m.end()};
}

class LoadMatrixTest : public ::testing::Test {
protected:
    TempFolder folder;
    // What the matrix held before the load: must survive every failed load.
    const TPaarungMatrix before = matrixOf(patternBytes(kMatrixSize, 100));
    TPaarungMatrix matrix = before;
};

TEST_F(LoadMatrixTest, WholeRecordReplacesMatrixSilently) {
    const std::string name = folder.file("liga.Par");
    writeBytes(name, patternBytes(kMatrixSize, 7));
    const Outcome outcome = LoadMatrix(name, matrix);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 7));
}

TEST_F(LoadMatrixTest, LongerFileUsesItsFirst742Bytes) {
    const std::string name = folder.file("long.Par");
    writeBytes(name, patternBytes(1000, 3));
    const Outcome outcome = LoadMatrix(name, matrix);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 3));
}

TEST_F(LoadMatrixTest, ReadOnlyFileLoads) {
    const std::string name = folder.file("schreibgeschuetzt.Par");
    writeBytes(name, patternBytes(kMatrixSize, 9));
    using std::filesystem::perms;
    std::filesystem::permissions(name, perms::owner_read | perms::group_read | perms::others_read);
    EXPECT_TRUE(LoadMatrix(name, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 9));
}

TEST_F(LoadMatrixTest, NoExtensionIsAddedOnLoading) {
    const std::string name = folder.file("x");
    writeBytes(name, patternBytes(kMatrixSize, 1));
    EXPECT_TRUE(LoadMatrix(name, matrix).ok);
}

struct ShortFileCase {
    const char* name;
    std::size_t size;
};

void PrintTo(const ShortFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortFileTest : public LoadMatrixTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFileTest, IsNotLoadedAndSaysItIsTooShort) {
    const std::string name = folder.file("kurz.Par");
    writeBytes(name, patternBytes(GetParam().size, 1));
    const Outcome outcome = LoadMatrix(name, matrix);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Datei " + name +
                                   " ist zu kurz: " + std::to_string(GetParam().size) +
                                   " statt 742 Bytes. Sie wurde nicht geladen.");
    EXPECT_EQ(matrix, before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortFileTest,
                         ::testing::Values(ShortFileCase{"Empty", 0}, ShortFileCase{"OneByte", 1},
                                           ShortFileCase{"Hundred", 100},
                                           ShortFileCase{"OneShort", 741}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
TEST_F(LoadMatrixTest, UnopenableNamesAreRefusedWithoutTouchingTheMatrix) {
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = folder.file("datei.Par");
    writeBytes(file, patternBytes(kMatrixSize, 1));
    const std::string linkToZero = folder.file("null.Par");
    ASSERT_EQ(::symlink("/dev/zero", linkToZero.c_str()), 0);
    const std::string loop = folder.file("schleife.Par");
    ASSERT_EQ(::symlink("schleife.Par", loop.c_str()), 0);
    // A regular file whose read fails: its offset 0 is memory that is never mapped.
    const std::string unreadable = "/proc/self/mem";
    const std::string names[] = {folder.file("fehlt.Par"),
                                 folder.path().string(),
                                 fifo,
                                 "/dev/zero",
                                 "",
                                 linkToZero,
                                 loop,
                                 file + "/liga.Par",
                                 folder.file(std::string(300, 'n')),
                                 unreadable,
                                 file + std::string(1, '\0') + "x"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Outcome outcome = LoadMatrix(name, matrix);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, "Die Datei " + name + " konnte nicht geöffnet werden");
        EXPECT_EQ(matrix, before);
    }
}
#endif

TEST_F(LoadMatrixTest, AFailedLoadDoesNotSpoilTheNextLoadOrSave) {
    EXPECT_FALSE(LoadMatrix(folder.file("fehlt.Par"), matrix).ok);
    const std::string good = folder.file("gut.par");
    writeBytes(good, patternBytes(kMatrixSize, 42));
    EXPECT_TRUE(LoadMatrix(good, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 42));

    const Outcome saved = SaveMatrix(folder.file("neu"), matrix);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, "Die Daten wurden erfolgreich gespeichert.");
    EXPECT_EQ(readBytes(folder.file("neu.par")), patternBytes(kMatrixSize, 42));
}

struct ParRuleCase {
    const char* name;
    std::string given;
    std::string written;
};

void PrintTo(const ParRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class ParRuleTest : public ::testing::TestWithParam<ParRuleCase> {};

TEST_P(ParRuleTest, AppendsParUnlessTheNameEndsInExactlyPar) {
    EXPECT_EQ(WithParExtension(GetParam().given), GetParam().written);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, ParRuleTest, ::testing::Values(
    ParRuleCase{"AlreadyPar", "/daten/liga.par", "/daten/liga.par"},
    ParRuleCase{"NoExtension", "/daten/liga", "/daten/liga.par"},
    ParRuleCase{"MixedCase", "/daten/liga.Par", "/daten/liga.Par.par"},
    ParRuleCase{"UpperCase", "/daten/liga.PAR", "/daten/liga.PAR.par"},
    ParRuleCase{"OtherExtension", "liga.txt", "liga.txt.par"},
    ParRuleCase{"TwoCharacters", "ab", "ab.par"},
    ParRuleCase{"ThreeCharacters", "par", "par.par"},
    ParRuleCase{"JustTheExtension", ".par", ".par"},
    ParRuleCase{"Empty", "", ".par"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class SaveMatrixTest : public ::testing::Test {
protected:
    TempFolder folder;
    const TPaarungMatrix matrix = matrixOf(patternBytes(kMatrixSize, 200));
    const std::vector<std::uint8_t> oldContent = patternBytes(742, 5);

    void expectOnlyEntries(const std::vector<std::string>& names) {
        EXPECT_EQ(folder.entries(), names) << "a temporary file was left behind";
    }
};

TEST_F(SaveMatrixTest, WritesExactlyTheMatrixAndLoadsBackTheSame) {
    const Outcome outcome = SaveMatrix(folder.file("liga.par"), matrix);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Daten wurden erfolgreich gespeichert.");
    EXPECT_EQ(readBytes(folder.file("liga.par")), bytesOf(matrix));

    TPaarungMatrix loaded{};
    EXPECT_TRUE(LoadMatrix(folder.file("liga.par"), loaded).ok);
    EXPECT_EQ(loaded, matrix);
    expectOnlyEntries({"liga.par"});
}

TEST_F(SaveMatrixTest, AppliesTheParRuleToTheWrittenName) {
    EXPECT_TRUE(SaveMatrix(folder.file("liga.Par"), matrix).ok);
    expectOnlyEntries({"liga.Par.par"});
}

TEST_F(SaveMatrixTest, ZeroAndLargeValuesAreWrittenUnchanged) {
    TPaarungMatrix m{};
    m[0] = 200;
    m[741] = 255;
    ASSERT_TRUE(SaveMatrix(folder.file("werte.par"), m).ok);
    EXPECT_EQ(readBytes(folder.file("werte.par")), bytesOf(m));
}

TEST_F(SaveMatrixTest, ReplacesALongerFileWithExactly742Bytes) {
    writeBytes(folder.file("alt.par"), patternBytes(1000, 1));
    ASSERT_TRUE(SaveMatrix(folder.file("alt.par"), matrix).ok);
    EXPECT_EQ(readBytes(folder.file("alt.par")), bytesOf(matrix));
}

#ifndef _WIN32
TEST_F(SaveMatrixTest, KeepsThePermissionsOfTheReplacedFile) {
    const std::string name = folder.file("liga.par");
    writeBytes(name, oldContent);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    ASSERT_TRUE(SaveMatrix(name, matrix).ok);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveMatrixTest, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
    writeBytes(folder.file("echt.par"), oldContent);
    ASSERT_EQ(::symlink("echt.par", folder.file("verweis.par").c_str()), 0);
    ASSERT_TRUE(SaveMatrix(folder.file("verweis.par"), matrix).ok);
    EXPECT_EQ(readBytes(folder.file("echt.par")), bytesOf(matrix));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.file("verweis.par").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    expectOnlyEntries({"echt.par", "verweis.par"});
}

struct FailedSaveCase {
    const char* name;
    std::string target; // relative to the test folder
    std::string reason;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveTest : public SaveMatrixTest,
                       public ::testing::WithParamInterface<FailedSaveCase> {};

// Every case saves into the same folder of obstacles, which must stay exactly as it was.
TEST_P(FailedSaveTest, NamesTheCauseAndLeavesTheFolderAsItWas) {
    writeBytes(folder.file("alt.par"), oldContent);
    ASSERT_EQ(::mkdir(folder.file("ordner.par").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.file("fifo.par").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", folder.file("null.par").c_str()), 0);
    ASSERT_EQ(::symlink("schleife.par", folder.file("schleife.par").c_str()), 0);
    ASSERT_EQ(::symlink("fehlt/liga.par", folder.file("verweis.par").c_str()), 0);

    const std::string target = folder.file(GetParam().target);
    const Outcome outcome = SaveMatrix(target, matrix);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Datei " + target +
                                   " konnte nicht gespeichert werden: " + GetParam().reason + ".");
    EXPECT_EQ(readBytes(folder.file("alt.par")), oldContent);
    expectOnlyEntries(
        {"alt.par", "fifo.par", "null.par", "ordner.par", "schleife.par", "verweis.par"});
}

std::string pathLongerThanTheSystemAllows() {
    std::string path;
    while (path.size() <= 4096)
        path += "ordner.par/../";
    return path + "liga.par";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Causes, FailedSaveTest, ::testing::Values(
    FailedSaveCase{"MissingFolder", "fehlt/liga.par", "Datei nicht gefunden"},
    FailedSaveCase{"FolderIsAFile", "alt.par/liga.par", "Datei nicht gefunden"},
    FailedSaveCase{"TargetIsAFolder", "ordner.par", "Dateizugriff verweigert"},
    FailedSaveCase{"TargetIsAFifo", "fifo.par", "Dateizugriff verweigert"},
    FailedSaveCase{"LinkToADevice", "null.par", "Dateizugriff verweigert"},
    FailedSaveCase{"LinkToItself", "schleife.par", "Ungültiger Dateiname"},
    FailedSaveCase{"LinkIntoAMissingFolder", "verweis.par", "Datei nicht gefunden"},
    FailedSaveCase{"NameTooLong", std::string(252, 'n') + ".par", "Ungültiger Dateiname"},
    FailedSaveCase{"PathTooLong", pathLongerThanTheSystemAllows(), "Ungültiger Dateiname"},
    // The system would take the name only up to the NUL and replace alt.par.
    FailedSaveCase{"NulCharacterInTheName", std::string("alt.par\0.par", 12), "Ungültiger Dateiname"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on
#endif

TEST_F(SaveMatrixTest, NameThatTheParRuleMakesTooLongIsRefused) {
    // 252 characters are a valid name; with ".par" appended the name is too long.
    const std::string name = folder.file(std::string(252, 'n'));
    const Outcome outcome = SaveMatrix(name, matrix);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Datei " + name +
                                   ".par konnte nicht gespeichert werden: "
                                   "Ungültiger Dateiname.");
    expectOnlyEntries({});
}

#ifndef _WIN32
// The user whose file it is may not write it. Root may write any file, so as root the save
// runs in a child process that has given up root for an ordinary user.
TEST_F(SaveMatrixTest, WriteProtectedFileStaysUntouched) {
    const std::string name = folder.file("alt.par");
    writeBytes(name, oldContent);
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0); // the folder itself stays writable

    const testsupport::ChildReport report = testsupport::runInChild([&]() -> std::string {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return "skip: cannot give up root here";
        const Outcome outcome = SaveMatrix(name, matrix);
        return (outcome.ok ? "1" : "0") + outcome.message;
    });
    ASSERT_TRUE(report.finished);
    if (report.text.starts_with("skip: "))
        GTEST_SKIP() << report.text;
    EXPECT_EQ(report.text,
              "0Die Datei " + name + " konnte nicht gespeichert werden: Dateizugriff verweigert.");
    EXPECT_EQ(readBytes(name), oldContent);
    expectOnlyEntries({"alt.par"});
}

// A real full disk, each made in a child process so that it reaches no other test: a
// file-size limit below 742 bytes, or a tiny tmpfs of its own with no free block or no free
// inode left (skipped where the system grants no private mount).
enum class DiskFault { FileSizeLimit, NoFreeBlock, NoFreeInode };

struct FullDiskCase {
    const char* name;
    DiskFault fault;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

std::string entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

class FullDiskTest : public SaveMatrixTest, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    // What the child saw: the outcome, whether the old file survived, what the disk holds.
    std::string saveOnFullDisk(const std::string& disk, const std::string& name) {
        const DiskFault fault = GetParam().fault;
        // A tmpfs counts whole pages: one for the old file, one for the filling.
        const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
        if (fault != DiskFault::FileSizeLimit) {
            const std::string options = fault == DiskFault::NoFreeBlock
                                            ? "size=" + std::to_string(2 * page)
                                            : "size=" + std::to_string(16 * page) + ",nr_inodes=3";
            if (std::string why = testsupport::mountPrivateTmpfs(disk, options); !why.empty())
                return "SKIP " + why;
        }
        writeBytes(name, oldContent);
        // Takes the last free page, or the last free inode.
        writeBytes(disk + "/füllung",
                   std::vector<std::uint8_t>(fault == DiskFault::NoFreeBlock ? page : 0));
        if (fault == DiskFault::FileSizeLimit) {
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const Outcome outcome = SaveMatrix(name, matrix);
        return (outcome.ok ? "gespeichert: " : "nicht gespeichert: ") + outcome.message +
               "\nalte Datei " + (readBytes(name) == oldContent ? "unverändert" : "verändert") +
               "\nEinträge: " + entriesOf(disk);
    }
};

TEST_P(FullDiskTest, SaysSoKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string disk = folder.file("platte");
    ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
    const std::string name = disk + "/alt.par";
    const testsupport::ChildReport child =
        testsupport::runInChild([&] { return saveOnFullDisk(disk, name); });
    ASSERT_TRUE(child.finished) << "the save was killed instead of reporting";
    if (child.text.starts_with("SKIP "))
        GTEST_SKIP() << child.text;
    EXPECT_EQ(child.text, "nicht gespeichert: Die Datei " + name +
                              " konnte nicht gespeichert werden: Zu wenig Speicherplatz."
                              "\nalte Datei unverändert\nEinträge: alt.par füllung");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, FullDiskTest, ::testing::Values(
    FullDiskCase{"FileSizeLimit", DiskFault::FileSizeLimit},
    FullDiskCase{"NoFreeBlock", DiskFault::NoFreeBlock},
    FullDiskCase{"NoFreeInode", DiskFault::NoFreeInode}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on
#endif

} // namespace
} // namespace paarung
