#pragma once

// An editor that offers a list of choices with a check box each: teams, dates, numbers.
// Space ticks the current choice; Enter or Tab takes them, Escape drops the edit.

#include <QListWidget>
#include <QVariant>

class CheckListEditor : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListEditor(QWidget* parent = nullptr);

    // A choice that can be ticked, or a heading (a league's name) that cannot.
    void addChoice(const QString& text, const QVariant& value, bool checked);
    void addHeading(const QString& text);
    // The values of the ticked choices, in list order.
    QVariantList checkedValues() const;
    // Makes the first ticked choice (or the first choice) the current one.
    void focusFirstChoice();
    // The height that shows every entry, at most `limit` pixels.
    int fittingHeight(int limit) const;
};
