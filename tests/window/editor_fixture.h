#pragma once

// A program folder of its own for each test, optionally with a default pairing file, and
// small helpers to reach the editor's controls by name.

#include "pairing/matrix.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class FieldEdit;
class QWidget;

class ProgramFolder {
public:
    // Without `defaultFile` there is no Files/Original.Par.
    explicit ProgramFolder(const QByteArray* defaultFile = nullptr);
    QString path() const { return m_dir.path(); }
    QString defaultFileName() const { return m_dir.filePath(QStringLiteral("Files/Original.Par")); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

QByteArray bytesOf(const paarung::TPaarungMatrix& matrix);
// 742 bytes, byte i holding (i * step + seed) modulo 256.
QByteArray patternFile(int seed, int step = 1);
QByteArray readFile(const QString& name);
void writeFile(const QString& name, const QByteArray& bytes);

FieldEdit* field(int k, int d, int p, int s);
// The texts of one day row of class k: slot 1 and slot 2 of every pairing.
QStringList dayTexts(int k, int d);
