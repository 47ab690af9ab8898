#pragma once

// A program folder of its own for each test, optionally with a default pairing file, and
// small helpers to reach the editor's controls by name.

#include "pairing/matrix.h"
#include "scripted_interaction.h"
#include "window/paarung_form.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class FieldEdit;
class QWidget;

class ProgramFolder {
public:
    // Without `defaultFile` there is no Files/Original.Par.
    explicit ProgramFolder(const QByteArray* defaultFile = nullptr);
    QString path() const { return m_dir.path(); }
    // As the editor shows it: with the system's separators.
    QString defaultFileName() const {
        return QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("Files/Original.Par")));
    }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// An editor started on a program folder of its own whose default file holds
// `defaultFile`, with scripted boxes and dialogs. `Matrix` starts all zero, as in a new run.
struct RunningEditor {
    explicit RunningEditor(const QByteArray& defaultFile);
    ProgramFolder folder;
    ScriptedInteraction ui;
    TPaarungForm form;
};

QByteArray bytesOf(const paarung::TPaarungMatrix& matrix);
// 742 bytes, byte i holding (i * step + seed) modulo 256.
QByteArray patternFile(int seed, int step = 1);
QByteArray readFile(const QString& name);
void writeFile(const QString& name, const QByteArray& bytes);

FieldEdit* field(int k, int d, int p, int s);
// The texts of one day row of class k: slot 1 and slot 2 of every pairing.
QStringList dayTexts(int k, int d);
