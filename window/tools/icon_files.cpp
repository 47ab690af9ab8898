// Writes the editor's icon for installation, from the same drawing as the window's icon:
//   paarung_icon_files OUT.svg OUT.png
// The PNG is 32 × 32 pixels with a transparent background.

#include "window/bat_icon.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: paarung_icon_files AUSGABE.svg AUSGABE.png\n");
        return 2;
    }
    QFile svg(QString::fromLocal8Bit(argv[1]));
    const QByteArray document = batIconSvg();
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(document) != document.size() || !svg.flush()) {
        std::fprintf(stderr, "paarung_icon_files: %s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    if (!paintBatIcon(32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "paarung_icon_files: %s kann nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    return 0;
}
