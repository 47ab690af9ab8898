/*
 * Judges the wishes in plan order, so verdict i belongs to wish i. Missing numbers are looked for
 * first, because WishMet needs a number for every team the wish names.
 */
#include "season/wish_verdicts.h"

#include "season/wish_evaluation.h"

namespace paarung {

std::vector<WishVerdict> JudgeWishes(const SeasonContext& context, std::span<const int> numbers) {
    std::vector<WishVerdict> verdicts;
    for (const Wish& wish : context.plan().wishes) {
        if (!WishHasNumbers(context, wish, numbers))
            verdicts.push_back(WishVerdict::Open);
        else
            verdicts.push_back(WishMet(context, wish, numbers) ? WishVerdict::Met
                                                               : WishVerdict::Broken);
    }
    return verdicts;
}

} // namespace paarung
