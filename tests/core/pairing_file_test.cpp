/*
 * Loads and saves the 742-byte matrix in real files and checks the bytes, the German messages and
 * what is left in the folder. Each test gets its own TempFolder; the fixtures add a matrix and old
 * file content whose bytes differ, so that a lost or a half-done write shows. Failures are
 * provoked with real obstacles such as links, pipes, permissions and full disks. Whatever changes
 * the user, the resource limits or the mounts runs in a child process, which hands its result back
 * as text for the parent to compare.
 */
#include "pairing/pairing_file.h"

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paarung {
namespace {

using testsupport::patternBytes;
using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::writeBytes;

// Takes the first kMatrixSize bytes; the vector must hold at least that many, because copy_n does
// not check.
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
    // Starts as a copy of before. Members are initialised in the order of their declaration, so
    // before has to stand above this line.
    TPaarungMatrix matrix = before;
};

// A successful load says nothing, whereas a successful save reports a message.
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
    // The first 742 of these 1000 bytes are the record; the remaining 258 must neither be loaded
    // nor cause a failure.
    writeBytes(name, patternBytes(1000, 3));
    const Outcome outcome = LoadMatrix(name, matrix);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 3));
}

TEST_F(LoadMatrixTest, ReadOnlyFileLoads) {
    const std::string name = folder.file("schreibgeschuetzt.Par");
    writeBytes(name, patternBytes(kMatrixSize, 9));
    // Loading must ask for read access only: opening for writing as well would fail here for an
    // ordinary user.
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    EXPECT_TRUE(LoadMatrix(name, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 9));
}

// The extension rule belongs to saving. A load that applied it would look for "x.par", which does
// not exist.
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

// LoadMatrixTest is a plain fixture without a parameter, so the parameter interface is inherited
// beside it.
class ShortFileTest : public LoadMatrixTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFileTest, IsNotLoadedAndSaysItIsTooShort) {
    const std::string name = folder.file("kurz.Par");
    writeBytes(name, patternBytes(GetParam().size, 1));
    const Outcome outcome = LoadMatrix(name, matrix);
    EXPECT_FALSE(outcome.ok);
    // The message states the size found, so even an empty file is reported as 0 bytes and not as
    // one that cannot be opened.
    EXPECT_EQ(outcome.message, "Die Datei " + name +
                                   " ist zu kurz: " + std::to_string(GetParam().size) +
                                   " statt 742 Bytes. Sie wurde nicht geladen.");
    EXPECT_EQ(matrix, before);
}

// 741 is the largest size that is still too short. 0 is the other end: the file exists and opens,
// but holds nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortFileTest,
                         ::testing::Values(ShortFileCase{"Empty", 0}, ShortFileCase{"OneByte", 1},
                                           ShortFileCase{"Hundred", 100},
                                           ShortFileCase{"OneShort", 741}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadMatrixTest, UnopenableNamesAreRefusedWithoutTouchingTheMatrix) {
    // No process writes to this pipe, so an ordinary blocking open for reading would hang the
    // test.
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = folder.file("datei.Par");
    writeBytes(file, patternBytes(kMatrixSize, 1));
    // /dev/zero would deliver 742 bytes without complaint. Refusing it, directly or through this
    // link, needs a look at the kind of file behind the name.
    const std::string linkToZero = folder.file("null.Par");
    ASSERT_EQ(::symlink("/dev/zero", linkToZero.c_str()), 0);
    // The link points to itself, so resolving it cannot reach a file.
    const std::string loop = folder.file("schleife.Par");
    ASSERT_EQ(::symlink("schleife.Par", loop.c_str()), 0);
    // A regular file whose read fails: its offset 0 is memory that is never mapped.
    const std::string unreadable = "/proc/self/mem";
    // Names that fail for different reasons but must give the same message: among them a missing
    // file, a folder, a file used as a folder, and 300 characters where a name may have 255. The
    // last one contains a NUL: a C call would read it as the valid datei.Par and load that file.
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
        // Adds the name to failure reports, since the same expectations run for all the names.
        SCOPED_TRACE(name);
        const Outcome outcome = LoadMatrix(name, matrix);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, "Die Datei " + name + " konnte nicht geöffnet werden");
        EXPECT_EQ(matrix, before);
    }
}

