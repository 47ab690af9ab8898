#include "gui_common/bat_icon.h"

#include <QByteArrayList>
#include <QPainter>

// The picture, back to front. Colours come from the classic 16-colour palette.
QList<IconShape> batIconShapes() {
    const QColor olive(128, 128, 0);
    const QColor darkOlive(64, 64, 0);
    const QColor red(255, 0, 0);
    const QColor darkRed(128, 0, 0);

    // Handle: a short thick bar from the blade down to the lower left, dark edge around olive.
    QPainterPath handle(QPointF(13.5, 18.5));
    handle.lineTo(4.5, 27.5);

    QPainterPath blade;
    blade.addEllipse(QPointF(19.5, 12.5), 11.5, 11.5);

    // A bold capital P centred on the blade: stem and bowl, with the bowl's counter cut out.
    // Drawn as an outline rather than with a font, so that it looks the same everywhere.
    QPainterPath letter(QPointF(15.5, 7));
    letter.lineTo(20.5, 7);
    letter.cubicTo(22.8, 7, 24, 8.4, 24, 10.25);
    letter.cubicTo(24, 12.1, 22.8, 13.5, 20.5, 13.5);
    letter.lineTo(18.5, 13.5);
    letter.lineTo(18.5, 18);
    letter.lineTo(15.5, 18);
    letter.closeSubpath();
    letter.moveTo(18.5, 9);
    letter.lineTo(20.3, 9);
    letter.cubicTo(21.2, 9, 21.8, 9.5, 21.8, 10.25);
    letter.cubicTo(21.8, 11, 21.2, 11.5, 20.3, 11.5);
    letter.lineTo(18.5, 11.5);
    letter.closeSubpath();

    return {
        {handle, QColor(), darkOlive, 7, Qt::RoundCap},
        {handle, QColor(), olive, 5, Qt::RoundCap},
        {blade, red, darkRed, 1.2, Qt::FlatCap},
        {letter, Qt::black, QColor(), 0, Qt::FlatCap},
    };
}

namespace {

QByteArray svgNumber(qreal value) {
    return QByteArray::number(value, 'g', 6);
}

QByteArray svgPoint(const QPointF& point) {
    return svgNumber(point.x()) + ' ' + svgNumber(point.y());
}

// SVG path data with absolute commands. A subpath that ends where it began is closed with Z,
// so that its outline joins there as QPainter joins it.
QByteArray svgPathData(const QPainterPath& path) {
    QByteArrayList commands;
    QPointF start;
    QPointF current;
    auto closeIfBackAtStart = [&] {
        if (!commands.isEmpty() && current == start)
            commands += "Z";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            closeIfBackAtStart();
            start = element;
            commands += "M " + svgPoint(element);
            break;
        case QPainterPath::LineToElement:
            commands += "L " + svgPoint(element);
            break;
        case QPainterPath::CurveToElement:
            // A cubic curve is its first control point followed by two data elements.
            commands += "C " + svgPoint(element) + ' ' + svgPoint(path.elementAt(i + 1)) + ' ' +
                        svgPoint(path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
        current = path.elementAt(i);
    }
    closeIfBackAtStart();
    return commands.join(' ');
}

QByteArray svgLineEnds(Qt::PenCapStyle ends) {
    switch (ends) {
    case Qt::RoundCap:
        return "round";
    case Qt::SquareCap:
        return "square";
    default:
        return "butt";
    }
}

} // namespace

QImage paintIconShapes(const QList<IconShape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    for (const IconShape& shape : shapes) {
        if (shape.line.isValid())
            painter.setPen(
                QPen(shape.line, shape.lineWidth, Qt::SolidLine, shape.lineEnds, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        QPainterPath path = shape.path;
        path.setFillRule(Qt::OddEvenFill);
        painter.drawPath(path);
    }
    return image;
}

QImage paintBatIcon(int size) {
    return paintIconShapes(batIconShapes(), size);
}

QIcon iconOfShapes(const QList<IconShape>& shapes) {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(paintIconShapes(shapes, size)));
    return icon;
}

QIcon BatIcon() {
    return iconOfShapes(batIconShapes());
}

QByteArray batIconSvg() {
    return iconShapesSvg(batIconShapes());
}

QByteArray iconShapesSvg(const QList<IconShape>& shapes) {
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                     "viewBox=\"0 0 32 32\">\n";
    for (const IconShape& shape : shapes) {
        svg += "  <path d=\"" + svgPathData(shape.path) + '"';
        if (shape.fill.isValid())
            svg += " fill=\"" + shape.fill.name().toLatin1() + "\" fill-rule=\"evenodd\"";
        else
            svg += " fill=\"none\"";
        if (shape.line.isValid())
            svg += " stroke=\"" + shape.line.name().toLatin1() + "\" stroke-width=\"" +
                   svgNumber(shape.lineWidth) + "\" stroke-linecap=\"" +
                   svgLineEnds(shape.lineEnds) + "\" stroke-linejoin=\"round\"";
        svg += "/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
