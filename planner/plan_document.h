#pragma once

// The planner's one document: the season plan being edited, the pairing table of each of its
// leagues, the file it belongs to and the undo stack.
//
// How data flows: every change is a command (plan_commands.h) pushed onto the undo stack; a
// command changes the plan only through the primitive changes below, each of which emits
// signals before and after, as item models need them. The models (league, team, wish,
// pattern, problem models) observe the document and hold nothing of their own; the views
// show the models. `planChanged` follows every change once, after its finer signals.

#include "pairing/matrix.h"
#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

class PlanDocument : public QObject {
    Q_OBJECT
public:
    explicit PlanDocument(QObject* parent = nullptr);

    const paarung::SeasonPlan& plan() const { return m_plan; }
    const paarung::League& league(int index) const { return m_plan.leagues[std::size_t(index)]; }
    int leagueCount() const { return int(m_plan.leagues.size()); }
    const paarung::Wish& wish(int index) const { return m_plan.wishes[std::size_t(index)]; }
    int wishCount() const { return int(m_plan.wishes.size()); }

    // The pairing table of league `index`: its own, or the built-in tables while its own
    // cannot be loaded (a problem then says so).
    const paarung::TPaarungMatrix& table(int index) const { return m_tables[std::size_t(index)]; }
    const std::vector<paarung::TPaarungMatrix>& tables() const { return m_tables; }
    // What is still to be mended before the plan can be searched or published.
    const std::vector<paarung::PlanProblem>& problems() const { return m_problems; }
    bool isSound() const { return m_problems.empty(); }

    // Counts every change: a result computed for one revision does not fit another.
    quint64 revision() const { return m_revision; }

    // The plan's file; empty for a plan that was never saved.
    QString filePath() const { return m_filePath; }
    // The file a league's table names; empty for the built-in tables. In memory every table
    // path is absolute, so that moving the plan file to another folder changes nothing.
    QString tableFilePath(int league) const;
    // The plan as the file under `filePath` stores it: table paths relative to that file's
    // folder (a file that is really called "original" as "./original").
    paarung::SeasonPlan planForFile(const QString& filePath) const;

    QUndoStack* undoStack() { return &m_undoStack; }

    // Replaces everything: a new, empty plan or one that was opened from `filePath`, whose
    // relative table paths start from that file's folder. The undo stack starts afresh.
    void reset(paarung::SeasonPlan plan, const QString& filePath);
    // After the plan was saved under `filePath`: the stack's current state becomes clean.
    void markSaved(const QString& filePath);
    // Loads the tables again (a table file changed on disk) and judges the plan anew.
    void reloadTables();

    // ---- Primitive changes; only commands call them. --------------------------------------
    void setPlanName(const std::string& name);
    void insertLeague(int index, paarung::League league);
    paarung::League takeLeague(int index);
    // Everything of league `index` but its teams.
    void setLeagueSettings(int index, const paarung::League& settings);
    void insertTeams(int league, int first, const std::vector<paarung::PlanTeam>& teams);
    std::vector<paarung::PlanTeam> takeTeams(int league, int first, int count);
    // A new name is also given to every wish that names the team.
    void setTeam(int league, int row, const paarung::PlanTeam& team);
    void insertWishes(int first, const std::vector<paarung::Wish>& wishes);
    std::vector<paarung::Wish> takeWishes(int first, int count);
    void setWish(int index, const paarung::Wish& wish);
    // Replaces all wishes at once (a removal that also reaches into other wishes).
    void setWishes(std::vector<paarung::Wish> wishes);

signals:
    void aboutToReset();
    void wasReset();
    void planNameChanged();
    void leaguesAboutToBeInserted(int first, int last);
    void leaguesInserted(int first, int last);
    void leaguesAboutToBeRemoved(int first, int last);
    void leaguesRemoved(int first, int last);
    void leagueChanged(int league);
    void teamsAboutToBeInserted(int league, int first, int last);
    void teamsInserted(int league, int first, int last);
    void teamsAboutToBeRemoved(int league, int first, int last);
    void teamsRemoved(int league, int first, int last);
    void teamChanged(int league, int row);
    void wishesAboutToBeInserted(int first, int last);
    void wishesInserted(int first, int last);
    void wishesAboutToBeRemoved(int first, int last);
    void wishesRemoved(int first, int last);
    void wishChanged(int index);
    void wishesAboutToBeReplaced();
    void wishesReplaced();
    // After every change, once its finer signals are out; the problems are judged anew.
    void planChanged();
    void filePathChanged();

private:
    void changed(bool tablesMayDiffer);
    void resolveTables();
    void judge();

    paarung::SeasonPlan m_plan;
    std::vector<paarung::TPaarungMatrix> m_tables;
    std::vector<paarung::PlanProblem> m_tableProblems;
    std::vector<paarung::PlanProblem> m_problems;
    QString m_filePath;
    quint64 m_revision = 0;
    QUndoStack m_undoStack;
};
