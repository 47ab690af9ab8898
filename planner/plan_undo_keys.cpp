#include "planner/plan_undo_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The text field that takes the keys of `widget`: itself, or the one inside a spin box, a
// date field or an editable combo box.
QLineEdit* textFieldOf(QWidget* widget) {
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field;
    if (qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
        qobject_cast<QComboBox*>(widget) != nullptr)
        return widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

} // namespace

PlanUndoKeys::PlanUndoKeys(QWidget& window) : QObject(&window), m_window(window) {
    qApp->installEventFilter(this);
}

bool PlanUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &m_window)
        return false;
    const QLineEdit* field = textFieldOf(widget);
    if (field == nullptr)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
    if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
        // Not accepted: the key goes on to the window's undo and redo.
        event->ignore();
        return true;
    }
    return false;
}
