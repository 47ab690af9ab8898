#include "pairing/pairing_file.h"

#include "pairing/io_error_text.h"
#include "pairing/platform/file_access.h"

namespace paarung {

Outcome LoadMatrix(const std::string& fileName, TPaarungMatrix& matrix) {
    TPaarungMatrix record{};
    const platform::ReadOutcome read = platform::ReadFileHead(fileName, record);
    if (read.error != 0)
        return {false, "Die Datei " + fileName + " konnte nicht geöffnet werden"};
    if (read.bytesRead < kMatrixSize)
        return {false, "Die Datei " + fileName + " ist zu kurz: " + std::to_string(read.bytesRead) +
                           " statt " + std::to_string(kMatrixSize) +
                           " Bytes. Sie wurde nicht geladen."};
    matrix = record;
    return {true, {}};
}

std::string WithParExtension(const std::string& fileName) {
    if (fileName.ends_with(".par"))
        return fileName;
    return fileName + ".par";
}

Outcome SaveMatrix(const std::string& fileName, const TPaarungMatrix& matrix) {
    return WriteMatrixFile(WithParExtension(fileName), matrix);
}

Outcome WriteMatrixFile(const std::string& path, const TPaarungMatrix& matrix) {
    return WriteFileBytes(path, matrix);
}

Outcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (const int error = platform::ReplaceFileContents(path, bytes))
        return {false, "Die Datei " + path +
                           " konnte nicht gespeichert werden: " + IoErrorText(error) + "."};
    return {true, kSavedMessage};
}

} // namespace paarung
