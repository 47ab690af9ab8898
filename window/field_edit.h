#pragma once

// An edit field of the grid. It limits what the user can type to the class's field width but
// shows whatever the program writes into it: a one-character field shows "255" after a load,
// and the user may shorten such a text. (QLineEdit's own maximum length would cut it.)

#include <QLineEdit>

class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(int typingLimit, QWidget* parent);

    int typingLimit() const { return m_typingLimit; }
    // Sets a text from the program: never cut, whatever the typing limit.
    void showText(const QString& text);

private:
    class TypingLimit;
    int m_typingLimit;
    TypingLimit* m_limit;
};
