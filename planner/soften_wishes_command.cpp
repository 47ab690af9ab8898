/*
 * Sets the weight of the given wishes to kSoftenedWeight and, on undo, gives each one back the
 * weight it had when the command was built.
 */
#include "planner/soften_wishes_command.h"

#include "planner/plan_document.h"

#include <utility>

using namespace paarung;

QString SoftenWishesText(std::size_t count) {
    return count == 1 ? QStringLiteral("Diesen Wunsch weich machen")
                      : QStringLiteral("Diese %1 Wünsche weich machen").arg(count);
}

// The base class is initialised first, so rows.size() is still right there; the move then empties
// `rows`, and the body reads m_rows.
SoftenWishesCommand::SoftenWishesCommand(PlanDocument& document, std::vector<int> rows)
    : PlanCommand(document, SoftenWishesText(rows.size())), m_rows(std::move(rows)) {
    for (const int row : m_rows)
        m_before.push_back(document.wish(row).weight);
}

void SoftenWishesCommand::apply() {
    for (const int row : m_rows) {
        Wish wish = m_document.wish(row);
        wish.weight = kSoftenedWeight;
        m_document.setWish(row, wish);
    }
}

void SoftenWishesCommand::revert() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Wish wish = m_document.wish(m_rows[i]);
        wish.weight = m_before[i];
        m_document.setWish(m_rows[i], wish);
    }
}
