#pragma once

// The undoable changes of the plan's grounds (plan_commands.h explains the commands). A
// ground's name is also the teams' word for it: renaming a ground renames it in every team
// that names it, and removing one leaves those teams without a ground, each in one step.
// Games moved onto a removed ground keep its name as their venue.

#include "planner/plan_commands.h"

class InsertGroundCommand : public PlanCommand {
public:
    InsertGroundCommand(PlanDocument& document, int index, paarung::Ground ground);
    void apply() override;
    void revert() override;

private:
    int m_index;
    paarung::Ground m_ground;
};

class RemoveGroundCommand : public PlanCommand {
public:
    RemoveGroundCommand(PlanDocument& document, int index);
    void apply() override;
    void revert() override;

private:
    int m_index;
    paarung::Ground m_ground;
    std::vector<paarung::TeamPlace> m_teams; // the teams that named it
    std::vector<std::size_t> m_changes;      // the changes that moved games onto it
};

// Name, capacity, address or weight of a ground; a new name reaches its teams.
class ChangeGroundCommand : public PlanCommand {
public:
    ChangeGroundCommand(PlanDocument& document, int index, paarung::Ground ground,
                        const QString& text);
    void apply() override;
    void revert() override;

private:
    void setTeamsGround(const std::string& ground);

    int m_index;
    paarung::Ground m_before;
    paarung::Ground m_after;
    std::vector<paarung::TeamPlace> m_teams; // the teams that name it
};