// A failed load must leave nothing behind, such as an error state, that makes the next load or
// save fail.
TEST_F(LoadMatrixTest, AFailedLoadDoesNotSpoilTheNextLoadOrSave) {
    EXPECT_FALSE(LoadMatrix(folder.file("fehlt.Par"), matrix).ok);
    const std::string good = folder.file("gut.par");
    writeBytes(good, patternBytes(kMatrixSize, 42));
    EXPECT_TRUE(LoadMatrix(good, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 42));

    // Saving appends the extension, so "neu" is written as neu.par and read back under that name.
    const Outcome saved = SaveMatrix(folder.file("neu"), matrix);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, "Die Daten wurden erfolgreich gespeichert.");
    EXPECT_EQ(readBytes(folder.file("neu.par")), patternBytes(kMatrixSize, 42));
}

struct ParRuleCase {
    const char* name;
    std::string given;
    // The name expected on disk, equal to given where the rule adds nothing.
    std::string written;
};

void PrintTo(const ParRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class ParRuleTest : public ::testing::TestWithParam<ParRuleCase> {};

// The comparison covers the last four characters and respects case: liga.Par becomes liga.Par.par.
// "par" lacks the dot and becomes par.par, while ".par" already ends in the extension and stays.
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
    // Differs from matrix, so comparing the bytes tells whether a target still has its old content
    // or was rewritten.
    const std::vector<std::uint8_t> oldContent = patternBytes(742, 5);

    // Compares the complete listing, so an unexpected file fails the test as much as a missing
    // one. Order counts: names must be listed as entries() returns them.
    void expectOnlyEntries(const std::vector<std::string>& names) {
        EXPECT_EQ(folder.entries(), names) << "a temporary file was left behind";
    }
};

TEST_F(SaveMatrixTest, WritesExactlyTheMatrixAndLoadsBackTheSame) {
    const Outcome outcome = SaveMatrix(folder.file("liga.par"), matrix);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Daten wurden erfolgreich gespeichert.");
    EXPECT_EQ(readBytes(folder.file("liga.par")), bytesOf(matrix));

    // Starts as zeros, so the match below can only come from the file.
    TPaarungMatrix loaded{};
    EXPECT_TRUE(LoadMatrix(folder.file("liga.par"), loaded).ok);
    EXPECT_EQ(loaded, matrix);
    expectOnlyEntries({"liga.par"});
}

// The comparison respects case, so ".Par" does not count as the extension and a second one is
// appended.
TEST_F(SaveMatrixTest, AppliesTheParRuleToTheWrittenName) {
    EXPECT_TRUE(SaveMatrix(folder.file("liga.Par"), matrix).ok);
    expectOnlyEntries({"liga.Par.par"});
}

// The bytes are written as they are, without a check for valid team numbers. Indexes 0 and 741 are
// the first and the last byte of the record.
TEST_F(SaveMatrixTest, ZeroAndLargeValuesAreWrittenUnchanged) {
    TPaarungMatrix m{};
    m[0] = 200;
    m[741] = 255;
    ASSERT_TRUE(SaveMatrix(folder.file("werte.par"), m).ok);
    EXPECT_EQ(readBytes(folder.file("werte.par")), bytesOf(m));
}

// The 258 surplus bytes of the old file must be gone, not merely overwritten at the front.
TEST_F(SaveMatrixTest, ReplacesALongerFileWithExactly742Bytes) {
    writeBytes(folder.file("alt.par"), patternBytes(1000, 1));
    ASSERT_TRUE(SaveMatrix(folder.file("alt.par"), matrix).ok);
    EXPECT_EQ(readBytes(folder.file("alt.par")), bytesOf(matrix));
}

