/*
 * Holds the undoable edits of the plan. A command works out in its constructor what the document
 * holds before and after the edit and stores both as values; apply and revert then only write
 * them. Where an edit makes games vanish, the changes made to those games are found on a copy of
 * the plan, taken out before the edit and put back at the end of the undo. Rows and places are
 * stored as plain indices, so a command fits only the document state it was built on, which the
 * strict order of an undo stack restores.
 */
#include "planner/plan_commands.h"

#include "planner/plan_document.h"
#include "season/edit_consequences.h"
#include "season/game_changes.h"
#include "season/plan_edits.h"

#include <algorithm>
#include <set>

using namespace paarung;

namespace {

// Brings league `index` to `target`, which has as many teams: the teams that differ, then
// the settings.
void applyLeague(PlanDocument& document, int index, const League& target) {
    // Runs over the target's rows, so teams must have been inserted or taken before this call.
    // Equal teams are skipped and cause no change in the document.
    for (std::size_t row = 0; row < target.teams.size(); ++row)
        if (!(document.league(index).teams[row] == target.teams[row]))
            document.setTeam(index, int(row), target.teams[row]);
    // With the document's own teams put in, the comparison below can differ only in the settings.
    League settings = target;
    settings.teams = document.league(index).teams;
    if (!(settings == document.league(index)))
        document.setLeagueSettings(index, target);
}

// An equal list is not set again, so a command that leaves the wishes alone does not touch them.
void applyWishes(PlanDocument& document, const std::vector<Wish>& wishes) {
    if (document.plan().wishes != wishes)
        document.setWishes(wishes);
}

// Turns 4, 1, 4 into 1, 4. Removing back to front and inserting front to back both need this
// order, and a row named twice would otherwise take a second, wrong entry with it.
std::vector<int> ascendingOnce(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The changes whose game the document's plan has and `after` (with `tablesAfter`) has not.
DroppedChanges droppedChanges(const PlanDocument& document, const SeasonPlan& after,
                              const std::vector<TPaarungMatrix>& tablesAfter) {
    // Reads the document as the state before the edit, so it must run before anything is applied.
    // Each change is copied along with its place in the present list.
    DroppedChanges dropped;
    for (const std::size_t index :
         ChangesLostByEdit(document.plan(), document.tables(), after, tablesAfter))
        dropped.emplace_back(index, document.plan().changes[index]);
    return dropped;
}

// The places refer to the list that still has the changes, so the sentences are made in the
// constructors and stored, not built when asked for.
std::vector<std::string> droppedConsequences(const PlanDocument& document,
                                             const DroppedChanges& dropped) {
    std::vector<std::size_t> places;
    for (const auto& [index, change] : dropped)
        places.push_back(index);
    return LostChangeConsequences(document.plan(), places);
}

// Goes from the last place to the first, relying on ascending places. With 2 and 5, taking 2 first
// would move the other change to 4.
void dropChanges(PlanDocument& document, const DroppedChanges& dropped) {
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        document.takeChange(int(it->first));
}

// The other way round: with 2 and 5, the change at 2 must be back before 5 is the right place
// again.
void bringBackChanges(PlanDocument& document, const DroppedChanges& dropped) {
    for (const auto& [index, change] : dropped)
        document.insertChange(int(index), change);
}

QString quotedName(const std::string& name) {
    return QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"');
}

} // namespace

PlanCommand::PlanCommand(PlanDocument& document, const QString& text)
    : QUndoCommand(text), m_document(document) {}

// Pushing a command on a QUndoStack calls this too, so the first run and a later redo take the
// same path. The batch lives until the end of the function and so spans all steps of the edit.
void PlanCommand::redo() {
    const PlanDocument::Batch batch(m_document);
    apply();
}

void PlanCommand::undo() {
    const PlanDocument::Batch batch(m_document);
    revert();
}

SetPlanNameCommand::SetPlanNameCommand(PlanDocument& document, std::string name)
    : PlanCommand(document, QStringLiteral("Saisonname ändern")), m_before(document.plan().name),
      m_after(std::move(name)) {}

void SetPlanNameCommand::apply() {
    m_document.setPlanName(m_after);
}

void SetPlanNameCommand::revert() {
    m_document.setPlanName(m_before);
}

// The text is built in the base class, which is initialised before the members, so the name is
// read before the league is moved away.
InsertLeagueCommand::InsertLeagueCommand(PlanDocument& document, int index, League league)
    : PlanCommand(document, QStringLiteral("Staffel %1 anlegen").arg(quotedName(league.name))),
      m_index(index), m_league(std::move(league)) {}

void InsertLeagueCommand::apply() {
    m_document.insertLeague(m_index, m_league);
}

void InsertLeagueCommand::revert() {
    m_document.takeLeague(m_index);
}

// Plays the removal through on copies of the plan and the tables, leaving the document as it is,
// so consequences() can be asked before the command runs.
RemoveLeagueCommand::RemoveLeagueCommand(PlanDocument& document, int index)
    : PlanCommand(document,
                  QStringLiteral("Staffel %1 entfernen").arg(quotedName(document.league(index).name))),
      m_index(index), m_league(document.league(index)), m_wishesBefore(document.plan().wishes) {
    std::set<std::string> teams;
    for (const PlanTeam& team : m_league.teams)
        teams.insert(team.name);
    m_wishesAfter = WishesWithoutTeams(m_wishesBefore, teams);
    SeasonPlan after = document.plan();
    after.leagues.erase(after.leagues.begin() + index);
    after.wishes = m_wishesAfter;
    // The tables run parallel to the leagues. Without erasing the same index here, each later
    // league would be paired with the table of the one before it.
    std::vector<TPaarungMatrix> tablesAfter = document.tables();
    tablesAfter.erase(tablesAfter.begin() + index);
    m_droppedChanges = droppedChanges(document, after, tablesAfter);
    m_changeConsequences = droppedConsequences(document, m_droppedChanges);
}

// The changes go first, while their stored places and the league they belong to are still there;
// the league goes last.
void RemoveLeagueCommand::apply() {
    dropChanges(m_document, m_droppedChanges);
    applyWishes(m_document, m_wishesAfter);
    m_document.takeLeague(m_index);
}

// Undoes the steps of apply in reverse, so wishes and changes return to a plan that has their
// teams again.
void RemoveLeagueCommand::revert() {
    m_document.insertLeague(m_index, m_league);
    applyWishes(m_document, m_wishesBefore);
    bringBackChanges(m_document, m_droppedChanges);
}

std::vector<std::string> RemoveLeagueCommand::consequences() const {
    std::vector<std::string> sentences = WishConsequences(m_wishesBefore, m_wishesAfter);
    sentences.insert(sentences.end(), m_changeConsequences.begin(), m_changeConsequences.end());
    return sentences;
}

ChangeLeagueCommand::ChangeLeagueCommand(PlanDocument& document, int index, League settings,
                                         const QString& text)
    : PlanCommand(document, text), m_index(index), m_before(document.league(index)) {
    // Teams passed in with the settings are ignored; the document's own take their place before
    // the result is worked out. This also keeps the team count that applyLeague relies on.
    settings.teams = m_before.teams;
    m_after = FollowTeamsAndScheme(m_before, std::move(settings));
}

void ChangeLeagueCommand::apply() {
    applyLeague(m_document, m_index, m_after);
}

void ChangeLeagueCommand::revert() {
    applyLeague(m_document, m_index, m_before);
}

InsertTeamsCommand::InsertTeamsCommand(PlanDocument& document, int league, int first,
                                       std::vector<PlanTeam> teams)
    : PlanCommand(document,
                  teams.size() == 1
                      ? QStringLiteral("Mannschaft %1 hinzufügen").arg(quotedName(teams[0].name))
                      : QStringLiteral("%1 Mannschaften einfügen").arg(teams.size())),
      m_league(league), m_first(first), m_before(document.league(league)) {
    League after = m_before;
    after.teams.insert(after.teams.begin() + first, teams.begin(), teams.end());
    m_after = FollowTeamsAndScheme(m_before, std::move(after));
    // Takes the new teams from the finished league, not from the argument, so they go in just as
    // m_after has them. With first 3 and two teams these are its rows 3 and 4.
    m_teams.assign(m_after.teams.begin() + first,
                   m_after.teams.begin() + first + std::ptrdiff_t(teams.size()));
}

// Inserting comes first, as applyLeague compares row by row and needs the full count. It then
// brings the other teams and the settings to m_after.
void InsertTeamsCommand::apply() {
    m_document.insertTeams(m_league, m_first, m_teams);
    applyLeague(m_document, m_league, m_after);
}

// Taking the inserted block out first gives the league its old count, so the rows line up with
// m_before again.
void InsertTeamsCommand::revert() {
    m_document.takeTeams(m_league, m_first, int(m_teams.size()));
    applyLeague(m_document, m_league, m_before);
}

// The text stays empty at first because the number of teams is known only once the rows are sorted
// and freed of duplicates.
RemoveTeamsCommand::RemoveTeamsCommand(PlanDocument& document, int league, std::vector<int> rows)
    : PlanCommand(document, {}), m_league(league), m_rows(ascendingOnce(std::move(rows))),
      m_before(document.league(league)), m_wishesBefore(document.plan().wishes) {
    League after = m_before;
    std::set<std::string> removed;
    // From the last row to the first, so the rows still to come keep their index. The name is read
    // before its team is erased.
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        removed.insert(after.teams[std::size_t(*row)].name);
        after.teams.erase(after.teams.begin() + *row);
    }
    m_after = FollowTeamsAndScheme(m_before, std::move(after));
    m_wishesAfter = WishesWithoutTeams(m_wishesBefore, removed);
    SeasonPlan afterPlan = document.plan();
    afterPlan.leagues[std::size_t(league)] = m_after;
    afterPlan.wishes = m_wishesAfter;
    // The number of leagues stays the same, so the document's tables still match and are passed as
    // they are.
    m_droppedChanges = droppedChanges(document, afterPlan, document.tables());
    m_changeConsequences = droppedConsequences(document, m_droppedChanges);
    setText(m_rows.size() == 1 ? QStringLiteral("Mannschaft %1 entfernen")
                                     .arg(quotedName(m_before.teams[std::size_t(m_rows[0])].name))
                               : QStringLiteral("%1 Mannschaften entfernen").arg(m_rows.size()));
}

