/*
 * Writes the SVG first, then the PNG, and returns 2 for a wrong argument count, 1 for a failed
 * write and 0 for success. A failed PNG leaves the new SVG in place.
 */
#include "gui_common/icon_files.h"

#include <QFile>
#include <QString>

#include <cstdio>

int WriteIconFiles(const QList<IconShape>& shapes, const char* program, int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: %s AUSGABE.svg AUSGABE.png\n", program);
        return 2;
    }
    QFile svg(QString::fromLocal8Bit(argv[1]));
    const QByteArray document = iconShapesSvg(shapes);
    // Flushing belongs to the test because buffered bytes may fail only on their way to the
    // system.
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(document) != document.size() || !svg.flush()) {
        std::fprintf(stderr, "%s: %s kann nicht geschrieben werden\n", program, argv[1]);
        return 1;
    }
    if (!paintIconShapes(shapes, 32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: %s kann nicht geschrieben werden\n", program, argv[2]);
        return 1;
    }
    return 0;
}
