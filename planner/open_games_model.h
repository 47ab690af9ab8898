#pragma once

// "Offene Spiele": the games called off and still waiting for a new date, over every league
// (season/open_games.h), one row each: league, game, the date the fixtures gave it and the
// note of the cancel. Follows every change of the plan.

#include "season/open_games.h"

#include <QAbstractTableModel>

#include <vector>

class PlanDocument;

class OpenGamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { League, Game, Date, Note, ColumnCount };

    explicit OpenGamesModel(PlanDocument& document, QObject* parent = nullptr);

    const paarung::OpenGame& game(int row) const { return m_games[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void follow();

    PlanDocument& m_document;
    std::vector<paarung::OpenGame> m_games;
};
