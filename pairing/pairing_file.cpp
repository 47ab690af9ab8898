/*
 * Moves a matrix between memory and its file and words the outcome in German. Both loaders share
 * one routine and differ only in the message for a file that cannot be opened; all saving ends in
 * WriteFileBytes. The platform layer does the file work and hands back error codes.
 */
#include "pairing/pairing_file.h"

#include "pairing/io_error_text.h"
#include "pairing/platform/file_access.h"
#include "pairing/utf8_path.h"

#include <filesystem>

namespace paarung {

namespace {

Outcome loadMatrix(const std::string& fileName, TPaarungMatrix& matrix, bool namingCause) {
    // Read into a separate record, since a read can fail after filling part of the buffer.
    TPaarungMatrix record{};
    const platform::ReadOutcome read = platform::ReadFileHead(fileName, record);
    if (read.error != 0)
        return {false, namingCause ? CannotOpenText(fileName, read.error)
                                   : "Die Datei " + fileName + " konnte nicht geöffnet werden"};
    // A short file is no read error, so only the byte count reveals it.
    if (read.bytesRead < kMatrixSize)
        return {false, "Die Datei " + fileName + " ist zu kurz: " + std::to_string(read.bytesRead) +
                           " statt " + std::to_string(kMatrixSize) +
                           " Bytes. Sie wurde nicht geladen."};
    matrix = record;
    return {true, {}};
}

} // namespace

Outcome LoadMatrix(const std::string& fileName, TPaarungMatrix& matrix) {
    return loadMatrix(fileName, matrix, false);
}

Outcome LoadMatrixNamingCause(const std::string& fileName, TPaarungMatrix& matrix) {
    return loadMatrix(fileName, matrix, true);
}

std::string CannotOpenText(const std::string& path, int error) {
    std::error_code unknown;
    // Access denied covers folders as well as refused files, so the file system is asked which it
    // is. If that query fails it answers false, and the text for the code is used.
    const bool folder =
        error == kErrorAccessDenied && std::filesystem::is_directory(Utf8Path(path), unknown);
    return "Die Datei " + path + " konnte nicht geöffnet werden: " +
           (folder ? std::string("Das ist ein Ordner") : IoErrorText(error)) + ".";
}

std::string WithParExtension(const std::string& fileName) {
    // A name that already ends in ".par" is left alone, so applying the rule twice adds nothing.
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
