// Loading and saving against what Windows has in place of FIFOs, modes and file-size limits:
// devices and pipes, read-only attributes, other programs holding a file open, reserved and
// long names, and a real full disk.

#include "pairing/pairing_file.h"

#include "support/temp_folder.h"
#include "support/tiny_disk.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace paarung {
namespace {

using testsupport::patternBytes;
using testsupport::readBytes;
using testsupport::TempFolder;
using testsupport::utf8Path;
using testsupport::writeBytes;

TPaarungMatrix matrixOf(const std::vector<std::uint8_t>& bytes) {
    TPaarungMatrix m{};
    std::copy_n(bytes.begin(), kMatrixSize, m.begin());
    return m;
}

std::vector<std::uint8_t> bytesOf(const TPaarungMatrix& m) {
    return {m.begin(), m.end()};
}

std::wstring wide(const std::string& utf8) {
    return utf8Path(utf8).wstring();
}

// A handle of another program, held for the test's time.
class OtherProgramsHandle {
public:
    OtherProgramsHandle(const std::string& name, DWORD access, DWORD sharing)
        : m_handle(CreateFileW(wide(name).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherProgramsHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    OtherProgramsHandle(const OtherProgramsHandle&) = delete;
    OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// A named pipe that waits for a client, as a program serving data would make it.
std::pair<std::string, HANDLE> waitingPipe() {
    const std::string name = "\\\\.\\pipe\\paarung-test-" + std::to_string(std::random_device{}());
    const HANDLE pipe = CreateNamedPipeW(wide(name).c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    return {name, pipe};
}

void setAttribute(const std::string& name, DWORD attribute) {
    const DWORD attributes = GetFileAttributesW(wide(name).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetFileAttributesW(wide(name).c_str(), attributes | attribute));
}

DWORD attributesOf(const std::string& name) {
    return GetFileAttributesW(wide(name).c_str());
}

class WindowsLoadTest : public ::testing::Test {
protected:
    TempFolder folder;
    const TPaarungMatrix before = matrixOf(patternBytes(kMatrixSize, 100));
    TPaarungMatrix matrix = before;

    void expectRefused(const std::string& name) {
        SCOPED_TRACE(name);
        const Outcome outcome = LoadMatrix(name, matrix);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, "Die Datei " + name + " konnte nicht geöffnet werden");
        EXPECT_EQ(matrix, before);
    }
};

TEST_F(WindowsLoadTest, FileThatAnotherProgramIsWritingLoads) {
    const std::string name = folder.file("liga.Par");
    writeBytes(name, patternBytes(kMatrixSize, 7));
    const OtherProgramsHandle writer(name, GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.valid());
    EXPECT_TRUE(LoadMatrix(name, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 7));
}

TEST_F(WindowsLoadTest, ReadOnlyHiddenFileLoads) {
    const std::string name = folder.file("geschützt.Par");
    writeBytes(name, patternBytes(kMatrixSize, 9));
    setAttribute(name, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(LoadMatrix(name, matrix).ok);
    EXPECT_EQ(bytesOf(matrix), patternBytes(kMatrixSize, 9));
}

TEST_F(WindowsLoadTest, DevicesPipesAndUnusableNamesAreRefused) {
    const std::string file = folder.file("datei.Par");
    writeBytes(file, patternBytes(kMatrixSize, 1));
    for (const std::string& name :
         {folder.file("fehlt.Par"), folder.path().string(), std::string("NUL"), std::string("CON"),
          std::string("COM1"), folder.file("nul.Par"), std::string("\\\\.\\NUL"),
          file + "\\liga.Par", folder.file(std::string(300, 'n')),
          file + std::string(1, '\0') + "x", folder.file("datei.Par."), folder.file("datei.Par "),
          folder.path().string() + "\\\xFF\xFE.Par", std::string()})
        expectRefused(name);
}

// A pipe is refused at once instead of waiting for data that may never come.
TEST_F(WindowsLoadTest, NamedPipeIsRefusedWithoutWaiting) {
    const auto [name, pipe] = waitingPipe();
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    expectRefused(name);
    CloseHandle(pipe);
}

TEST_F(WindowsLoadTest, FileThatAnotherProgramHoldsForItselfIsRefused) {
    const std::string held = folder.file("gesperrt.Par");
    writeBytes(held, patternBytes(kMatrixSize, 2));
    const OtherProgramsHandle exclusive(held, GENERIC_READ, 0);
    ASSERT_TRUE(exclusive.valid());
    expectRefused(held);
}

class WindowsSaveTest : public ::testing::Test {
protected:
    TempFolder folder;
    const TPaarungMatrix matrix = matrixOf(patternBytes(kMatrixSize, 200));
    const std::vector<std::uint8_t> oldContent = patternBytes(742, 5);

    void expectFailure(const std::string& target, const std::string& reason) {
        const Outcome outcome = WriteMatrixFile(target, matrix);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message,
                  "Die Datei " + target + " konnte nicht gespeichert werden: " + reason + ".");
    }
};

TEST_F(WindowsSaveTest, KeepsTheAttributesOfTheReplacedFile) {
    const std::string name = folder.file("versteckt.par");
    writeBytes(name, oldContent);
    setAttribute(name, FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(SaveMatrix(name, matrix).ok);
    EXPECT_EQ(readBytes(name), bytesOf(matrix));
    EXPECT_TRUE(attributesOf(name) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"versteckt.par"});
}

TEST_F(WindowsSaveTest, ReadOnlyFileStaysUntouched) {
    const std::string name = folder.file("alt.par");
    writeBytes(name, oldContent);
    setAttribute(name, FILE_ATTRIBUTE_READONLY);
    expectFailure(name, "Dateizugriff verweigert");
    EXPECT_EQ(readBytes(name), oldContent);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"alt.par"});
}

// A program that reads the file without letting others delete or rename it blocks the
// replacement; the old file stays as it was and no temporary file is left.
TEST_F(WindowsSaveTest, FileThatAnotherProgramHoldsOpenStaysUntouched) {
    const std::string name = folder.file("alt.par");
    writeBytes(name, oldContent);
    {
        const OtherProgramsHandle reader(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(reader.valid());
        expectFailure(name, "Dateizugriff verweigert");
    }
    EXPECT_EQ(readBytes(name), oldContent);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"alt.par"});
}

struct WindowsFailedSaveCase {
    const char* name;
    std::string target; // relative to the test folder, unless it starts with "\\"
    std::string reason;
};

void PrintTo(const WindowsFailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowsFailedSaveTest : public WindowsSaveTest,
                              public ::testing::WithParamInterface<WindowsFailedSaveCase> {};

// Every case saves into the same folder, which must stay exactly as it was.
TEST_P(WindowsFailedSaveTest, NamesTheCauseAndLeavesTheFolderAsItWas) {
    writeBytes(folder.file("alt.par"), oldContent);
    ASSERT_TRUE(std::filesystem::create_directory(folder.path() / "ordner.par"));
    const std::string& given = GetParam().target;
    // Joined as text: a name that is no UTF-8 has no std::filesystem::path.
    const std::string target =
        given.starts_with("\\\\") ? given : folder.path().string() + "\\" + given;
    expectFailure(target, GetParam().reason);
    EXPECT_EQ(readBytes(folder.file("alt.par")), oldContent);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"alt.par", "ordner.par"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Causes, WindowsFailedSaveTest, ::testing::Values(
    WindowsFailedSaveCase{"MissingFolder", "fehlt\\liga.par", "Datei nicht gefunden"},
    WindowsFailedSaveCase{"FolderIsAFile", "alt.par\\liga.par", "Datei nicht gefunden"},
    WindowsFailedSaveCase{"TargetIsAFolder", "ordner.par", "Dateizugriff verweigert"},
    WindowsFailedSaveCase{"DeviceCon", "CON", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"DeviceNulWithExtension", "nul.par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"DeviceCom1", "COM1.par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"DeviceAsFolder", "aux\\liga.par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"DevicePath", "\\\\.\\NUL", "Dateizugriff verweigert"},
    // Windows would drop the dot or the blank and replace alt.par.
    WindowsFailedSaveCase{"TrailingDot", "alt.par.", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"TrailingBlank", "alt.par ", "Ungültiger Dateiname"},
    // A colon would name a hidden stream of alt.par.
    WindowsFailedSaveCase{"Colon", "alt.par:versteckt", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"Wildcard", "liga*.par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"NameTooLong", std::string(252, 'n') + ".par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"NotUtf8", "liga\xFF.par", "Ungültiger Dateiname"},
    WindowsFailedSaveCase{"NulCharacterInTheName", std::string("alt.par\0.par", 12), "Ungültiger Dateiname"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Beyond 259 characters only the "\\?\" form reaches a file.
TEST_F(WindowsSaveTest, LongPathsSaveAndLoad) {
    std::string deep = folder.path().string();
    while (deep.size() < 400) {
        deep += "\\Ordner mit einem langen Namen für die Saison";
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + wide(deep)).c_str(), nullptr));
    }
    const std::string name = deep + "\\Liga Süd";
    const Outcome saved = SaveMatrix(name, matrix);
    EXPECT_TRUE(saved.ok) << saved.message;
    TPaarungMatrix loaded{};
    EXPECT_TRUE(LoadMatrix(name + ".par", loaded).ok);
    EXPECT_EQ(loaded, matrix);
    EXPECT_NE(GetFileAttributesW((L"\\\\?\\" + wide(name + ".par")).c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// Names leave as UTF-16, also with letters that no ANSI code page holds together.
TEST_F(WindowsSaveTest, NamesWithUmlautsAndOtherScriptsKeepEveryLetter) {
    ASSERT_TRUE(std::filesystem::create_directory(utf8Path(folder.file("Läufe 2024"))));
    const std::string name = folder.file("Läufe 2024\\Straße Süd Łódź Ωμέγα.par");
    ASSERT_TRUE(SaveMatrix(name, matrix).ok);
    const auto entries = std::filesystem::directory_iterator(utf8Path(folder.file("Läufe 2024")));
    ASSERT_NE(entries, std::filesystem::directory_iterator());
    EXPECT_EQ(entries->path().filename().wstring(), L"Straße Süd Łódź Ωμέγα.par");
    TPaarungMatrix loaded{};
    EXPECT_TRUE(LoadMatrix(name, loaded).ok);
    EXPECT_EQ(loaded, matrix);
}

// A real full disk: a tiny disk of its own with the old file and a filling that takes the rest.
TEST(WindowsFullDiskTest, SaysSoKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const testsupport::TinyDisk disk;
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    const TPaarungMatrix matrix = matrixOf(patternBytes(kMatrixSize, 200));
    const std::vector<std::uint8_t> oldContent = patternBytes(742, 5);
    const std::string old = disk.folder() + "\\alt.par";
    writeBytes(old, oldContent);
    disk.fill();

    for (const std::string& name : {old, disk.folder() + "\\neu.par"}) {
        const Outcome outcome = WriteMatrixFile(name, matrix);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, "Die Datei " + name +
                                       " konnte nicht gespeichert werden: Zu wenig Speicherplatz.");
    }
    EXPECT_EQ(readBytes(old), oldContent);
    std::vector<std::wstring> entries;
    for (const auto& entry : std::filesystem::directory_iterator(utf8Path(disk.folder())))
        entries.push_back(entry.path().filename().wstring());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"alt.par", L"füllung"}));
}

} // namespace
} // namespace paarung
