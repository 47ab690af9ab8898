#pragma once

// The dates of one league, one row per day of play: the date (editable) and the half of the
// season it belongs to. A date must stay after the one before it and before the one after
// it; an edit that would break the order is refused with a message.

#include "planner/league_detail_model.h"

class DateListModel : public LeagueDetailModel {
    Q_OBJECT
public:
    enum Column { Date, Half, ColumnCount };

    using LeagueDetailModel::LeagueDetailModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    // EditRole of a date: its QDate.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void editRefused(const QString& message);

protected:
    int rowsOf(int league) const override;
};

// The dates on which one league's calendar rule lets no day of play fall, ascending.
class SkippedDateModel : public LeagueDetailModel {
    Q_OBJECT
public:
    using LeagueDetailModel::LeagueDetailModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    int rowsOf(int league) const override;
};
