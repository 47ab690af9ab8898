#pragma once

// The home/away grid of the whole season: one row per team, one column per date of all
// leagues together (leagues without dates get columns "Spieltag n" after the dates), each
// cell H, A or "–" (spielfrei) for the team's key number. Teams that share a ground stand
// next to each other; a date on which two of them are at home is a clash. A cell that makes
// a break (the same as the team's previous game) is marked. The tooltip names the game.
//
// Read-only; it follows every change of the plan, in place while the rows and columns stay.

#include "patterns/season_schedule.h"
#include "season/season_plan.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

class PlanDocument;

class PatternGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        VenueRole = Qt::UserRole + 1, // int(paarung::Venue), or -1 when the team has no game
        BreakRole,                    // the cell is the second of two home or away games
        VenueClashRole,               // a team of its shared ground is at home, too
        GroupRole,                    // the shared ground's group, -1 for a team on its own
        GroupEdgeRole,                // on a row: whether it is the last of its group
    };

    explicit PatternGridModel(PlanDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The row of a team, and the column of a date; -1 when there is none.
    int rowOfTeam(const QString& name) const;
    int columnOfDate(QDate date) const;

private:
    struct Row {
        int league;
        int team;
        int group; // -1 on its own
        bool operator==(const Row&) const = default;
    };
    struct Column {
        std::optional<paarung::PlanDate> date;
        int day = 0; // for leagues without dates
        bool operator==(const Column&) const = default;
    };
    struct Cell {
        int seasonDay = 0; // 0: the team does not play on that column
        paarung::Venue venue = paarung::Venue::Bye;
        int opponentTeam = -1; // index in the league, -1 for a bye or an unassigned number
        bool isBreak = false;
        std::vector<int> clashingRows;
    };

    void follow();
    void rebuild();
    Cell cellAt(int row, int column) const;
    int seasonDayOf(int league, const Column& column) const;
    QString gameText(int row, const Cell& cell) const;

    PlanDocument& m_document;
    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    std::vector<std::optional<paarung::NumberSchedule>> m_schedules; // per league
};
