/*
 * Shows the plan as clubs with their teams beneath them, two columns wide. The constructor ties
 * rebuild to both signals of the document and runs it once itself for the first filling. Rows are
 * not patched: rebuild makes all of them again and finds the chosen one by its texts. Team rows
 * carry their league and team positions as item data, which activation passes on through
 * teamActivated.
 */
#include "planner/club_tree.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "season/club_ground_edits.h"

#include <QHeaderView>

using namespace paarung;

ClubTree::ClubTree(const PlanDocument& document, QWidget* parent)
    : QTreeWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("clubTree"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Verein und Mannschaften"), QStringLiteral("Platz")});
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    setEditTriggers(NoEditTriggers);
    connect(&document, &PlanDocument::planChanged, this, &ClubTree::rebuild);
    connect(&document, &PlanDocument::wasReset, this, &ClubTree::rebuild);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // A club row has no parent item and no positions; its empty data would read as 0 and 0,
        // the first team of the first league.
        if (item->parent() != nullptr)
            emit teamActivated(item->data(0, LeagueRole).toInt(), item->data(0, TeamRole).toInt());
    });
    rebuild();
}

QString ClubTree::withoutClubText() {
    return QStringLiteral("Ohne Verein");
}

void ClubTree::rebuild() {
    // The row chosen before, by its texts: club, then team.
    QStringList chosen;
    // Climbs from the row to its club, so a team gives two texts, a club one and no choice none.
    // Texts survive clear(), which deletes the items.
    for (const QTreeWidgetItem* item = currentItem(); item != nullptr; item = item->parent())
        chosen.prepend(item->text(0));
    const bool hadFocus = hasFocus();

    clear();
    const SeasonPlan& plan = m_document.plan();
    QTreeWidgetItem* again = nullptr;
    for (const ClubTeams& club : TeamsByClub(plan)) {
        auto* clubItem = new QTreeWidgetItem(this);
        clubItem->setText(0, club.club.empty() ? withoutClubText() : qtText(club.club));
        QFont bold = clubItem->font(0);
        bold.setBold(true);
        clubItem->setFont(0, bold);
        if (club.club.empty())
            clubItem->setToolTip(0, QStringLiteral("Mannschaften, die noch keinen Verein nennen: "
                                                   "auf der Seite „Mannschaften“ wählen"));
        if (chosen.size() >= 1 && chosen[0] == clubItem->text(0))
            again = clubItem;
        for (const TeamPlace place : club.teams) {
            auto* teamItem = new QTreeWidgetItem(clubItem);
            teamItem->setText(0, qtText(TeamWithLeague(plan, place)));
            teamItem->setText(
                1, qtText(plan.leagues[std::size_t(place.league)].teams[std::size_t(place.team)]
                              .ground));
            teamItem->setData(0, LeagueRole, place.league);
            teamItem->setData(0, TeamRole, place.team);
            // Looks only beneath the club that matched. If the team is gone, the club row stays
            // chosen in its place.
            if (again == clubItem && chosen.size() == 2 && chosen[1] == teamItem->text(0))
                again = teamItem;
        }
    }
    expandAll();
    resizeColumnToContents(1);
    if (again != nullptr)
        setCurrentItem(again);
    if (hadFocus)
        setFocus();
}
