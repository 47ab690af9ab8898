#pragma once

// The plan's grounds, one row each: name, capacity, address, weight (empty: the capacity is a
// must) and, not to be edited here, the teams that name the ground. Every edit is one
// command; a refused edit (an empty or taken name, a capacity that is no whole number from
// 1 up, a weight outside 1..1000) changes nothing and says why through `editRefused`.

#include <QAbstractTableModel>

class PlanDocument;

class GroundTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Capacity, Address, Weight, Teams, ColumnCount };

    explicit GroundTableModel(PlanDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The edit role gives text for every column, so that any typed text reaches setData.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void editRefused(const QString& message);

private:
    PlanDocument& m_document;
};
