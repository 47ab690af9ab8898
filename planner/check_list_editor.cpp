/*
 * Keeps choices and headings as items of one list and tells them apart by the ItemIsUserCheckable
 * flag, which addChoice sets and addHeading leaves out. A choice carries its value under
 * Qt::UserRole, where checkedValues reads it back.
 */
#include "planner/check_list_editor.h"

CheckListEditor::CheckListEditor(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("checkListEditor"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void CheckListEditor::addChoice(const QString& text, const QVariant& value, bool checked) {
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, value);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListEditor::addHeading(const QString& text) {
    auto* item = new QListWidgetItem(text, this);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    // Without flags the row can be neither selected nor ticked, and the loops below pass over it.
    item->setFlags(Qt::NoItemFlags);
}

QVariantList CheckListEditor::checkedValues() const {
    QVariantList values;
    for (int i = 0; i < count(); ++i)
        if ((item(i)->flags() & Qt::ItemIsUserCheckable) && item(i)->checkState() == Qt::Checked)
            values.append(item(i)->data(Qt::UserRole));
    return values;
}

void CheckListEditor::focusFirstChoice() {
    int first = -1;
    for (int i = 0; i < count(); ++i) {
        if (!(item(i)->flags() & Qt::ItemIsUserCheckable))
            continue;
        // Kept in case no choice is ticked; the first ticked one replaces it.
        if (first < 0)
            first = i;
        if (item(i)->checkState() == Qt::Checked) {
            first = i;
            break;
        }
    }
    if (first >= 0)
        setCurrentRow(first);
}

int CheckListEditor::fittingHeight(int limit) const {
    const int row = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    // Row 0 stands for all, as sizes are uniform: 3 rows of 20 pixels with a frame of 1 need 60 +
    // 2 + 2 = 64.
    return std::min(limit, row * std::max(1, count()) + 2 * frameWidth() + 2);
}
