#pragma once

// The home/away grid of the whole season: one row per team, one column per date of all
// leagues together (leagues without dates get columns "Spieltag n" after the dates), each
// cell H, A or "–" (spielfrei) for the team's key number. The rows stand in groups: by
// ground (the teams naming one of the plan's grounds, or joined by a "venue" wish), by club
// or by league. A home game is a clash where it overfills its ground (more home games on it
// on that date, over all leagues, than its capacity) or where another team of its "venue"
// wish is at home on the same date. A cell that makes a break (the same as the team's
// previous game) is marked. The tooltip names the game and the clash.
//
// Read-only; it follows every change of the plan, in place while the rows and columns stay.

#include "patterns/season_schedule.h"
#include "season/season_plan.h"
#include "season/union_find.h"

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
        VenueClashRole,               // its ground is overfilled, or a venue partner is at home
        GroupRole,                    // the row's group, -1 for a team on its own
        GroupEdgeRole,                // on a row: whether it is the last of its group
        GroupNameRole,                // on a row: its group's name (ground, club, league)
    };

    // What the rows are grouped by.
    enum class Grouping { Ground, Club, League };

    explicit PatternGridModel(PlanDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    Grouping grouping() const { return m_grouping; }
    void setGrouping(Grouping grouping);

    // The row of a team, and the column of a date; -1 when there is none.
    int rowOfTeam(const QString& name) const;
    int columnOfDate(QDate date) const;

private:
    struct Row {
        int league;
        int team;
        int group = -1;      // the shown group, -1 on its own
        int venueGroup = -1; // the teams joined by "venue" wishes, -1 on its own
        int ground = -1;     // index in the plan's grounds, -1 for none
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
        std::vector<int> clashingRows; // venue partners at home on the same date
        int groundHomeGames = 0;       // home games on the team's ground that date
        bool overfillsGround = false;
        bool clashes() const { return !clashingRows.empty() || overfillsGround; }
    };

    void follow();
    void rebuild();
    void placeInGroups(std::vector<Row> teams, paarung::UnionFind& shared);
    void placeRows(std::vector<Row> teams, const std::vector<int>& keys,
                   const std::vector<QString>& names);
    bool atHome(const Row& row, const Column& column) const;
    Cell cellAt(int row, int column) const;
    int seasonDayOf(int league, const Column& column) const;
    QString gameText(int row, const Cell& cell) const;

    PlanDocument& m_document;
    Grouping m_grouping = Grouping::Ground;
    std::vector<Row> m_rows;
    std::vector<QString> m_groupNames; // per group; empty for a ground without a name
    std::vector<Column> m_columns;
    std::vector<std::optional<paarung::NumberSchedule>> m_schedules; // per league
};
