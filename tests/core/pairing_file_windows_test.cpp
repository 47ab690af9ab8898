// Loading and saving against what Windows has in place of FIFOs, modes and file-size limits:
// devices and pipes, read-only attributes, other programs holding a file open, reserved and
// long names, and a real full disk.

#include "pairing/pairing_file.h"
#include "pairing/platform/temporary_file_name.h"

#include "support/temp_folder.h"
#include "support/tiny_disk.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Gives `name` (a file or a folder) the last write time `seconds` from now.
void setLastWriteTime(const std::string& name, std::int64_t seconds) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart += std::uint64_t(seconds * 10'000'000); // FILETIME counts 100 ns
    const FILETIME written{time.LowPart, time.HighPart};
    const HANDLE handle = CreateFileW(wide(name).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written));
    CloseHandle(handle);
}

// The names that appeared in `folder` while `action` ran, as its change notifications
// report them: every file created or renamed to.
std::vector<std::string> namesThatAppearedDuring(const std::string& folder,
                                                 const std::function<void()>& action) {
    const HANDLE watched =
        CreateFileW(wide(folder).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    EXPECT_NE(watched, INVALID_HANDLE_VALUE);
    OVERLAPPED pending{};
    pending.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    alignas(DWORD) std::array<std::uint8_t, 16384> changes{};
    const auto watch = [&] {
        ResetEvent(pending.hEvent);
        return ReadDirectoryChangesW(watched, changes.data(), DWORD(changes.size()), FALSE,
                                     FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &pending, nullptr);
    };
    EXPECT_TRUE(watch());
    action();
    std::vector<std::string> names;
    // The notifications come a little later; the first is waited for longer.
    for (DWORD wait = 3000, bytes = 0;
         WaitForSingleObject(pending.hEvent, wait) == WAIT_OBJECT_0 &&
         GetOverlappedResult(watched, &pending, &bytes, FALSE) && bytes > 0;
         wait = 300) {
        for (std::size_t at = 0;;) {
            const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(&changes[at]);
            if (change->Action == FILE_ACTION_ADDED ||
                change->Action == FILE_ACTION_RENAMED_NEW_NAME)
                names.push_back(testsupport::utf8Name(
                    std::wstring(change->FileName, change->FileNameLength / sizeof(wchar_t))));
            if (change->NextEntryOffset == 0)
                break;
            at += change->NextEntryOffset;
        }
        if (!watch())
            break;
    }
    CancelIo(watched);
    CloseHandle(pending.hEvent);
    CloseHandle(watched);
    return names;
}

// Every file that a save makes beside its target is named after the target, so that a later
// save finds it again if this one is killed; only the target stays, with its own attributes.
TEST_F(WindowsSaveTest, TemporaryFilesAreNamedAfterTheTargetAndNewFilesAreNotHidden) {
    writeBytes(folder.file("liga.par"), oldContent);
    for (const std::string target : {"liga.par", "neu.par"}) {
        SCOPED_TRACE(target);
        const std::vector<std::string> appeared =
            namesThatAppearedDuring(folder.path().string(), [&] {
                EXPECT_TRUE(SaveMatrix(folder.file(target), matrix).ok);
            });
        std::size_t temporary = 0;
        for (const std::string& name : appeared) {
            if (name == target)
                continue;
            EXPECT_TRUE(platform::IsTemporaryFileNameOf(name, target, 255)) << name;
            ++temporary;
        }
        EXPECT_GE(temporary, 1u) << "no temporary file seen";
        EXPECT_EQ(readBytes(folder.file(target)), bytesOf(matrix));
        EXPECT_FALSE(attributesOf(folder.file(target)) & FILE_ATTRIBUTE_HIDDEN);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"liga.par", "neu.par"}));
}

// A save killed before its replacement leaves its temporary file. The next successful save
// of the same target removes it, and only it: the name says whose it is, and what another
// program holds open or protects stays.
TEST_F(WindowsSaveTest, RemovesAbandonedTemporaryFilesOfTheSameTargetOnly) {
    struct Planted {
        std::string name;
        std::int64_t age; // seconds since its last write; negative: in the future
        bool removed;
    };
    const std::vector<Planted> planted = {
        {".liga.par.paarung-a1b2c3d4.tmp", 3600, true},
        {".liga.par.paarung-zzzzzzzz.tmp", 3600, true},
        {".liga.par.paarung-a1b2c3d.tmp", 3600, false},   // one letter short
        {".liga.par.paarung-a1b2c3d4e.tmp", 3600, false}, // one letter more
        {".liga.par.paarung-a1b2-3d4.tmp", 3600, false},  // not our letters
        {".liga.par.paarung-a1b2c3d4.tmp~", 3600, false},
        {".liga.par.paarung-n0w0n0w0.tmp", -3600, false}, // a save running now
        {".andere.par.paarung-a1b2c3d4.tmp", 3600, false},
        {"liga.par.paarung-a1b2c3d4.tmp", 3600, false},
        {".paarung-a1b2c3d4.tmp", 3600, false},
        {".liga.par.paarung-h4lt3n00.tmp", 3600, false}, // held open by another program
        {".liga.par.paarung-g3sch0tz.tmp", 3600, false}, // write-protected
    };
    writeBytes(folder.file("liga.par"), oldContent);
    writeBytes(folder.file("andere.par"), oldContent);
    for (const Planted& p : planted) {
        writeBytes(folder.file(p.name), oldContent);
        setLastWriteTime(folder.file(p.name), -p.age);
    }
    setAttribute(folder.file(".liga.par.paarung-g3sch0tz.tmp"), FILE_ATTRIBUTE_READONLY);
    const OtherProgramsHandle holder(folder.file(".liga.par.paarung-h4lt3n00.tmp"), GENERIC_READ,
                                     FILE_SHARE_READ);
    ASSERT_TRUE(holder.valid());
    // A folder of the pattern, however old, is no abandoned file.
    const std::string oldFolder = folder.file(".liga.par.paarung-0rdner00.tmp");
    ASSERT_TRUE(std::filesystem::create_directory(utf8Path(oldFolder)));
    setLastWriteTime(oldFolder, -3600);

    const std::vector<std::string> before = folder.entries();
    ASSERT_TRUE(SaveMatrix(folder.file("liga.par"), matrix).ok);
    std::vector<std::string> expected;
    for (const std::string& entry : before)
        if (std::none_of(planted.begin(), planted.end(),
                         [&](const Planted& p) { return p.removed && p.name == entry; }))
            expected.push_back(entry);
    EXPECT_EQ(folder.entries(), expected);
}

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
