#pragma once

// The teams of the plan, one row each: their names, key numbers, whether a number is pinned
// (a `fixed` wish) and the home/away pattern the number gives. Either all teams, league after
// league (the numbers page), or those of one league (the teams page), followed when leagues
// are added or removed before it.
//
// Edits become commands: a new name (given to the wishes too), a number typed by hand, and
// pinning, which adds or removes the team's `fixed` wish, its club (a known one or a new
// name), its ground (one of the plan's grounds or none), its own kick-off time and venue
// (empty: the league's). A refused edit says why through
// `editRefused`. A number that turns round or removes games with changes asks first, naming
// the changes that go with it (PlannerInteraction::confirm).

#include <QAbstractTableModel>
#include <QPersistentModelIndex>

class PlanDocument;
class PlannerInteraction;

class TeamTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Club, Ground, KickOff and Venue are shown only where setShowsClubAndGround asks for them.
    enum Column {
        League,
        Name,
        Number,
        Pinned,
        Pattern,
        Club,
        Ground,
        KickOff,
        Venue,
        ColumnCount
    };
    // ChoicesRole: the texts a cell of Club or Ground may take, for a list to choose from
    // (the known clubs; no ground and the plan's grounds).
    enum Role { LeagueRole = Qt::UserRole + 1, TeamRole, ChoicesRole };

    TeamTableModel(PlanDocument& document, PlannerInteraction& interaction,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // LeagueRole and TeamRole give a row's league and its place in the league (0-based).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Rows are numbered within their league.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // From now on only the teams of the league that a row of a LeagueListModel over the same
    // document shows; none for an invalid index.
    void setLeague(const QModelIndex& leagueRow);
    // The league shown when the model shows one, else -1.
    int league() const;

    // Adds the columns Club, Ground, KickOff and Venue (off at first).
    void setShowsClubAndGround(bool shows);

    // The row of team `team` of league `league`; -1 when it is not shown.
    int rowOf(int league, int team) const;

signals:
    void editRefused(const QString& message);

private:
    struct Place {
        int league;
        int team;
    };
    Place placeOf(int row) const;
    int firstRowOf(int league) const;
    int fixedWishOf(const std::string& team) const; // -1 when it has none
    bool setClubOrGround(Place place, int column, const QString& typed);
    bool setKickOffOrVenue(Place place, int column, const QString& typed);
    bool shows(int league) const;
    bool setNumber(Place place, const QVariant& value);

    PlanDocument& m_document;
    PlannerInteraction& m_interaction;
    bool m_oneLeague = false;
    bool m_clubAndGround = false;
    QPersistentModelIndex m_league;
};
