#pragma once

// Makes must-wishes soft, all in one undoable step: what the key-number search proposes when
// the must-wishes clash (the fewest that, made soft, let the others be met).

#include "planner/plan_commands.h"

#include <optional>

// Each wish made soft gets this weight, the highest there is: the search still meets it
// wherever the others allow.
inline constexpr int kSoftenedWeight = paarung::kMaxWeight;

class SoftenWishesCommand : public PlanCommand {
public:
    // `rows`: must-wishes of the document, each once.
    SoftenWishesCommand(PlanDocument& document, std::vector<int> rows);
    void apply() override;
    void revert() override;

private:
    std::vector<int> m_rows;
    std::vector<std::optional<int>> m_before; // the weights, per row
};

// "Diesen Wunsch weich machen", "Diese 2 Wünsche weich machen": the step for `count` wishes.
QString SoftenWishesText(std::size_t count);
