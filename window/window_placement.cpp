/*
 * Centres, then clamps: 578x521 in 640x512 at (0, 0) gives (31, -5), hence (31, 0).
 */
#include "window/window_placement.h"

#include <algorithm>

QPoint FixedWindowPosition(const QSize& size, const QRect& available) {
    const QPoint centred = available.center() - QRect(QPoint(0, 0), size).center();
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}
