#pragma once

// A piece of text laid out in lines no wider than a given width: broken between words, or
// inside a word that alone is wider than the line, so that no name ever runs out of its
// column or is cut off.

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

namespace paarung {

class WrappedText {
public:
    // Measured with the metrics of `device`, on which it will be drawn.
    WrappedText(const QString& text, const QFont& font, qreal width, QPaintDevice* device,
                Qt::Alignment alignment = Qt::AlignLeft);

    qreal height() const { return m_height; }
    int lineCount() const;
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_height = 0;
};

} // namespace paarung
