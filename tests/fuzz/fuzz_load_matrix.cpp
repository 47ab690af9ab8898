// Fuzz target for the pairing file. Any bytes of any length, written to a file and loaded:
// - 742 bytes or more load without a message into exactly their first 742 bytes; saving
//   back over the same file leaves exactly those bytes, and nothing else in the folder;
// - fewer bytes fail with the message naming the file and its length, and the matrix
//   keeps what it held.
// A loaded matrix also goes on the editor's road: shown in fields and read back it is the
// same matrix, and when every table is a valid round robin the check passes.

#include "fuzz_require.h"

#include "check/pairing_check.h"
#include "check/round_robin.h"
#include "pairing/field_texts.h"
#include "pairing/pairing_file.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace paarung;

namespace {

// Saving flushes the file to disk; in a memory file system that costs nothing, so the
// fuzzer keeps its pace.
void preferMemoryFileSystem() {
    if (::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 0);
}

const testsupport::TempFolder& scratchFolder() {
    static const testsupport::TempFolder folder;
    return folder;
}

TPaarungMatrix patternMatrix() {
    TPaarungMatrix matrix{};
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        matrix[i] = std::uint8_t(i * 7 + 3);
    return matrix;
}

bool everyTableIsARoundRobin(const TPaarungMatrix& matrix) {
    return std::all_of(kTeamClasses.begin(), kTeamClasses.end(), [&](const TeamClass& tc) {
        return AnalyseRoundRobin(matrix, tc.k).valid();
    });
}

void loadedMatrixTakesTheEditorsRoad(const TPaarungMatrix& matrix) {
    TPaarungMatrix converted{};
    const Outcome outcome = ConvertFieldTexts(MatrixFieldTexts(matrix), converted);
    FUZZ_REQUIRE(outcome.ok && outcome.message.empty());
    FUZZ_REQUIRE(converted == matrix);
    if (everyTableIsARoundRobin(matrix))
        FUZZ_REQUIRE(CheckFieldTexts(MatrixFieldTexts(matrix)).passed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preferMemoryFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testsupport::TempFolder& folder = scratchFolder();
    const std::string name = folder.file("eingabe.Par");
    const std::vector<std::uint8_t> bytes(data, data + size);
    testsupport::writeBytes(name, bytes);

    const TPaarungMatrix before = patternMatrix();
    TPaarungMatrix matrix = before;
    const Outcome loaded = LoadMatrix(name, matrix);

    if (size < kMatrixSize) {
        FUZZ_REQUIRE(!loaded.ok);
        FUZZ_REQUIRE(loaded.message == "Die Datei " + name +
                                           " ist zu kurz: " + std::to_string(size) +
                                           " statt 742 Bytes. Sie wurde nicht geladen.");
        FUZZ_REQUIRE(matrix == before);
    } else {
        const std::vector<std::uint8_t> record(data, data + kMatrixSize);
        FUZZ_REQUIRE(loaded.ok && loaded.message.empty());
        FUZZ_REQUIRE(std::equal(matrix.begin(), matrix.end(), record.begin()));

        const Outcome saved = WriteMatrixFile(name, matrix);
        FUZZ_REQUIRE(saved.ok && saved.message == kSavedMessage);
        FUZZ_REQUIRE(testsupport::readBytes(name) == record);
        FUZZ_REQUIRE(folder.entries() == std::vector<std::string>{"eingabe.Par"});

        TPaarungMatrix reloaded{};
        FUZZ_REQUIRE(LoadMatrix(name, reloaded).ok && reloaded == matrix);
        loadedMatrixTakesTheEditorsRoad(matrix);
    }
    FUZZ_REQUIRE(::unlink(name.c_str()) == 0);
    return 0;
}