// Changes and wishes go while the teams they refer to still stand. The settings come last, since
// applyLeague needs the league already at its new size.
void RemoveTeamsCommand::apply() {
    dropChanges(m_document, m_droppedChanges);
    applyWishes(m_document, m_wishesAfter);
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        m_document.takeTeams(m_league, *row, 1);
    applyLeague(m_document, m_league, m_after);
}

// Puts the teams back in ascending order: with rows 1 and 3 of four removed, inserting at 1 makes
// three teams, and only then is 3 a valid place. The changes return last, when teams, numbers and
// wishes are as before.
void RemoveTeamsCommand::revert() {
    for (const int row : m_rows)
        m_document.insertTeams(m_league, row, {m_before.teams[std::size_t(row)]});
    applyLeague(m_document, m_league, m_before);
    applyWishes(m_document, m_wishesBefore);
    bringBackChanges(m_document, m_droppedChanges);
}

// Lists the effects on numbers first, then on wishes, then on changed games.
std::vector<std::string> RemoveTeamsCommand::consequences() const {
    std::vector<std::string> sentences = NumberConsequences(m_before, m_after);
    for (std::string& sentence : WishConsequences(m_wishesBefore, m_wishesAfter))
        sentences.push_back(std::move(sentence));
    sentences.insert(sentences.end(), m_changeConsequences.begin(), m_changeConsequences.end());
    return sentences;
}

