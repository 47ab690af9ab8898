/*
 * Runs the fit function at once for a visible view; for a hidden one it only sets a flag, which
 * the next Show event redeems. Many changes while hidden thus cost a single fit.
 */
#include "planner/column_fitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <utility>

ColumnFitter::ColumnFitter(QAbstractItemView* view, std::function<void()> fit)
    : QObject(view), m_view(view), m_fit(std::move(fit)) {
    view->installEventFilter(this);
}

void ColumnFitter::request() {
    if (m_view->isVisible()) {
        m_pending = false;
        m_fit();
    } else {
        m_pending = true;
    }
}

// Removed rows request no fit: the columns merely stay wider than they need to be.
void ColumnFitter::followModel(QAbstractItemModel* model, bool onData) {
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::request);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::request);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::request);
    if (onData)
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::request);
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Show && m_pending) {
        m_pending = false;
        m_fit();
    }
    return false;
}

void FitColumnsToContents(QTableView* table) {
    table->resizeColumnsToContents();
    QHeaderView* header = table->horizontalHeader();
    if (header->stretchLastSection()) {
        // The flag has to go off first, since setting it to the value it already has would not
        // stretch the column again.
        header->setStretchLastSection(false);
        header->setStretchLastSection(true);
    }
}
