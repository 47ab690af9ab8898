#include "window/field_edit.h"

#include <QValidator>

// Accepts a change when the text fits the limit or got shorter, so that a long text set by
// the program can be shortened but not lengthened.
class FieldEdit::TypingLimit : public QValidator {
public:
    TypingLimit(int limit, QLineEdit* field) : QValidator(field), m_limit(limit) {
        // textChanged follows every accepted edit and every text the program sets.
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_currentLength = text.size(); });
    }

    State validate(QString& input, int&) const override {
        const bool accepted =
            m_programText || input.size() <= m_limit || input.size() < m_currentLength;
        return accepted ? Acceptable : Invalid;
    }

    bool m_programText = false;

private:
    int m_limit;
    qsizetype m_currentLength = 0;
};

FieldEdit::FieldEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit), m_limit(new TypingLimit(typingLimit, this)) {
    setValidator(m_limit);
}

void FieldEdit::showText(const QString& text) {
    m_limit->m_programText = true;
    setText(text);
    m_limit->m_programText = false;
}
