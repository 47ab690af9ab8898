#pragma once

// Ctrl+Z and Ctrl+Y undo and redo the plan from every field of a window. A text field claims
// these keys for its own undo even when it has nothing to undo, which would swallow them; it
// keeps them only while it has something of its own to undo or redo.

#include <QObject>

class QWidget;

class PlanUndoKeys : public QObject {
    Q_OBJECT
public:
    // Watches the fields of `window` (those made later, such as cell editors, too).
    explicit PlanUndoKeys(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};
