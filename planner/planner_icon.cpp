/*
 * Builds the icon as a list of coloured outlines: the bat's shapes first, then a white calendar
 * sheet with a blue band and six day boxes, then the sheet's border. PlannerIcon turns that same
 * list into a QIcon, so a change to the shapes changes both.
 */
#include "planner/planner_icon.h"

namespace {

QPainterPath rectangle(qreal x, qreal y, qreal width, qreal height) {
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

} // namespace

QList<IconShape> plannerIconShapes() {
    const QColor paper(255, 255, 255);
    const QColor ink(48, 48, 48);
    const QColor blue(32, 96, 192);
    const QColor red(200, 0, 0);

    QList<IconShape> shapes = batIconShapes();
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(15.5, 15.5, 15, 15), 1.5, 1.5);
    shapes.append({sheet, paper, QColor(), 0, Qt::FlatCap});
    shapes.append({rectangle(15.5, 15.5, 15, 4.5), blue, QColor(), 0, Qt::FlatCap});
    // Six days of play, one of them marked.
    QPainterPath days;
    // The box at 26.5, 26.0 is left out here and appended on its own in red.
    for (const qreal y : {22.0, 26.0})
        for (const qreal x : {17.5, 22.0, 26.5})
            if (!(x == 26.5 && y == 26.0))
                days.addRect(x, y, 2.6, 2.4);
    shapes.append({days, ink, QColor(), 0, Qt::FlatCap});
    shapes.append({rectangle(26.5, 26.0, 2.6, 2.4), red, QColor(), 0, Qt::FlatCap});
    shapes.append({sheet, QColor(), ink, 1.0, Qt::FlatCap});
    return shapes;
}

QIcon PlannerIcon() {
    return iconOfShapes(plannerIconShapes());
}
