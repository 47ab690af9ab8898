/*
 * Breaks a text into lines once, in the constructor, adding up their heights; drawing later only
 * replays that finished layout at a given point.
 */
#include "publish/print/wrapped_text.h"

#include <QPainter>
#include <QTextOption>

namespace paarung {

WrappedText::WrappedText(const QString& text, const QFont& font, qreal width, QPaintDevice* device,
                         Qt::Alignment alignment)
    : m_layout(std::make_unique<QTextLayout>(text, font, device)) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, m_height));
        m_height += line.height();
    }
    m_layout->endLayout();
}

int WrappedText::lineCount() const {
    return m_layout->lineCount();
}

void WrappedText::draw(QPainter& painter, QPointF topLeft) const {
    m_layout->draw(&painter, topLeft);
}

} // namespace paarung
