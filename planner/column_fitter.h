#pragma once

// Fits a view's columns to their contents after its model changed: at once while the view is
// on screen, otherwise when it next appears. Measuring every row of a page that nobody looks
// at (the schedule of six leagues has some 1,500) cost more than building the whole window,
// and a hidden page is measured again anyway when it is shown.

#include <QAbstractItemView>
#include <QObject>

#include <functional>

class QTableView;

class ColumnFitter : public QObject {
public:
    // `fit` resizes the view's columns; the fitter belongs to the view.
    ColumnFitter(QAbstractItemView* view, std::function<void()> fit);

    // Fits now if the view is on screen, else once it is shown.
    void request();
    // Requests a fit whenever `model` is reset, its layout changes or, with `onData`, its data.
    void followModel(QAbstractItemModel* model, bool onData = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    std::function<void()> m_fit;
    bool m_pending = false;
};

// Fits the table's columns to their contents. A last column that stretches over the rest of
// the view stretches again afterwards: QTableView::resizeColumnsToContents gives it just the
// width of its contents, and the space beside it would stay empty until the view is resized.
void FitColumnsToContents(QTableView* table);
