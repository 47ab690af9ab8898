/*
 * Builds the editor's command line and a launcher that starts the editor detached, so that it
 * outlives the planner.
 */
#include "planner/editor_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

QStringList editorArguments(const QString& pairingFile, int page) {
    QStringList arguments;
    // Page 3 gives "--seite" and "3" as two entries. Each entry reaches the editor as one
    // argument, so a path with spaces stays whole.
    if (page > 0)
        arguments << QStringLiteral("--seite") << QString::number(page);
    if (!pairingFile.isEmpty())
        arguments << pairingFile;
    return arguments;
}

EditorLauncher editorBesideThisProgram() {
    return [](const QString& pairingFile, int page) -> QString {
        QString program =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("paarungseditor"));
#ifdef Q_OS_WIN
        program += QStringLiteral(".exe");
#endif
        // Tested first, so that a missing editor gets its own message, apart from a failed start.
        if (!QFileInfo(program).isExecutable())
            return QStringLiteral("Der Paarungseditor wurde nicht gefunden (%1).")
                .arg(QDir::toNativeSeparators(program));
        if (!QProcess::startDetached(program, editorArguments(pairingFile, page),
                                     QFileInfo(program).absolutePath()))
            return QStringLiteral("Der Paarungseditor konnte nicht gestartet werden (%1).")
                .arg(QDir::toNativeSeparators(program));
        return {};
    };
}
