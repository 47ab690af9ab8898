/*
 * Paints the bat with QPainter on a transparent image and collects it in five sizes as one icon.
 * Each size is painted anew from the same coordinates, not scaled from a finished picture.
 */
#include "window/bat_icon.h"

#include <QPainter>
#include <QPainterPath>

QImage paintBatIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a 32 × 32 picture; at size 64 each unit covers 2 pixels.
    painter.scale(size / 32.0, size / 32.0);

    const QColor olive(128, 128, 0);
    const QColor darkOlive(64, 64, 0);
    const QColor red(255, 0, 0);
    const QColor darkRed(128, 0, 0);

    // Handle: a short thick bar from the blade down to the lower left.
    painter.setPen(QPen(darkOlive, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(13.5, 18.5), QPointF(4.5, 27.5));
    // The same line, narrower: 5 over 7 leaves a dark edge 1 unit wide on each side.
    painter.setPen(QPen(olive, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(13.5, 18.5), QPointF(4.5, 27.5));

    // Blade.
    painter.setPen(QPen(darkRed, 1.2));
    painter.setBrush(red);
    painter.drawEllipse(QPointF(19.5, 12.5), 11.5, 11.5);

    // The capital P, black, centred on the blade.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The rectangle's centre, 8 + 11.5 and 1 + 11.5, is the blade's centre (19.5, 12.5).
    painter.drawText(QRectF(8, 1, 23, 23), Qt::AlignCenter, QStringLiteral("P"));
    return image;
}

QIcon BatIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(paintBatIcon(size)));
    return icon;
}