ChangeTeamCommand::ChangeTeamCommand(PlanDocument& document, int league, int row, PlanTeam team,
                                     const QString& text)
    : PlanCommand(document, text), m_league(league), m_row(row),
      m_before(document.league(league).teams[std::size_t(row)]), m_after(std::move(team)) {
    // With the same number no changes are looked up, and the empty list makes dropping and
    // bringing back do nothing.
    if (m_after.number == m_before.number)
        return;
    // Only the number decides which games go; a new name is carried to the changes.
    SeasonPlan after = document.plan();
    after.leagues[std::size_t(league)].teams[std::size_t(row)].number = m_after.number;
    m_droppedChanges = droppedChanges(document, after, document.tables());
    m_changeConsequences = droppedConsequences(document, m_droppedChanges);
}

// Drops the changes before the new number is set; revert sets the old number first, so the changes
// come back to a plan that has their games.
void ChangeTeamCommand::apply() {
    dropChanges(m_document, m_droppedChanges);
    m_document.setTeam(m_league, m_row, m_after);
}

void ChangeTeamCommand::revert() {
    m_document.setTeam(m_league, m_row, m_before);
    bringBackChanges(m_document, m_droppedChanges);
}

AssignNumbersCommand::AssignNumbersCommand(PlanDocument& document, Numbers numbers,
                                           const QString& text)
    : PlanCommand(document, text), m_after(std::move(numbers)) {
    // All new numbers go into one copy before the lost changes are looked up. If two teams swap 3
    // and 5, the swap is judged as a whole and not by a state in between where both have the same
    // number.
    SeasonPlan after = document.plan();
    for (const auto& [league, teams] : m_after)
        for (const auto& [row, number] : teams) {
            PlanTeam& team = after.leagues[std::size_t(league)].teams[std::size_t(row)];
            // Saved just before the copy is overwritten. It covers only the teams in m_after, so
            // undo leaves the others alone.
            m_before[league][row] = team.number;
            team.number = number;
        }
    m_droppedChanges = droppedChanges(document, after, document.tables());
    m_changeConsequences = droppedConsequences(document, m_droppedChanges);
}

