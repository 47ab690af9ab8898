#include "planner/editor_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

EditorLauncher editorBesideThisProgram() {
    return [](const QString& pairingFile) -> QString {
        QString program =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("paarungseditor"));
#ifdef Q_OS_WIN
        program += QStringLiteral(".exe");
#endif
        if (!QFileInfo(program).isExecutable())
            return QStringLiteral("Der Paarungseditor wurde nicht gefunden (%1).")
                .arg(QDir::toNativeSeparators(program));
        const QStringList arguments =
            pairingFile.isEmpty() ? QStringList() : QStringList{pairingFile};
        if (!QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath()))
            return QStringLiteral("Der Paarungseditor konnte nicht gestartet werden (%1).")
                .arg(QDir::toNativeSeparators(program));
        return {};
    };
}
