#pragma once

// Edits a date in a table cell with a German date field and a calendar to pick from.

#include <QStyledItemDelegate>

class DateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// A German date field with a calendar to pick from: "So., 22.08.2027".
class QDateEdit;
QDateEdit* createDateEdit(QWidget* parent);
