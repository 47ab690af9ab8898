#pragma once

// The plan's leagues, one row each, for the league list, the league form and every choice of
// a league. Edits become commands on the document's undo stack; a refused edit changes
// nothing and says why through `editRefused`.

#include <QAbstractTableModel>

class PlanDocument;

class LeagueListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Teams, Table, Scheme, Bye, Dates, ColumnCount };

    explicit LeagueListModel(PlanDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display texts; EditRole: the name, the table's file (empty for the built-in tables),
    // the scheme's index (paarung::Scheme), the bye number (0 for none).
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
