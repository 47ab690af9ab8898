/*
 * Keeps the season plan and what is derived from it in step: one pairing table for each league and
 * the list of problems. A primitive change edits the plan and then calls changed(), which counts a
 * revision and either leaves the rest to the open batch or goes straight to notify(). From there
 * resolveTables() runs if a table may differ, otherwise only judge(), and planChanged goes out
 * last. resolveTables() ends in judge() as well, so the problems always follow the tables they
 * rest on. reset() goes past changed() and sends its own signals.
 */
#include "planner/plan_document.h"

#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"
#include "season/game_changes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace paarung;

namespace {

// Any other string is taken as the path of a pairing file, so both forms must be tested before a
// table is made absolute or relative.
bool namesBuiltInTables(const std::string& table) {
    return table.empty() || table == kOriginalTableName;
}

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

PlanDocument::PlanDocument(QObject* parent) : QObject(parent), m_readTable(&LoadMatrixNamingCause) {
    resolveTables();
}

// What is kept came from the former reader, so it is dropped before the tables are resolved with
// the new one.
void PlanDocument::setTableReader(TableReader read) {
    m_readTable = std::move(read);
    m_readTables.clear();
    resolveTables();
}

PlanDocument::Batch::Batch(PlanDocument& document) : m_document(document) {
    ++m_document.m_batches;
}

// Batches nest: an inner one only lowers the count, and the one that brings it to zero notifies. A
// batch in which nothing changed emits nothing, since notify() returns when no change is pending.
PlanDocument::Batch::~Batch() {
    if (--m_document.m_batches == 0)
        m_document.notify();
}

QString PlanDocument::tableFilePath(int league) const {
    const std::string& table = m_plan.leagues[std::size_t(league)].table;
    return namesBuiltInTables(table) ? QString() : qtText(table);
}

// Works on a copy, so the paths in memory stay absolute whatever folder the plan is saved to.
SeasonPlan PlanDocument::planForFile(const QString& filePath) const {
    SeasonPlan plan = m_plan;
    const QDir folder = QFileInfo(filePath).absoluteDir();
    for (League& league : plan.leagues) {
        if (namesBuiltInTables(league.table))
            continue;
        // For a plan in /a/plans, the table /a/tables/x becomes ../tables/x.
        QString relative = folder.relativeFilePath(qtText(league.table));
        // A file beside the plan with the built-in name would come out as just that name and be
        // read as the built-in tables on the next opening. With "./" in front it differs from the
        // name, and reset() makes it absolute again.
        if (relative == QLatin1String(kOriginalTableName))
            relative = QStringLiteral("./") + relative;
        league.table = relative.toStdString();
    }
    return plan;
}

// The order matters: listeners hear aboutToReset while the old plan still stands, and wasReset
// only when plan, path, undo stack, tables and problems all belong to the new one.
void PlanDocument::reset(SeasonPlan plan, const QString& filePath) {
    emit aboutToReset();
    const QDir folder = filePath.isEmpty() ? QDir::current() : QFileInfo(filePath).absoluteDir();
    for (League& league : plan.leagues)
        if (!namesBuiltInTables(league.table))
            league.table =
                QDir::cleanPath(folder.absoluteFilePath(qtText(league.table))).toStdString();
    m_plan = std::move(plan);
    m_filePath = filePath.isEmpty() ? QString() : QFileInfo(filePath).absoluteFilePath();
    // The old commands hold positions in the plan just replaced and must not run on the new one.
    // Clearing also makes the stack clean, so a plan just opened does not count as unsaved.
    m_undoStack.clear();
    ++m_revision;
    m_readTables.clear(); // another plan: its tables as they are now
    resolveTables();
    emit wasReset();
    emit planChanged();
    emit filePathChanged();
}

// Neither the plan nor its revision changes here, so results computed for this revision stay valid
// after saving.
void PlanDocument::markSaved(const QString& filePath) {
    m_filePath = QFileInfo(filePath).absoluteFilePath();
    m_undoStack.setClean();
    emit filePathChanged();
}

// Emptying the store forces a read even when size and time are the same. It passes through
// changed(), so it counts as a revision and waits for an open batch.
void PlanDocument::reloadTables() {
    m_readTables.clear();
    changed(true);
}

// A file is read again only when it is not the one read before: it came or went, or its size
// or time of change differ.
Outcome PlanDocument::readTable(const std::string& path, TPaarungMatrix& matrix) {
    const QFileInfo file(QString::fromStdString(path));
    const bool exists = file.exists();
    const qint64 size = exists ? file.size() : 0;
    const QDateTime modified = exists ? file.lastModified() : QDateTime();
    const auto known = m_readTables.find(path);
    // A missing file matches too, with size 0 and no time, so a failed read is not repeated on
    // each change but answered with the outcome kept.
    if (known != m_readTables.end() && known->second.existed == exists &&
        known->second.size == size && known->second.modified == modified) {
        matrix = known->second.matrix;
        return known->second.outcome;
    }
    ReadTable read{exists, size, modified, m_readTable(path, matrix), {}};
    // Kept after a failure as well, so that a later hit hands out the same matrix and outcome as
    // the read itself.
    read.matrix = matrix;
    m_readTables.insert_or_assign(path, std::move(read));
    return m_readTables.at(path).outcome;
}

void PlanDocument::resolveTables() {
    // Table paths are absolute in memory; the folder only matters for none.
    PlanTables tables = ResolvePlanTables(m_plan, Utf8Path(QDir::currentPath().toStdString()),
                                          [this](const std::string& path, TPaarungMatrix& matrix) {
                                              return readTable(path, matrix);
                                          });
    // Moves only the matrices; the files, problems and unreadable positions in `tables` are still
    // needed below.
    m_tables = std::move(tables.matrices);
    // Files the plan names no more are forgotten.
    std::erase_if(m_readTables, [&tables](const auto& read) {
        return std::find(tables.files.begin(), tables.files.end(), read.first) ==
               tables.files.end();
    });
    // The cause alone leaves the organiser stuck: say where to choose the table anew.
    for (const std::size_t unreadable : tables.unreadable)
        tables.problems[unreadable].message +=
            " Auf der Seite „Staffeln“ lässt sich die Datei mit „Paarungsdatei wählen …“ neu "
            "wählen, oder „Originaltabellen“ nimmt die eingebauten Tabellen.";
    // Kept apart from m_problems so that judge() can add them again after a change that touches no
    // table, without going to the files.
    m_tableProblems = std::move(tables.problems);
    judge();
}

void PlanDocument::judge() {
    m_problems = ValidatePlan(m_plan);
    m_problems.insert(m_problems.end(), m_tableProblems.begin(), m_tableProblems.end());
    // Changes are judged against the fixtures, which only a sound plan has, as on loading.
    if (m_problems.empty())
        m_problems = JudgeChanges(m_plan, m_tables).problems;
}

// The revision rises with each primitive change, also inside a batch: three changes in one batch
// add 3 but lead to one planChanged. The table flag is only ever set here, so a later change that
// leaves the tables alone cannot cancel an earlier one that needs them resolved.
void PlanDocument::changed(bool tablesMayDiffer) {
    ++m_revision;
    m_changePending = true;
    m_tablesPending = m_tablesPending || tablesMayDiffer;
    if (m_batches == 0)
        notify();
}

void PlanDocument::notify() {
    if (!m_changePending)
        return;
    const bool tables = m_tablesPending;
    // Both flags are cleared before planChanged goes out, so a change made by a listener is
    // recorded as a new one and not wiped afterwards.
    m_changePending = false;
    m_tablesPending = false;
    if (tables)
        resolveTables();
    else
        judge();
    emit planChanged();
}

void PlanDocument::setPlanName(const std::string& name) {
    m_plan.name = name;
    emit planNameChanged();
    changed(false);
}

// The index may equal the number of leagues, which appends; it is not checked here.
void PlanDocument::insertLeague(int index, League league) {
    emit leaguesAboutToBeInserted(index, index);
    m_plan.leagues.insert(m_plan.leagues.begin() + index, std::move(league));
    // One table per league at all times; the league's own follows when the change is judged.
    m_tables.insert(m_tables.begin() + index, OriginalTables);
    emit leaguesInserted(index, index);
    changed(true);
}

League PlanDocument::takeLeague(int index) {
    emit leaguesAboutToBeRemoved(index, index);
    League league = std::move(m_plan.leagues[std::size_t(index)]);
    m_plan.leagues.erase(m_plan.leagues.begin() + index);
    // Erased before leaguesRemoved, so a listener that asks for table(index) gets the table of the
    // league now at that position.
    m_tables.erase(m_tables.begin() + index);
    emit leaguesRemoved(index, index);
    changed(true);
    return league;
}

void PlanDocument::setLeagueSettings(int index, const League& settings) {
    League& league = m_plan.leagues[std::size_t(index)];
    // Changes name their league by its name, so they are renamed while `league` still holds the
    // old one.
    for (GameChange& change : m_plan.changes)
        if (change.league == league.name)
            change.league = settings.name;
    // The teams are set aside and put back, so whatever teams `settings` carries are ignored.
    std::vector<PlanTeam> teams = std::move(league.teams);
    league = settings;
    league.teams = std::move(teams);
    emit leagueChanged(index);
    changed(true);
}

// Signals carry the first and last row, both included: three teams at row 2 are announced as 2 to
// 4. An empty list would give a last row before the first, which item models do not accept, hence
// the early return.
void PlanDocument::insertTeams(int league, int first, const std::vector<PlanTeam>& teams) {
    if (teams.empty())
        return;
    std::vector<PlanTeam>& list = m_plan.leagues[std::size_t(league)].teams;
    emit teamsAboutToBeInserted(league, first, first + int(teams.size()) - 1);
    list.insert(list.begin() + first, teams.begin(), teams.end());
    emit teamsInserted(league, first, first + int(teams.size()) - 1);
    emit leagueChanged(league);
    changed(true);
}

std::vector<PlanTeam> PlanDocument::takeTeams(int league, int first, int count) {
    if (count <= 0)
        return {};
    std::vector<PlanTeam>& list = m_plan.leagues[std::size_t(league)].teams;
    emit teamsAboutToBeRemoved(league, first, first + count - 1);
    // Copied out before the erase, so the caller can keep the teams and insert them again at
    // `first` to undo.
    std::vector<PlanTeam> taken(list.begin() + first, list.begin() + first + count);
    list.erase(list.begin() + first, list.begin() + first + count);
    emit teamsRemoved(league, first, first + count - 1);
    emit leagueChanged(league);
    changed(true);
    return taken;
}

void PlanDocument::setTeam(int league, int row, const PlanTeam& team) {
    PlanTeam& current = m_plan.leagues[std::size_t(league)].teams[std::size_t(row)];
    // A copy, since the name in the plan is about to be replaced while the old one is still
    // needed.
    const std::string oldName = current.name;
    if (team.name != oldName) {
        RenameTeam(m_plan, oldName, team.name);
        // The wishes already carry the new name at this point, so they are found by that and not
        // by the old one.
        for (std::size_t w = 0; w < m_plan.wishes.size(); ++w) {
            const Wish& wish = m_plan.wishes[w];
            if (std::find(wish.teams.begin(), wish.teams.end(), team.name) != wish.teams.end())
                emit wishChanged(int(w));
        }
    }
    current = team;
    emit teamChanged(league, row);
    changed(false);
}

void PlanDocument::insertWishes(int first, const std::vector<Wish>& wishes) {
    if (wishes.empty())
        return;
    emit wishesAboutToBeInserted(first, first + int(wishes.size()) - 1);
    m_plan.wishes.insert(m_plan.wishes.begin() + first, wishes.begin(), wishes.end());
    emit wishesInserted(first, first + int(wishes.size()) - 1);
    changed(false);
}

std::vector<Wish> PlanDocument::takeWishes(int first, int count) {
    if (count <= 0)
        return {};
    emit wishesAboutToBeRemoved(first, first + count - 1);
    std::vector<Wish> taken(m_plan.wishes.begin() + first, m_plan.wishes.begin() + first + count);
    m_plan.wishes.erase(m_plan.wishes.begin() + first, m_plan.wishes.begin() + first + count);
    emit wishesRemoved(first, first + count - 1);
    changed(false);
    return taken;
}

void PlanDocument::setWish(int index, const Wish& wish) {
    m_plan.wishes[std::size_t(index)] = wish;
    emit wishChanged(index);
    changed(false);
}

// Announced as a replacement, not row by row, since the number and order of the wishes may both
// differ.
void PlanDocument::setWishes(std::vector<Wish> wishes) {
    emit wishesAboutToBeReplaced();
    m_plan.wishes = std::move(wishes);
    emit wishesReplaced();
    changed(false);
}

void PlanDocument::insertGround(int index, Ground ground) {
    emit groundsAboutToBeInserted(index, index);
    m_plan.grounds.insert(m_plan.grounds.begin() + index, std::move(ground));
    emit groundsInserted(index, index);
    changed(false);
}

Ground PlanDocument::takeGround(int index) {
    emit groundsAboutToBeRemoved(index, index);
    Ground ground = std::move(m_plan.grounds[std::size_t(index)]);
    m_plan.grounds.erase(m_plan.grounds.begin() + index);
    emit groundsRemoved(index, index);
    changed(false);
    return ground;
}

void PlanDocument::setGround(int index, const Ground& ground) {
    // The games moved onto the ground keep it under its new name, and undoing takes it back.
    const std::string& oldName = m_plan.grounds[std::size_t(index)].name;
    for (GameChange& change : m_plan.changes)
        if (change.ground == oldName)
            change.ground = ground.name;
    // Must come after the loop: oldName refers to the name inside this very ground, so assigning
    // first would compare the changes with the new name and miss them.
    m_plan.grounds[std::size_t(index)] = ground;
    emit groundChanged(index);
    changed(false);
}

// Changes of games have no finer signals of their own; listeners learn of them through planChanged
// alone.
void PlanDocument::insertChange(int index, GameChange change) {
    m_plan.changes.insert(m_plan.changes.begin() + index, std::move(change));
    changed(false);
}

void PlanDocument::setChange(int index, const GameChange& change) {
    m_plan.changes[std::size_t(index)] = change;
    changed(false);
}

GameChange PlanDocument::takeChange(int index) {
    GameChange change = std::move(m_plan.changes[std::size_t(index)]);
    m_plan.changes.erase(m_plan.changes.begin() + index);
    changed(false);
    return change;
}
