#pragma once

// All wishes of the plan, one row each, for the wish table. Each row says what the wish asks,
// whether the current key numbers meet it, and, when must-wishes clash, whether it is one of
// them (the row is marked and its tooltip explains the clash). A wish with a problem (a team
// that does not exist, a date the league does not play) shows it in its tooltip.
//
// Edits become commands. The editors (wish_delegate.h) read and write a whole wish through
// WishRole; the kind, the id, the teams and the weight can also be set on their own.

#include "season/season_plan.h"

#include <QAbstractTableModel>

class PlanDocument;
class WishStatus;

Q_DECLARE_METATYPE(paarung::Wish)

class WishTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Label, Kind, Teams, When, Home, Weight, Verdict, ColumnCount };
    enum Role {
        WishRole = Qt::UserRole + 1, // the whole paarung::Wish
        ProblemRole,                 // the wish's problems, a line each; empty when sound
        ClashRole,                   // whether it is one of the clashing must-wishes
    };

    WishTableModel(PlanDocument& document, WishStatus& status, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // EditRole: the id, the kind's index (paarung::WishKind), the team names (QStringList),
    // a together wish's count of dates (refused below 1 with a message), the weight (0 for a
    // must).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether column `column` means anything for a wish of `kind`.
    static bool columnApplies(int column, paarung::WishKind kind);

signals:
    void editRefused(const QString& message);

private:
    QString problemsOf(int wish) const;
    bool pushChange(int row, const paarung::Wish& wish, const QString& text);

    PlanDocument& m_document;
    WishStatus& m_status;
};
