#pragma once

// The page "Heim/Auswärts": the grid of the whole season, one row per team and one column
// per date, H, A or – (spielfrei) in clear colours. The teams stand in groups between lines,
// by ground, club or league as "Gruppieren nach" chooses; a home game that overfills its
// ground (or meets a "venue" partner's) is red. A break (the same as the previous game)
// carries a dark bar. Hovering over a cell names the game and the clash.

#include <QStyledItemDelegate>
#include <QWidget>

class PatternGridModel;
class PlanDocument;
class QComboBox;
class QLabel;
class QTableView;

// Paints a cell of the grid with the marks the model gives: a bar for a break, a line under
// the last team of a shared ground.
class PatternCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PatternPage : public QWidget {
    Q_OBJECT
public:
    PatternPage(PlanDocument& document, PatternGridModel& grid, QWidget* parent = nullptr);

    QTableView* patternView() const { return m_view; }
    QComboBox* groupingBox() const { return m_grouping; }

private:
    void showSummary();

    PlanDocument& m_document;
    PatternGridModel& m_grid;
    QTableView* m_view = nullptr;
    QLabel* m_summary = nullptr;
    QComboBox* m_grouping = nullptr;
};
