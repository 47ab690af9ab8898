#pragma once

// The editor's icon: a red table-tennis bat, blade at the upper right with a black capital P,
// olive handle towards the lower left, on a transparent background.
//
// One drawing, three uses: the window's icon, and the 32 × 32 PNG and the scalable SVG that
// are installed for the desktop's menu. All three are drawn from the same list of shapes
// (bat_icon.cpp), so they cannot drift apart.

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainterPath>

// One shape of a drawing in a 32 × 32 box. Lines join round everywhere.
struct IconShape {
    QPainterPath path;
    QColor fill; // no fill when invalid; filled even-odd, so inner outlines cut holes
    QColor line; // no outline when invalid
    qreal lineWidth = 0;
    Qt::PenCapStyle lineEnds = Qt::FlatCap;
};

// The bat, back to front; the planner's icon draws its variant on top of it.
QList<IconShape> batIconShapes();
// Any such drawing at size × size pixels, and as an SVG document of 32 × 32 user units.
QImage paintIconShapes(const QList<IconShape>& shapes, int size);
QByteArray iconShapesSvg(const QList<IconShape>& shapes);
// A window icon of the drawing at the usual sizes.
QIcon iconOfShapes(const QList<IconShape>& shapes);

// The picture at size × size pixels; it is drawn for 32 × 32 and scales.
QImage paintBatIcon(int size);

QIcon BatIcon();

// The picture as an SVG document of 32 × 32 user units: the same shapes, colours, line
// widths and line ends as paintBatIcon, written as paths.
QByteArray batIconSvg();
