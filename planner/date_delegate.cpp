/*
 * Builds the German date field, either as the editor of a table cell or with its weekday in a
 * label beside it. The field and its label are tied together by object name: withWeekday names the
 * label and showWeekday finds it again.
 */
#include "planner/date_delegate.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace

QDateEdit* createDateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setLocale(german());
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setDateRange(QDate(2000, 1, 1), QDate(2199, 12, 31));
    return edit;
}

QWidget* withWeekday(QDateEdit* edit) {
    auto* box = new QWidget(edit->parentWidget());
    auto* weekday = new QLabel(box);
    // The field needs its final name before this call: "moveDate" gives "moveDateWeekday", the
    // name that showWeekday looks for.
    weekday->setObjectName(edit->objectName() + QStringLiteral("Weekday"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Moves the field into the box, which makes it the label's sibling; showWeekday searches the
    // field's parent and so must run after this.
    layout->addWidget(edit);
    layout->addWidget(weekday, 1);
    QObject::connect(edit, &QDateEdit::dateChanged, weekday, [edit] { showWeekday(edit); });
    showWeekday(edit);
    return box;
}

void showWeekday(QDateEdit* edit) {
    auto* weekday = edit->parentWidget()->findChild<QLabel*>(
        edit->objectName() + QStringLiteral("Weekday"), Qt::FindDirectChildrenOnly);
    if (weekday != nullptr)
        weekday->setText(german().dayName(edit->date().dayOfWeek(), QLocale::LongFormat));
}

QWidget* DateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    QDateEdit* edit = createDateEdit(parent);
    edit->setObjectName(QStringLiteral("dateEditor"));
    edit->setFrame(false);
    return edit;
}

void DateDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The base class has fitted the editor to the cell; it is only ever widened here, and its
    // height stays the cell's.
    if (editor->width() < editor->sizeHint().width())
        editor->resize(editor->sizeHint().width(), editor->height());
}
