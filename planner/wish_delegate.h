#pragma once

// The editors of the wish table, one fitting each column and kind of wish: a list of kinds,
// a team picker (one team from a list, or several ticked), the dates or days of play of the
// team's league, the numbers of its league, a day of play, the count of dates a together wish
// asks for, home or away, and the weight with "Muss" for a must. They read the wish through
// WishTableModel::WishRole and hand back the changed wish, so that one edit is one command.

#include <QStyledItemDelegate>

class PlanDocument;

class WishDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WishDelegate(const PlanDocument& document, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    const PlanDocument& m_document;
};
