#pragma once

// Edits a date in a table cell with a German date field and a calendar to pick from.

#include <QStyledItemDelegate>

class DateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // At least as wide as the whole date with its calendar button, even in a narrow column.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

// A German date field with a calendar to pick from: "22.08.2027". The field holds digits
// alone, so that a date is typed digit by digit from its start; a weekday inside the text
// would take the first keys and refuse digits that change it.
class QDateEdit;
QDateEdit* createDateEdit(QWidget* parent);
// The field with its weekday beside it ("Sonntag"), following every change of the date.
QWidget* withWeekday(QDateEdit* edit);
// Shows the weekday again after the date was set with its signals blocked.
void showWeekday(QDateEdit* edit);
