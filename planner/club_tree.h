#pragma once

// The clubs of the plan as a tree: each club with its teams across the leagues ("FC Nord II
// (Kreisliga B)") and their grounds, and last the teams that name no club, so that the
// organiser sees who is still to be given one. Built anew after every change of the plan;
// the chosen row stays chosen while it is there.

#include <QTreeWidget>

class PlanDocument;

class ClubTree : public QTreeWidget {
    Q_OBJECT
public:
    enum Role { LeagueRole = Qt::UserRole + 1, TeamRole };

    explicit ClubTree(const PlanDocument& document, QWidget* parent = nullptr);

    // The text of the group of teams without a club.
    static QString withoutClubText();

signals:
    // Enter or a double click on a team.
    void teamActivated(int league, int team);

private:
    void rebuild();

    const PlanDocument& m_document;
};