TEST_F(SaveMatrixTest, KeepsThePermissionsOfTheReplacedFile) {
    const std::string name = folder.file("liga.par");
    writeBytes(name, oldContent);
    // A mode that a newly created file would not get by itself under the usual umask, so the save
    // has to carry it over.
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    ASSERT_TRUE(SaveMatrix(name, matrix).ok);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveMatrixTest, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
    writeBytes(folder.file("echt.par"), oldContent);
    // The link is relative and is resolved from its own folder, not from the working directory of
    // the test.
    ASSERT_EQ(::symlink("echt.par", folder.file("verweis.par").c_str()), 0);
    ASSERT_TRUE(SaveMatrix(folder.file("verweis.par"), matrix).ok);
    EXPECT_EQ(readBytes(folder.file("echt.par")), bytesOf(matrix));
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and could not tell whether the save had
    // put a regular file in its place.
    ASSERT_EQ(::lstat(folder.file("verweis.par").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    expectOnlyEntries({"echt.par", "verweis.par"});
}

struct FailedSaveCase {
    const char* name;
    std::string target; // relative to the test folder
    // The part of the message after the colon, without the final full stop.
    std::string reason;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveTest : public SaveMatrixTest,
                       public ::testing::WithParamInterface<FailedSaveCase> {};

// Every case saves into the same folder of obstacles, which must stay exactly as it was.
TEST_P(FailedSaveTest, NamesTheCauseAndLeavesTheFolderAsItWas) {
    // One obstacle of each kind: a good file, a folder, a pipe, a link to a device, a link to
    // itself and a link into a missing folder. A case picks one of them, or a path through one, as
    // its target.
    writeBytes(folder.file("alt.par"), oldContent);
    ASSERT_EQ(::mkdir(folder.file("ordner.par").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.file("fifo.par").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", folder.file("null.par").c_str()), 0);
    ASSERT_EQ(::symlink("schleife.par", folder.file("schleife.par").c_str()), 0);
    ASSERT_EQ(::symlink("fehlt/liga.par", folder.file("verweis.par").c_str()), 0);

    // The targets all end in ".par", so the extension rule adds nothing and the message repeats
    // the name as given.
    const std::string target = folder.file(GetParam().target);
    const Outcome outcome = SaveMatrix(target, matrix);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Die Datei " + target +
                                   " konnte nicht gespeichert werden: " + GetParam().reason + ".");
    // alt.par is the one regular file here. It must keep its bytes even when the target only
    // passes through it, as alt.par/liga.par does.
    EXPECT_EQ(readBytes(folder.file("alt.par")), oldContent);
    expectOnlyEntries(
        {"alt.par", "fifo.par", "null.par", "ordner.par", "schleife.par", "verweis.par"});
}

// Each round adds 14 characters and leads into ordner.par and back out, so the path would be valid
// but for its length. 293 rounds give 4102 characters, past the limit of 4096. The single names
// stay short, so only the whole path is too long. The folder ordner.par must exist, which the test
// sees to.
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
    // The system itself reports the loop here, while it resolves the folder.
    FailedSaveCase{"LinkLoopAsFolder", "schleife.par/liga.par", "Ungültiger Dateiname"},
    FailedSaveCase{"LinkIntoAMissingFolder", "verweis.par", "Datei nicht gefunden"},
    FailedSaveCase{"NameTooLong", std::string(252, 'n') + ".par", "Ungültiger Dateiname"},
    FailedSaveCase{"PathTooLong", pathLongerThanTheSystemAllows(), "Ungültiger Dateiname"},
    // The system would take the name only up to the NUL and replace alt.par.
    FailedSaveCase{"NulCharacterInTheName", std::string("alt.par\0.par", 12), "Ungültiger Dateiname"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SaveMatrixTest, NameThatTheParRuleMakesTooLongIsRefused) {
    // 252 characters are a valid name; with ".par" appended the name is too long.
    const std::string name = folder.file(std::string(252, 'n'));
    const Outcome outcome = SaveMatrix(name, matrix);
    EXPECT_FALSE(outcome.ok);
    // The message gives the name that was to be written, with the extension: 252 + 4 = 256
    // characters, one more than a name may have.
    EXPECT_EQ(outcome.message, "Die Datei " + name +
                                   ".par konnte nicht gespeichert werden: "
                                   "Ungültiger Dateiname.");
    expectOnlyEntries({});
}

// The user whose file it is may not write it. Root may write any file, so as root the save
// runs in a child process that has given up root for an ordinary user.
TEST_F(SaveMatrixTest, WriteProtectedFileStaysUntouched) {
    const std::string name = folder.file("alt.par");
    writeBytes(name, oldContent);
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    // In a writable folder the system would allow a rename over the protected file. The refusal
    // therefore has to come from the mode of the file itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0); // the folder itself stays writable

    // Giving up root cannot be undone, so it happens in a child; the parent keeps its rights for
    // the checks and the clean-up.
    const testsupport::ChildReport report = testsupport::runInChild([&]() -> std::string {
        // The group has to change first: after setuid the process would no longer have the right
        // to change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return "skip: cannot give up root here";
        const Outcome outcome = SaveMatrix(name, matrix);
        // Only text comes back from the child, so the flag travels as a leading 1 or 0.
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

TEST_F(SaveMatrixTest, RootKeepsTheOwnerAndGroupOfSomeoneElsesFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string name = folder.file("liga.par");
    writeBytes(name, oldContent);
    // A file that root creates belongs to root, so owner and group stay 1001 and 2000 only if the
    // save takes care of them.
    ASSERT_EQ(::chown(name.c_str(), 1001, 2000), 0);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    ASSERT_TRUE(SaveMatrix(name, matrix).ok);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1001u);
    EXPECT_EQ(info.st_gid, 2000u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(name), bytesOf(matrix));
}

// A replacement would give the name a new file: every other name of the old one would keep
// the old bytes.
TEST_F(SaveMatrixTest, HardLinkedFileIsWrittenUnderEveryName) {
    // Two names for one file. The save is given only the first; the second must show the new bytes
    // as well.
    const std::string name = folder.file("liga.par"), other = folder.file("zweiter Name.par");
    writeBytes(name, patternBytes(1000, 3)); // longer, so that writing in place must cut it
    ASSERT_EQ(::link(name.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.c_str(), &before), 0);

    const Outcome outcome = SaveMatrix(name, matrix);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(readBytes(name), bytesOf(matrix));
    EXPECT_EQ(readBytes(other), bytesOf(matrix));
    struct stat after {};
    ASSERT_EQ(::stat(name.c_str(), &after), 0);
    // The same inode number means that the existing file was written and no new one took its
    // place. The link count of 2 shows that both names still lead to it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    expectOnlyEntries({"liga.par", "zweiter Name.par"});
}

// Writing in place cannot keep the old file through every failure, but a full disk is found
// before the first byte changes: the room for a longer file is taken first.
TEST_F(SaveMatrixTest, FullDiskFoundBeforeWritingInPlaceChangesNoByte) {
    const std::string name = folder.file("liga.par"), other = folder.file("zweiter.par");
    // Shorter than the matrix, so the file has to grow from 100 to 742 bytes, which the limit
    // below prevents.
    const std::vector<std::uint8_t> shortContent = patternBytes(100, 9);
    writeBytes(name, shortContent);
    ASSERT_EQ(::link(name.c_str(), other.c_str()), 0);
    const testsupport::ChildReport child = testsupport::runInChild([&] {
        // 500 lies between the old size and the new one. Writing without a test for room would
        // change the first 500 bytes before it failed. The limit is set in the child, so it does
        // not reach the other tests.
        const rlimit limit{500, 500};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return SaveMatrix(name, matrix).message;
    });
    // Exceeding the file-size limit raises SIGXFSZ, which ends a process by default. The child
    // finishes only if the save copes with that and returns its message.
    ASSERT_TRUE(child.finished) << "the save was killed instead of reporting";
    EXPECT_EQ(child.text,
              "Die Datei " + name + " konnte nicht gespeichert werden: Zu wenig Speicherplatz.");
    EXPECT_EQ(readBytes(name), shortContent);
    expectOnlyEntries({"liga.par", "zweiter.par"});
}

// Files of other users, shared groups and read-only folders, saved by an ordinary user
// (uid 1002, primary group 1002, member of group 2000). As root the save runs in a child
// that has given up root; no account needs to exist for these numbers.
struct FileSetup {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

struct SharedFileCase {
    const char* name;
    mode_t folderMode;
    // Must be present in a case that succeeds, because the checks after the save read it for the
    // expected owner, group and mode.
    std::optional<FileSetup> file; // nothing: there is no file yet
    std::string reason;            // why the save fails; empty when it succeeds
};

void PrintTo(const SharedFileCase& c, std::ostream* os) {
    *os << c.name;
}

class OrdinaryUserSaveTest : public SaveMatrixTest,
                             public ::testing::WithParamInterface<SharedFileCase> {};

// User 1002 cannot give a new file to user 1001. Where the owner must stay 1001, the save can only
// succeed by writing into the existing file. The same holds in a folder with mode 0555, where no
// new entry can be made.
TEST_P(OrdinaryUserSaveTest, KeepsOwnerGroupAndModeOrNamesTheCause) {
    const SharedFileCase& c = GetParam();
    const std::string name = folder.file("liga.par");
    if (c.file) {
        writeBytes(name, oldContent);
        ASSERT_EQ(::chown(name.c_str(), c.file->owner, c.file->group), 0);
        ASSERT_EQ(::chmod(name.c_str(), c.file->mode), 0);
    }
    // Set after the file has been planted, because mode 0555 keeps an ordinary user from creating
    // anything in the folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);

    const testsupport::ChildReport child = testsupport::runInChild([&]() -> std::string {
        // becomeUser returns an empty text on success and otherwise the reason. The prefix lets
        // the parent tell a skipped case from a message of the save.
        if (std::string why = testsupport::becomeUser(1002, 1002, {2000}); !why.empty())
            return "SKIP " + why;
        return SaveMatrix(name, matrix).message;
    });
    ASSERT_TRUE(child.finished);
    if (child.text.starts_with("SKIP "))
        GTEST_SKIP() << child.text;
    // The listing is the same after success and failure: the file if there was one, otherwise
    // nothing.
    const std::vector<std::string> entries =
        c.file ? std::vector<std::string>{"liga.par"} : std::vector<std::string>{};
    if (!c.reason.empty()) {
        EXPECT_EQ(child.text,
                  "Die Datei " + name + " konnte nicht gespeichert werden: " + c.reason + ".");
        // Without a file beforehand there are no bytes to compare; the listing below then shows
        // that none was created.
        if (c.file) {
            EXPECT_EQ(readBytes(name), oldContent);
        }
        expectOnlyEntries(entries);
        return;
    }
    EXPECT_EQ(child.text, "Die Daten wurden erfolgreich gespeichert.");
    EXPECT_EQ(readBytes(name), bytesOf(matrix));
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    // c.file is read without a test. That holds because the one case without a file expects a
    // failure and has returned above.
    EXPECT_EQ(info.st_uid, c.file->owner);
    EXPECT_EQ(info.st_gid, c.file->group);
    EXPECT_EQ(info.st_mode & 07777, c.file->mode);
    expectOnlyEntries(entries);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Owners, OrdinaryUserSaveTest, ::testing::Values(
    SharedFileCase{"SharedGroupFile", 0777, FileSetup{1001, 2000, 0664}, ""},
    SharedFileCase{"OwnFileOfASecondGroup", 0777, FileSetup{1002, 2000, 0640}, ""},
    SharedFileCase{"OwnFileWithSetGroupId", 0777, FileSetup{1002, 2000, 02660}, ""},
    SharedFileCase{"OthersFileWritableForAll", 0777, FileSetup{1001, 1001, 0666}, ""},
    SharedFileCase{"WritableFileInReadOnlyFolder", 0555, FileSetup{0, 0, 0666}, ""},
    SharedFileCase{"OwnFileInReadOnlyFolder", 0555, FileSetup{1002, 1002, 0644}, ""},
    SharedFileCase{"SharedGroupFileReadOnlyForTheGroup", 0777, FileSetup{1001, 2000, 0644},
                   "Dateizugriff verweigert"},
    SharedFileCase{"WriteProtectedFileInReadOnlyFolder", 0555, FileSetup{1002, 1002, 0444},
                   "Dateizugriff verweigert"},
    SharedFileCase{"NewFileInReadOnlyFolder", 0555, std::nullopt, "Dateizugriff verweigert"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A save killed between writing and renaming leaves its temporary file. The next successful
// save of the same target removes it, and only it: the name says whose it is.
TEST_F(SaveMatrixTest, RemovesAbandonedTemporaryFilesOfTheSameTargetOnly) {
    // A file put next to the target before the save: whether it looks abandoned by its age, and
    // whether the save is expected to remove it.
    struct Planted {
        std::string name;
        bool old;
        bool removed;
    };
    // To be removed, a name must consist of a dot, the full target name, ".paarung-", exactly
    // eight lower-case letters or digits and ".tmp", and the file must be old. The first two
    // entries meet all of this; each of the others misses one part.
    const std::vector<Planted> planted = {
        {".liga.par.paarung-a1b2c3d4.tmp", true, true},
        {".liga.par.paarung-zzzzzzzz.tmp", true, true},
        {".liga.par.paarung-a1b2c3d.tmp", true, false},   // one letter short
        {".liga.par.paarung-a1b2c3d4e.tmp", true, false}, // one letter more
        {".liga.par.paarung-A1B2C3D4.tmp", true, false},  // not our letters
        {".liga.par.paarung-a1b2c3d4.tmp~", true, false},
        {".liga.par.paarung-n0w0n0w0.tmp", false, false}, // a save running now
        {".andere.par.paarung-a1b2c3d4.tmp", true, false},
        {"liga.par.paarung-a1b2c3d4.tmp", true, false},
        {".paarung-a1b2c3d4.tmp", true, false},
        {".Liga.par.paarung-a1b2c3d4.tmp", true, false},
    };
    writeBytes(folder.file("liga.par"), oldContent);
    writeBytes(folder.file("andere.par"), oldContent);
    // The hour in the future keeps the file that stands for a running save from counting as old,
    // however long the test takes.
    const timespec hourAgo{::time(nullptr) - 3600, 0}, inAnHour{::time(nullptr) + 3600, 0};
    for (const Planted& p : planted) {
        writeBytes(folder.file(p.name), oldContent);
        const timespec times[2] = {p.old ? hourAgo : inAnHour, p.old ? hourAgo : inAnHour};
        // Writing the file sets its time to now, so the planted time has to be set afterwards.
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(p.name).c_str(), times, 0), 0);
    }
    // A folder and a link of the pattern, however old, are no abandoned files.
    const std::string oldFolder = folder.file(".liga.par.paarung-0rdner00.tmp");
    // This name fits the pattern in every part, so only the kind of entry can save it from
    // removal.
    const std::string oldLink = folder.file(".liga.par.paarung-l1nk0000.tmp");
    ASSERT_EQ(::mkdir(oldFolder.c_str(), 0755), 0);
    ASSERT_EQ(::symlink("andere.par", oldLink.c_str()), 0);
    const timespec old[2] = {hourAgo, hourAgo};
    // AT_SYMLINK_NOFOLLOW ages the link itself. Without it the call would change the time of
    // andere.par, and the link would stay new.
    for (const std::string& name : {oldFolder, oldLink})
        ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

    // Taken before the save and then filtered, so the expected names keep the order of entries().
    // liga.par exists already, so the save adds no name.
    const std::vector<std::string> before = folder.entries();
    ASSERT_TRUE(SaveMatrix(folder.file("liga.par"), matrix).ok);
    std::vector<std::string> expected;
    for (const std::string& entry : before)
        if (std::none_of(planted.begin(), planted.end(),
                         [&](const Planted& p) { return p.removed && p.name == entry; }))
            expected.push_back(entry);
    expectOnlyEntries(expected);
}

// The temporary file's name carries the target's name, cut for the longest names so that
// it stays within the system's limit.
TEST_F(SaveMatrixTest, LongestNamesStillSave) {
    // A temporary name built from the whole target would need 1 + 9 + 8 + 4 = 22 more characters,
    // 277 in all, where 255 are allowed.
    const std::string longest = folder.file(std::string(251, 'n') + ".par"); // 255 bytes
    ASSERT_TRUE(SaveMatrix(longest, TPaarungMatrix{}).ok);
    // The first save creates the file and the second replaces it, so both ways have to cope with
    // the long name.
    const Outcome again = SaveMatrix(longest, matrix);
    EXPECT_TRUE(again.ok) << again.message;
    EXPECT_EQ(readBytes(longest), bytesOf(matrix));
    expectOnlyEntries({std::string(251, 'n') + ".par"});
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

// Returns one line of text, because that is what a child can hand back. The names are sorted,
// since directory_iterator gives no fixed order.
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

// The private mount exists for the child alone, and the parent would find an empty folder in its
// place. Reading the old file and listing the disk therefore have to happen in the child, before
// it ends.
class FullDiskTest : public SaveMatrixTest, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    // What the child saw: the outcome, whether the old file survived, what the disk holds.
    std::string saveOnFullDisk(const std::string& disk, const std::string& name) {
        const DiskFault fault = GetParam().fault;
        // A tmpfs counts whole pages: one for the old file, one for the filling.
        const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
        if (fault != DiskFault::FileSizeLimit) {
            // Two pages are used up by the old file and the filling. For the other fault there are
            // pages to spare but three inodes: the root folder, the old file and the filling.
            const std::string options = fault == DiskFault::NoFreeBlock
                                            ? "size=" + std::to_string(2 * page)
                                            : "size=" + std::to_string(16 * page) + ",nr_inodes=3";
            if (std::string why = testsupport::mountPrivateTmpfs(disk, options); !why.empty())
                return "SKIP " + why;
        }
        // Must come before the filling and before the limit of 100 bytes, or these 742 bytes would
        // no longer fit themselves.
        writeBytes(name, oldContent);
        // Takes the last free page, or the last free inode.
        writeBytes(disk + "/füllung",
                   std::vector<std::uint8_t>(fault == DiskFault::NoFreeBlock ? page : 0));
        if (fault == DiskFault::FileSizeLimit) {
            // Set last, when the preparations are written, so that the save is the first to meet
            // the limit.
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const Outcome outcome = SaveMatrix(name, matrix);
        // Puts three findings into one text: the outcome with its message, the state of the old
        // file and the listing. The parent compares them in a single step, and a temporary file
        // left behind would appear in the listing.
        return (outcome.ok ? "gespeichert: " : "nicht gespeichert: ") + outcome.message +
               "\nalte Datei " + (readBytes(name) == oldContent ? "unverändert" : "verändert") +
               "\nEinträge: " + entriesOf(disk);
    }
};

TEST_P(FullDiskTest, SaysSoKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string disk = folder.file("platte");
    // Serves as the mount point for the tmpfs cases and as an ordinary folder for the file-size
    // limit.
    ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
    const std::string name = disk + "/alt.par";
    const testsupport::ChildReport child =
        testsupport::runInChild([&] { return saveOnFullDisk(disk, name); });
    ASSERT_TRUE(child.finished) << "the save was killed instead of reporting";
    // Checked before the comparison: a system that grants no private mount skips the case and does
    // not fail it.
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

} // namespace
} // namespace paarung
