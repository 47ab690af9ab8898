/*
 * Undoable edits that keep the ground list and the teams' and moved games' references to it in
 * step. References are by name, so each constructor searches the plan before anything changes and
 * stores the places it finds. The apply and revert methods then work from these stored places and
 * the stored ground, and each must run on the plan state the other left behind.
 */
#include "planner/ground_commands.h"

#include "planner/plan_document.h"
#include "season/club_ground_edits.h"

using namespace paarung;

namespace {

QString quotedName(const std::string& name) {
    return QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"');
}

// The team is copied, changed and handed back whole through the document. A team that already has
// this ground is skipped, so a change of capacity alone rewrites no team.
void setGroundOf(PlanDocument& document, TeamPlace place, const std::string& ground) {
    PlanTeam team = document.league(place.league).teams[std::size_t(place.team)];
    if (team.ground == ground)
        return;
    team.ground = ground;
    document.setTeam(place.league, place.team, team);
}

} // namespace

InsertGroundCommand::InsertGroundCommand(PlanDocument& document, int index, Ground ground)
    : PlanCommand(document, QStringLiteral("Platz %1 anlegen").arg(quotedName(ground.name))),
      m_index(index), m_ground(std::move(ground)) {}

void InsertGroundCommand::apply() {
    m_document.insertGround(m_index, m_ground);
}

void InsertGroundCommand::revert() {
    m_document.takeGround(m_index);
}

// Members are initialised in the order of their declaration, so m_ground is filled before the two
// searches use its name. The searches must run here, because after apply the teams no longer name
// the ground.
RemoveGroundCommand::RemoveGroundCommand(PlanDocument& document, int index)
    : PlanCommand(document, QStringLiteral("Platz %1 entfernen")
                                .arg(quotedName(document.ground(index).name))),
      m_index(index), m_ground(document.ground(index)),
      m_teams(TeamsOnGround(document.plan(), m_ground.name)),
      m_changes(ChangesOnGround(document.plan(), m_ground.name)) {}

void RemoveGroundCommand::apply() {
    for (const TeamPlace place : m_teams)
        setGroundOf(m_document, place, {});
    for (const std::size_t index : m_changes) {
        GameChange change = m_document.plan().changes[index];
        KeepGroundAsVenue(change);
        m_document.setChange(int(index), change);
    }
    m_document.takeGround(m_index);
}

void RemoveGroundCommand::revert() {
    // The ground returns at its old index before the stored teams and changes name it again.
    m_document.insertGround(m_index, m_ground);
    for (const TeamPlace place : m_teams)
        setGroundOf(m_document, place, m_ground.name);
    for (const std::size_t index : m_changes) {
        GameChange change = m_document.plan().changes[index];
        change.ground = m_ground.name;
        change.venue.clear();
        m_document.setChange(int(index), change);
    }
}

// The teams are found under the old name; both directions then address them by place, whichever
// name they carry.
ChangeGroundCommand::ChangeGroundCommand(PlanDocument& document, int index, Ground ground,
                                         const QString& text)
    : PlanCommand(document, text), m_index(index), m_before(document.ground(index)),
      m_after(std::move(ground)), m_teams(TeamsOnGround(document.plan(), m_before.name)) {}

void ChangeGroundCommand::setTeamsGround(const std::string& ground) {
    for (const TeamPlace place : m_teams)
        setGroundOf(m_document, place, ground);
}

void ChangeGroundCommand::apply() {
    m_document.setGround(m_index, m_after);
    setTeamsGround(m_after.name);
}

void ChangeGroundCommand::revert() {
    m_document.setGround(m_index, m_before);
    setTeamsGround(m_before.name);
}
