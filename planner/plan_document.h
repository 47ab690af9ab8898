#pragma once

// The planner's one document: the season plan being edited, the pairing table of each of its
// leagues, the file it belongs to and the undo stack.
//
// How data flows: every change is a command (plan_commands.h) pushed onto the undo stack; a
// command changes the plan only through the primitive changes below, each of which emits
// signals before and after, as item models need them. `planChanged` follows every command
// once (its redo or undo is one Batch), after all its finer signals; a primitive change made
// outside a batch is followed by one of its own. The models observe the document; the views
// show the models. The league, team, wish, date and problem models hold nothing of their own;
// the pattern model keeps each league's schedule and the rows of the grid, the schedule
// model the schedule document and the rows of its tree, both made anew on planChanged and
// changed in place when their rows stay the same (else reset).
//
// The pairing files are read once and kept: again only when one changed on disk (its size or
// time, or reloadTables), never for a change of the plan alone.

#include "pairing/matrix.h"
#include "season/plan_file.h"
#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <map>
#include <string>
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
    const paarung::Ground& ground(int index) const { return m_plan.grounds[std::size_t(index)]; }
    int groundCount() const { return int(m_plan.grounds.size()); }
    int changeCount() const { return int(m_plan.changes.size()); }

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

    // How pairing files are read (LoadMatrixNamingCause); tests count the reads. The tables
    // are read again with it.
    void setTableReader(paarung::TableReader read);

    // The primitive changes made while a batch lives are one change: the plan is judged and
    // planChanged emitted once, when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(PlanDocument& document);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlanDocument& m_document;
    };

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
    // A ground's teams follow only through setTeam.
    void insertGround(int index, paarung::Ground ground);
    paarung::Ground takeGround(int index);
    void setGround(int index, const paarung::Ground& ground);
    // The season's changes of games (moved, cancelled, put back), in the order made.
    void insertChange(int index, paarung::GameChange change);
    paarung::GameChange takeChange(int index);
    void setChange(int index, const paarung::GameChange& change);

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
    void groundsAboutToBeInserted(int first, int last);
    void groundsInserted(int first, int last);
    void groundsAboutToBeRemoved(int first, int last);
    void groundsRemoved(int first, int last);
    void groundChanged(int index);
    // After every change, once its finer signals are out; the problems are judged anew.
    void planChanged();
    void filePathChanged();

private:
    // A pairing file as it was read, with what told whether it changed since.
    struct ReadTable {
        bool existed = false;
        qint64 size = 0;
        QDateTime modified;
        paarung::Outcome outcome{true, {}};
        paarung::TPaarungMatrix matrix{};
    };

    void changed(bool tablesMayDiffer);
    void notify();
    void resolveTables();
    paarung::Outcome readTable(const std::string& path, paarung::TPaarungMatrix& matrix);
    void judge();

    paarung::SeasonPlan m_plan;
    std::vector<paarung::TPaarungMatrix> m_tables;
    std::vector<paarung::PlanProblem> m_tableProblems;
    std::vector<paarung::PlanProblem> m_problems;
    QString m_filePath;
    quint64 m_revision = 0;
    QUndoStack m_undoStack;
    paarung::TableReader m_readTable;
    std::map<std::string, ReadTable> m_readTables; // by absolute path
    int m_batches = 0;                             // batches alive
    bool m_changePending = false;                  // a primitive change waits for notify()
    bool m_tablesPending = false;                  // and it may have named other tables
};
