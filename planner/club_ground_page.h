#pragma once

// The page "Vereine und Plätze": the plan's grounds in a table (name, capacity, address,
// weight), added with Einfg, edited by typing, removed after a question that names the teams
// that would lose their ground; beside it the clubs with their teams across the leagues and
// the teams without a club. A team's club and ground are chosen on the page "Mannschaften".

#include <QWidget>

class ClubTree;
class GroundTableModel;
class PlanDocument;
class PlannerInteraction;
class QPushButton;
class QTableView;

class ClubGroundPage : public QWidget {
    Q_OBJECT
public:
    ClubGroundPage(PlanDocument& document, PlannerInteraction& interaction,
                   QWidget* parent = nullptr);

    QTableView* groundTable() const { return m_table; }
    ClubTree* clubTree() const { return m_clubs; }

    // A new ground after the chosen one (or at the end), its name open for typing.
    void addGround();
    // Removes the chosen ground; when teams name it, only after a question that names them.
    void removeGround();
    // Empties the chosen cell: the address, or the weight (the capacity becomes a must).
    void clearCell();

signals:
    // A team chosen in the clubs' tree.
    void teamActivated(int league, int team);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateButtons();

    PlanDocument& m_document;
    PlannerInteraction& m_interaction;
    GroundTableModel* m_grounds = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    ClubTree* m_clubs = nullptr;
};
