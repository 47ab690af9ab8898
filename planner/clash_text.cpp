/*
 * Turns plan indices of wishes into German text, with one wording for a single wish and one for
 * several.
 */
#include "planner/clash_text.h"

#include "planner/display_texts.h"
#include "season/wish_text.h"

QString clashSentence(const paarung::SeasonPlan& plan, const std::vector<int>& clash) {
    if (clash.empty())
        return {};
    // Indices are used unchecked, so each must lie within plan.wishes.
    auto described = [&plan](int w) {
        return QStringLiteral("%1 (%2)").arg(
            qtText(paarung::WishLabel(plan, std::size_t(w))),
            qtText(paarung::WishText(plan.wishes[std::size_t(w)])));
    };
    if (clash.size() == 1)
        return QStringLiteral("Der Muss-Wunsch %1 lässt sich mit diesen Tabellen und Terminen "
                              "allein nicht erfüllen.")
            .arg(described(clash.front()));
    QStringList parts;
    for (const int w : clash)
        parts.append(described(w));
    // At least two wishes are left here, so A, B, C become "A, B und C".
    const QString last = parts.takeLast();
    // Both texts go in through one arg call, so a "%3" inside a wish's text is not replaced.
    return QStringLiteral("Diese %1 Muss-Wünsche widersprechen sich: %2 und %3. Ohne einen "
                          "beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder "
                          "streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch "
                          "(Gewicht).")
        .arg(clash.size())
        .arg(parts.join(QStringLiteral(", ")), last);
}
