#pragma once

// Where the editor's fixed window opens.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top left corner for a window of `size` on a screen whose free area is `available`:
// centred, but never above or left of that area, so that the title bar stays on the screen
// even where the window does not fit (a 1280x1024 screen at a scale factor of 2 offers only
// 640x512). The window system's frame is not known before the window shows.
QPoint FixedWindowPosition(const QSize& size, const QRect& available);
