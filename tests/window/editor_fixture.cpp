/*
 * Gives a test its own program folder and a form started on it, with helpers for files, matrix
 * bytes and field texts. RunningEditor fixes the order of the start: the global Matrix is cleared,
 * the default file is written, and only then is the form built on that folder.
 */
#include "editor_fixture.h"

#include "window/field_edit.h"
#include "window/field_grid.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <stdexcept>

ProgramFolder::ProgramFolder(const QByteArray* defaultFile) {
    if (!defaultFile)
        return;
    // QFile creates no folders, so this one must exist before the write.
    QDir(m_dir.path()).mkpath(QStringLiteral("Files"));
    writeFile(defaultFileName(), *defaultFile);
}

namespace {
// Runs before the form's start-up loads the default file.
const QByteArray& withFreshMatrix(const QByteArray& defaultFile) {
    paarung::Matrix.fill(0);
    return defaultFile;
}
} // namespace

// Members are built in the order of their declaration, so `folder` and `ui` must stay ahead of
// `form`, which uses both.
RunningEditor::RunningEditor(const QByteArray& defaultFile)
    : folder(&withFreshMatrix(defaultFile)), form(ui, folder.path()) {}

QByteArray bytesOf(const paarung::TPaarungMatrix& matrix) {
    return QByteArray(reinterpret_cast<const char*>(matrix.data()), qsizetype(matrix.size()));
}

QByteArray patternFile(int seed, int step) {
    // With seed 3 and step 2, byte 200 holds 403 & 0xFF = 147.
    QByteArray bytes(742, '\0');
    for (int i = 0; i < 742; ++i)
        bytes[i] = char((i * step + seed) & 0xFF);
    return bytes;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray readFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

FieldEdit* field(int k, int d, int p, int s) {
    return FieldEdits(k, d, p, s);
}

QStringList dayTexts(int k, int d) {
    QStringList texts;
    for (int p = 1; p <= paarung::teamClass(k).pairings; ++p)
        for (int s = 1; s <= 2; ++s)
            texts.append(field(k, d, p, s)->text());
    return texts;
}
