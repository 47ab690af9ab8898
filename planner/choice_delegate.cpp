/*
 * Edits a cell in a combo box when the model gives a valid value under m_choicesRole, and
 * otherwise leaves the work to QStyledItemDelegate. createEditor decides this; the other two
 * methods go by whether the editor is a QComboBox.
 */
#include "planner/choice_delegate.h"

#include <QComboBox>
#include <QLineEdit>

ChoiceDelegate::ChoiceDelegate(int choicesRole, QObject* parent)
    : QStyledItemDelegate(parent), m_choicesRole(choicesRole) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QVariant choices = index.data(m_choicesRole);
    // A valid but empty list still gets the box, so a name can be typed.
    if (!choices.isValid())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("choiceEditor"));
    box->setEditable(true);
    // A typed name is handed to the model as typed, not added to the list or replaced by it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices.toStringList());
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    const int found = box->findText(text);
    if (found >= 0)
        box->setCurrentIndex(found);
    // Comes after setCurrentIndex, which writes the entry's own text; a value missing from the
    // list still shows.
    box->setEditText(text);
    box->lineEdit()->selectAll();
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Reads the text, not the index, since a typed name has no entry.
    model->setData(index, box->currentText(), Qt::EditRole);
}
