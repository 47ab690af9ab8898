#pragma once

// The published schedule as a tree, as the publishing core makes it (publish/schedule.h):
// a league (or a team) on top, its days of play below, the games of a league's day below
// those; a club or a ground on top, its dates below, the games of every league on that date
// (with their league and day of play) below those. One choice at a time: every league, one
// league, one team, one club or one ground. Columns: the day of play with its date, home
// team, away team ("spielfrei" for a bye), kick-off and ground.
// Follows every change of the plan; an unsound plan shows nothing.

#include "publish/schedule_document.h"
#include "season/game_changes.h"

#include <QAbstractItemModel>
#include <QStringListModel>

#include <optional>

class PlanDocument;

class ScheduleModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { Day, Home, Away, KickOff, Ground, Note, ColumnCount };

    explicit ScheduleModel(PlanDocument& document, QObject* parent = nullptr);

    // What can be chosen: "Alle Staffeln", then each league, each team, each club ("Verein
    // FC Nord") and each ground ("Platz Sportplatz Nord"), as a list model for a choice box;
    // and the choice.
    QStringListModel* choices() const { return m_choiceModel; }
    int choice() const { return m_choice; }
    void setChoice(int choice);

    // The published content of the choice, and why it cannot be published yet (teams
    // without numbers, problems in the plan); nothing when it can.
    const paarung::ScheduleDocument& scheduleDocument() const { return m_schedule; }
    const std::optional<QString>& refusal() const { return m_refusal; }

    // A game as a row shows it, with the date it is played on.
    struct ShownGame {
        paarung::GameKey key;
        std::optional<paarung::PlanDate> date;
    };
    // The game a row shows (any column); none for a heading, a league's day or a bye.
    std::optional<ShownGame> gameAt(const QModelIndex& index) const;
    // The first row that shows `game` (column 0); invalid when none does.
    QModelIndex indexOfGame(const paarung::GameKey& game) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Node {
        int parent = -1; // index into m_nodes, -1 at the top
        int row = 0;     // among its parent's children
        std::vector<int> children;
        QStringList texts; // one per column
        bool bye = false;
        bool heading = false;
        std::optional<ShownGame> game;
    };

    void follow();
    void rebuild();
    bool hasShapeOf(const std::vector<Node>& nodes, const std::vector<int>& top) const;
    void emitChangedTexts(const QModelIndex& parent, const std::vector<int>& children);
    int addNode(int parent, QStringList texts);
    int addGame(int parent, QStringList texts, const std::string& league,
                const paarung::ScheduledGame& game, const std::optional<paarung::PlanDate>& date);

    PlanDocument& m_document;
    int m_choice = 0;
    QStringList m_choices;
    QStringListModel* m_choiceModel = nullptr;
    paarung::ScheduleDocument m_schedule;
    std::optional<QString> m_refusal;
    std::vector<Node> m_nodes;
    std::vector<int> m_top;
};
