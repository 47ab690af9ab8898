#include "planner/date_delegate.h"

#include <QDateEdit>

QDateEdit* createDateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit->setDisplayFormat(QStringLiteral("ddd, dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setDateRange(QDate(2000, 1, 1), QDate(2199, 12, 31));
    return edit;
}

QWidget* DateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    QDateEdit* edit = createDateEdit(parent);
    edit->setObjectName(QStringLiteral("dateEditor"));
    edit->setFrame(false);
    return edit;
}
