/*
 * Lists the games called off and still without a new date as a read-only table. Each change of the
 * plan makes `follow` compute the whole list anew, and the cells are read from that stored copy,
 * not from the plan.
 */
#include "planner/open_games_model.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "publish/schedule_texts.h"

using namespace paarung;

OpenGamesModel::OpenGamesModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    connect(&document, &PlanDocument::planChanged, this, &OpenGamesModel::follow);
    follow();
}

void OpenGamesModel::follow() {
    std::vector<OpenGame> games = OpenGames(m_document.plan(), m_document.tables());
    // With an equal count the rows stay, so the views keep their selection. A row may now hold
    // another game, so all cells are reported. Another count, say 3 games after 4, needs a reset.
    if (games.size() == m_games.size()) {
        m_games = std::move(games);
        if (!m_games.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    // The list must change between the begin and end calls, since rowCount reads it.
    m_games = std::move(games);
    endResetModel();
}

int OpenGamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_games.size());
}

int OpenGamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OpenGamesModel::data(const QModelIndex& index, int role) const {
    // checkIndex keeps the row within the stored list, which is accessed unchecked below.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const OpenGame& game = m_games[std::size_t(index.row())];
    switch (index.column()) {
    case League:
        return qtText(game.key.league);
    case Game:
        return QStringLiteral("%1 – %2").arg(qtText(game.key.home), qtText(game.key.away));
    case Date:
        return dayText(game.day, game.date);
    case Note:
        return qtText(game.note);
    default:
        return {};
    }
}

QVariant OpenGamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case League:
        return QStringLiteral("Staffel");
    case Game:
        return QStringLiteral("Spiel");
    case Date:
        return QStringLiteral("Ursprünglich");
    case Note:
        return QStringLiteral("Hinweis");
    default:
        return {};
    }
}
