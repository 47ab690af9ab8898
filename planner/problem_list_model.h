#pragma once

// What is still to be mended in the plan, one problem a row with its place ("Staffel 2,
// Mannschaft 5: ...", "Wunsch 7: ..."), as the season core judges it after every change.

#include <QAbstractListModel>

class PlanDocument;

class ProblemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The problem's place, 1-based, 0 when it is not about one.
    enum Role { LeagueRole = Qt::UserRole + 1, TeamRole, WishRole };

    explicit ProblemListModel(PlanDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PlanDocument& m_document;
};
