/*
 * Tracks which league is shown and how many rows its list has, while subclasses supply the count
 * through rowsOf. The count is stored so that a change of the league can be compared with what the
 * views were last told.
 */
#include "planner/league_detail_model.h"

#include "planner/plan_document.h"

LeagueDetailModel::LeagueDetailModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    connect(&document, &PlanDocument::leagueChanged, this, &LeagueDetailModel::leagueChanged);
}

int LeagueDetailModel::league() const {
    return m_league.isValid() ? m_league.row() : -1;
}

void LeagueDetailModel::setLeague(const QModelIndex& leagueRow) {
    // Without this, the connections made below would pile up with each call.
    if (const QAbstractItemModel* previous = m_league.model())
        disconnect(previous, nullptr, this, nullptr);
    beginResetModel();
    m_league = leagueRow.siblingAtColumn(0);
    m_rows = league() < 0 ? 0 : rowsOf(league());
    endResetModel();
    const QAbstractItemModel* leagues = leagueRow.model();
    if (leagues == nullptr)
        return;
    // The shown league goes away: empty before it goes.
    connect(leagues, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // Both ends count: removing rows 2 to 4 empties the model for league 3 but not for
                // league 1. With no league shown, -1 lies below any first row.
                if (league() >= first && league() <= last) {
                    beginResetModel();
                    m_league = QPersistentModelIndex();
                    m_rows = 0;
                    endResetModel();
                }
            });
    connect(leagues, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        m_league = QPersistentModelIndex();
        m_rows = 0;
        endResetModel();
    });
}

void LeagueDetailModel::leagueChanged(int changed) {
    if (changed != league())
        return;
    const int rows = rowsOf(changed);
    // A different count does not tell which rows came or went, so the model resets. With an equal
    // count the rows stay, and their cells are announced as changed.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

int LeagueDetailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}