// Serves both directions. It takes the team as the document has it and replaces only the number,
// and skips teams that have it already.
void AssignNumbersCommand::setNumbers(const Numbers& numbers) {
    for (const auto& [league, teams] : numbers)
        for (const auto& [row, number] : teams) {
            PlanTeam team = m_document.league(league).teams[std::size_t(row)];
            if (team.number == number)
                continue;
            team.number = number;
            m_document.setTeam(league, row, team);
        }
}

void AssignNumbersCommand::apply() {
    dropChanges(m_document, m_droppedChanges);
    setNumbers(m_after);
}

void AssignNumbersCommand::revert() {
    setNumbers(m_before);
    bringBackChanges(m_document, m_droppedChanges);
}

InsertWishesCommand::InsertWishesCommand(PlanDocument& document, int first,
                                         std::vector<Wish> wishes, const QString& text)
    : PlanCommand(document, text), m_first(first), m_wishes(std::move(wishes)) {}

void InsertWishesCommand::apply() {
    m_document.insertWishes(m_first, m_wishes);
}

// The wishes went in as one block, so its start and length are enough to take them out.
void InsertWishesCommand::revert() {
    m_document.takeWishes(m_first, int(m_wishes.size()));
}

// Copies the wishes in the order of m_rows, so entry i of both lists belongs together; revert
// depends on that.
RemoveWishesCommand::RemoveWishesCommand(PlanDocument& document, std::vector<int> rows,
                                         const QString& text)
    : PlanCommand(document, text), m_rows(ascendingOnce(std::move(rows))) {
    for (const int row : m_rows)
        m_removed.push_back(document.wish(row));
}

// Back to front, so that no removal shifts a row still to be removed.
void RemoveWishesCommand::apply() {
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        m_document.takeWishes(*row, 1);
}

// Ascending, so that all earlier wishes are back and each one lands on its old row.
void RemoveWishesCommand::revert() {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_document.insertWishes(m_rows[i], {m_removed[i]});
}

ChangeWishCommand::ChangeWishCommand(PlanDocument& document, int index, Wish wish,
                                     const QString& text)
    : PlanCommand(document, text), m_index(index), m_before(document.wish(index)),
      m_after(std::move(wish)) {}

// Replacing a wish shifts no other, so the same index serves to undo it.
void ChangeWishCommand::apply() {
    m_document.setWish(m_index, m_after);
}

void ChangeWishCommand::revert() {
    m_document.setWish(m_index, m_before);
}
