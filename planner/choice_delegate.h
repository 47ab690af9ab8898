#pragma once

// An editable list to choose from for the cells whose model offers choices
// (TeamTableModel::ChoicesRole): the club of a team among the known clubs or a new name
// typed, its ground among the plan's grounds. The typed text goes to the model as it is; the
// model decides whether it is allowed and says why not. Other cells keep the usual editor.

#include <QStyledItemDelegate>

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `choicesRole`: the role under which the model gives a cell's choices as a QStringList.
    ChoiceDelegate(int choicesRole, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int m_choicesRole;
};
