#pragma once

// The page "Wünsche": one table of all wishes, edited through fitting editors, each row
// saying whether the current numbers meet the wish. When must-wishes clash, the clashing
// rows are marked and a box above the table explains the clash in a German sentence.

#include <QWidget>

class PlanDocument;
class PlannerInteraction;
class QLabel;
class QPushButton;
class QTableView;
class WishStatus;
class WishTableModel;

class WishPage : public QWidget {
    Q_OBJECT
public:
    WishPage(PlanDocument& document, WishTableModel& wishes, WishStatus& status,
             PlannerInteraction& interaction, QWidget* parent = nullptr);

    QTableView* wishTable() const { return m_table; }
    QLabel* clashLabel() const { return m_clash; }
    // Adds a wish of kind `kind` (an index into paarung::kWishKinds) naming no team yet, at
    // the end, and chooses its teams cell.
    void addWish(int kind);
    // Removes the chosen wishes after a question that names them.
    void removeWishes();
    void showWish(int wish);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showClash();
    void clearCell();

    PlanDocument& m_document;
    WishStatus& m_status;
    PlannerInteraction& m_interaction;
    QTableView* m_table = nullptr;
    QLabel* m_clash = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
};
