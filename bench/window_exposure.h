#pragma once

// Waits until `window` is on the (offscreen) screen: the end of every start-up figure.

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

inline void waitUntilExposed(QWidget& window) {
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
}
