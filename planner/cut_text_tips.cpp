#include "planner/cut_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

CutTextTips::CutTextTips(QAbstractItemView* view) : QObject(view), m_view(view) {
    view->viewport()->installEventFilter(this);
}

bool CutTextTips::isCut(const QAbstractItemView& view, const QModelIndex& index) {
    if (!index.isValid() || index.data(Qt::DisplayRole).toString().isEmpty())
        return false;
    return view.sizeHintForIndex(index).width() > view.visualRect(index).width();
}

QString CutTextTips::tipFor(const QAbstractItemView& view, const QModelIndex& index) {
    const QString own = index.data(Qt::ToolTipRole).toString();
    if (!isCut(view, index))
        return own;
    const QString whole = index.data(Qt::DisplayRole).toString();
    return own.isEmpty() || own == whole ? whole : whole + QStringLiteral("\n\n") + own;
}

bool CutTextTips::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the view is being destroyed its viewport still sends events here,
    // and the view may no longer be asked anything.
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    if (!isCut(*m_view, index))
        return false; // the view shows the model's own tooltip
    QToolTip::showText(help->globalPos(), tipFor(*m_view, index), m_view->viewport(),
                       m_view->visualRect(index));
    return true;
}
