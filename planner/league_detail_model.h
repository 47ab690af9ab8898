#pragma once

// A model of one list inside one league (its dates, its calendar's skipped dates), for the
// league that a row of a LeagueListModel shows. It follows that row when leagues are added or
// removed before it, empties when the league goes, and follows every change of the league.

#include <QAbstractTableModel>
#include <QPersistentModelIndex>

class PlanDocument;

class LeagueDetailModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LeagueDetailModel(PlanDocument& document, QObject* parent = nullptr);

    // A row of the LeagueListModel over the same document, or an invalid index for none.
    void setLeague(const QModelIndex& leagueRow);
    // The league shown, or -1.
    int league() const;

    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    // How many rows league `league` has.
    virtual int rowsOf(int league) const = 0;
    PlanDocument& document() const { return m_document; }

private:
    void leagueChanged(int league);

    PlanDocument& m_document;
    QPersistentModelIndex m_league;
    int m_rows = 0;
};
