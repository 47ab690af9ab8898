// Writes the editor's icon as a Windows .ico file, from the same drawing as the window's icon:
//   paarung_ico_file OUT.ico
// Four sizes, as Explorer, the Start menu and the installer ask for them, each an
// uncompressed 32-bit bitmap with its transparency mask (what every tool reads, NSIS too).

#include "gui_common/bat_icon.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <cstdio>

namespace {

void append16(QByteArray& bytes, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 2);
}

void append32(QByteArray& bytes, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 4);
}

// The bitmap of one size: header, pixels bottom up in BGRA, then the mask of the transparent
// pixels, each row padded to 32 bits.
QByteArray bitmapOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskRow = (size + 31) / 32 * 4;
    QByteArray bytes;
    append32(bytes, 40);
    append32(bytes, quint32(size));
    append32(bytes, quint32(2 * size)); // pixels and mask
    append16(bytes, 1);
    append16(bytes, 32);
    append32(bytes, 0);
    append32(bytes, quint32(size * size * 4 + size * maskRow));
    for (int i = 0; i < 4; ++i)
        append32(bytes, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(char(qBlue(pixel))).append(char(qGreen(pixel)));
            bytes.append(char(qRed(pixel))).append(char(qAlpha(pixel)));
        }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        bytes.append(row);
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: paarung_ico_file AUSGABE.ico\n");
        return 2;
    }
    const int sizes[] = {16, 32, 48, 256};
    QByteArray header, images;
    append16(header, 0);
    append16(header, 1); // an icon
    append16(header, quint16(std::size(sizes)));
    quint32 offset = quint32(6 + 16 * std::size(sizes));
    for (const int size : sizes) {
        const QByteArray bitmap = bitmapOf(paintBatIcon(size));
        header.append(char(size % 256)).append(char(size % 256)); // 0 stands for 256
        header.append(char(0)).append(char(0));
        append16(header, 1);
        append16(header, 32);
        append32(header, quint32(bitmap.size()));
        append32(header, offset);
        offset += quint32(bitmap.size());
        images.append(bitmap);
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(header + images) != header.size() + images.size() || !file.flush()) {
        std::fprintf(stderr, "paarung_ico_file: %s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
