// Fuzz target for the CSV import of `paarung import`. For any text the import either fails
// with a message and no matrix (all bytes zero), or succeeds without a message and
// round-trips: the export of the imported matrix imports to the same matrix, and exporting
// that again gives the same text.

#include "fuzz_require.h"

#include "cli/matrix_csv.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace paarung;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvImport imported = ImportMatrixCsv(text);
    if (!imported.outcome.ok) {
        FUZZ_REQUIRE(!imported.outcome.message.empty());
        FUZZ_REQUIRE(imported.matrix == TPaarungMatrix{});
        return 0;
    }
    FUZZ_REQUIRE(imported.outcome.message.empty());

    const std::string exported = ExportMatrixCsv(imported.matrix);
    const CsvImport again = ImportMatrixCsv(exported);
    FUZZ_REQUIRE(again.outcome.ok && again.outcome.message.empty());
    FUZZ_REQUIRE(again.matrix == imported.matrix);
    FUZZ_REQUIRE(ExportMatrixCsv(again.matrix) == exported);
    return 0;
}
