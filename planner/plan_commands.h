#pragma once

// Every change of the plan as an undoable command. Each command keeps what it needs to undo
// itself and changes the document only through its primitive changes (plan_document.h). The
// text of a command is what the Bearbeiten menu shows after "Rückgängig: " and
// "Wiederherstellen: ".
//
// The commands take their arguments as given; whether a change is allowed (a free name, a
// number in range) is decided before a command is made (season/plan_edits.h).

#include "season/season_plan.h"

#include <QUndoCommand>

#include <map>
#include <string>
#include <utility>
#include <vector>

class PlanDocument;

// The base of every command: its redo and undo are each one change of the document, whose
// models and pages hear of it once (planChanged), however many primitive changes it makes.
// The season's changes that an edit drops since their game is gone, with their places.
using DroppedChanges = std::vector<std::pair<std::size_t, paarung::GameChange>>;

class PlanCommand : public QUndoCommand {
public:
    void redo() final;
    void undo() final;

protected:
    PlanCommand(PlanDocument& document, const QString& text);
    virtual void apply() = 0;
    virtual void revert() = 0;

    PlanDocument& m_document;
};

class SetPlanNameCommand : public PlanCommand {
public:
    SetPlanNameCommand(PlanDocument& document, std::string name);
    void apply() override;
    void revert() override;

private:
    std::string m_before;
    std::string m_after;
};

class InsertLeagueCommand : public PlanCommand {
public:
    InsertLeagueCommand(PlanDocument& document, int index, paarung::League league);
    void apply() override;
    void revert() override;

private:
    int m_index;
    paarung::League m_league;
};

// Removes a league with its teams, the wishes that named them (WishesWithoutTeams) and the
// changes of its games.
class RemoveLeagueCommand : public PlanCommand {
public:
    RemoveLeagueCommand(PlanDocument& document, int index);
    void apply() override;
    void revert() override;
    // What goes besides the league and its teams, one German sentence each.
    std::vector<std::string> consequences() const;

private:
    int m_index;
    paarung::League m_league;
    std::vector<paarung::Wish> m_wishesBefore;
    std::vector<paarung::Wish> m_wishesAfter;
    DroppedChanges m_droppedChanges;
    std::vector<std::string> m_changeConsequences;
};

// Everything of a league but its teams: name, table, scheme, bye, dates, calendar rule.
// A new scheme brings its consequences (FollowTeamsAndScheme).
class ChangeLeagueCommand : public PlanCommand {
public:
    ChangeLeagueCommand(PlanDocument& document, int index, paarung::League settings,
                        const QString& text);
    void apply() override;
    void revert() override;

private:
    int m_index;
    paarung::League m_before;
    paarung::League m_after;
};

// Teams given by position: inserted at `first`, or the rows removed. The league follows
// (FollowTeamsAndScheme); removed teams leave the wishes (WishesWithoutTeams), and the changes
// of games that the league then no longer plays go.
class InsertTeamsCommand : public PlanCommand {
public:
    InsertTeamsCommand(PlanDocument& document, int league, int first,
                       std::vector<paarung::PlanTeam> teams);
    void apply() override;
    void revert() override;

private:
    int m_league;
    int m_first;
    std::vector<paarung::PlanTeam> m_teams;
    paarung::League m_before;
    paarung::League m_after;
};

class RemoveTeamsCommand : public PlanCommand {
public:
    // `rows` in any order, each once.
    RemoveTeamsCommand(PlanDocument& document, int league, std::vector<int> rows);
    void apply() override;
    void revert() override;
    // What changes besides the teams that go (numbers, wishes), one German sentence each.
    std::vector<std::string> consequences() const;

private:
    int m_league;
    std::vector<int> m_rows; // ascending
    paarung::League m_before;
    paarung::League m_after;
    std::vector<paarung::Wish> m_wishesBefore;
    std::vector<paarung::Wish> m_wishesAfter;
    DroppedChanges m_droppedChanges;
    std::vector<std::string> m_changeConsequences;
};

// A team's name (given to its wishes and changes, too) or number. The changes of games that
// a new number no longer has (home and away swapped, or no game) go with it.
class ChangeTeamCommand : public PlanCommand {
public:
    ChangeTeamCommand(PlanDocument& document, int league, int row, paarung::PlanTeam team,
                      const QString& text);
    void apply() override;
    void revert() override;
    // The changes that go, one German sentence each; none when every changed game stays.
    const std::vector<std::string>& consequences() const { return m_changeConsequences; }

private:
    int m_league;
    int m_row;
    paarung::PlanTeam m_before;
    paarung::PlanTeam m_after;
    DroppedChanges m_droppedChanges;
    std::vector<std::string> m_changeConsequences;
};

// The numbers of many teams at once: what the search found, or none. The changes of games
// that the new numbers no longer have (home and away swapped, or no game) go with them.
class AssignNumbersCommand : public PlanCommand {
public:
    // league -> team -> number; teams not named keep theirs.
    using Numbers = std::map<int, std::map<int, int>>;
    AssignNumbersCommand(PlanDocument& document, Numbers numbers, const QString& text);
    void apply() override;
    void revert() override;
    // The changes that go, one German sentence each; none when every changed game stays.
    const std::vector<std::string>& consequences() const { return m_changeConsequences; }

private:
    void setNumbers(const Numbers& numbers);

    Numbers m_before;
    Numbers m_after;
    DroppedChanges m_droppedChanges;
    std::vector<std::string> m_changeConsequences;
};

class InsertWishesCommand : public PlanCommand {
public:
    InsertWishesCommand(PlanDocument& document, int first, std::vector<paarung::Wish> wishes,
                        const QString& text);
    void apply() override;
    void revert() override;

private:
    int m_first;
    std::vector<paarung::Wish> m_wishes;
};

class RemoveWishesCommand : public PlanCommand {
public:
    // `rows` in any order, each once.
    RemoveWishesCommand(PlanDocument& document, std::vector<int> rows, const QString& text);
    void apply() override;
    void revert() override;

private:
    std::vector<int> m_rows; // ascending
    std::vector<paarung::Wish> m_removed;
};

class ChangeWishCommand : public PlanCommand {
public:
    ChangeWishCommand(PlanDocument& document, int index, paarung::Wish wish, const QString& text);
    void apply() override;
    void revert() override;

private:
    int m_index;
    paarung::Wish m_before;
    paarung::Wish m_after;
};
