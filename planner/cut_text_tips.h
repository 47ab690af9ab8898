#pragma once

// Gives every cell of a view whose text is cut off ("TSV Grün-We…") a tooltip with the whole
// text, above the tooltip the model may have for it. Cells that show their whole text keep
// their own tooltip or none.

#include <QObject>

class QAbstractItemView;
class QModelIndex;

class CutTextTips : public QObject {
public:
    // The tips belong to the view.
    explicit CutTextTips(QAbstractItemView* view);

    // What the cell's tooltip says: its whole text when it is cut, then the model's tooltip.
    static QString tipFor(const QAbstractItemView& view, const QModelIndex& index);
    // Whether the cell is too narrow for its text.
    static bool isCut(const QAbstractItemView& view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
};
