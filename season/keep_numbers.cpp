#include "season/keep_numbers.h"

#include <algorithm>

namespace paarung {

KeptNumbersResult SearchKeepingNumbers(const SeasonContext& context,
                                       const std::vector<TPaarungMatrix>& tables,
                                       KeyNumberOptions options) {
    const SeasonPlan& real = context.plan();
    const std::vector<int> current = context.planNumbers();
    const int keepWishes = int(std::ranges::count_if(current, [](int n) { return n != 0; }));
    // One more than all changes together: no number kept is worth a soft wish's least weight.
    const int scale = keepWishes + 1;

    SeasonPlan weighted = real;
    for (Wish& wish : weighted.wishes)
        if (wish.weight)
            *wish.weight *= scale;
    for (int t = 0; t < context.teamCount(); ++t) {
        if (current[std::size_t(t)] == 0)
            continue;
        Wish keep;
        keep.kind = WishKind::Fixed;
        keep.teams = {context.team(t).name};
        keep.number = current[std::size_t(t)];
        keep.weight = 1;
        weighted.wishes.push_back(std::move(keep));
    }

    options.drawSeed.reset();
    if (options.progress)
        options.progress = [show = std::move(options.progress), scale](KeyNumberProgress reached) {
            if (reached.bestCost)
                *reached.bestCost /= scale;
            reached.lowerBound /= scale;
            show(reached);
        };
    const SeasonContext weightedContext(weighted, tables);
    KeptNumbersResult kept;
    kept.search = SearchKeyNumbers(weightedContext, options);
    KeyNumberResult& result = kept.search;
    if (result.status != KeyNumberResult::Status::Solved)
        return kept;
    const int realWishes = int(real.wishes.size());
    std::erase_if(result.violated, [realWishes](int w) { return w >= realWishes; });
    // Weighted, a cost is real cost * scale + changes with changes < scale: both the cost
    // and a bound below it give the real ones by whole division.
    result.cost /= scale;
    result.lowerBound /= scale;
    for (int t = 0; t < context.teamCount(); ++t)
        if (current[std::size_t(t)] != 0 && result.numbers[std::size_t(t)] != current[std::size_t(t)])
            kept.changed.push_back(t);
    return kept;
}

} // namespace paarung
