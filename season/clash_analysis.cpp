/*
 * Explains a clash of must-wishes across the whole plan by analysing it group by group. For each
 * group a check built on BranchAndBound answers whether a selection of its musts can be met, and
 * AnalyseClash uses that check to find a clash and a correction. The results are translated to
 * plan indices and merged: the best conflict of all groups is kept, while the corrections add up.
 */
#include "season/clash_analysis.h"

#include <algorithm>

namespace paarung {

PlanClash AnalysePlanClash(const WishModel& model, const std::vector<Component>& components,
                           std::size_t first, const std::atomic<bool>* cancel,
                           const ClashLimits& limits) {
    PlanClash found;
    found.conflictIsSmallest = true;
    bool anyConflict = false;
    for (std::size_t c = first; c < components.size(); ++c) {
        const Component& component = components[c];
        std::vector<int> musts; // model indices, in plan order
        for (const int w : component.wishes)
            if (model.wishes[std::size_t(w)].weight == 0)
                musts.push_back(w);
        // The selection counts positions in musts, but the search wants a flag per wish of the
        // model. With musts {4, 9}, a selection {0, 1} enables wish 9 alone.
        const SelectionCheck check = [&](const std::vector<char>& chosen, bool bounded) {
            std::vector<char> enabled(model.wishes.size(), 0);
            for (std::size_t i = 0; i < musts.size(); ++i)
                enabled[std::size_t(musts[i])] = chosen[i];
            BranchAndBound search(component, model, enabled, false, cancel);
            if (bounded)
                search.setNodeLimit(limits.nodesPerCheck);
            const bool feasible = search.feasible();
            found.nodes += search.nodes();
            // A search that hit its limit or was cancelled has decided nothing, so both are asked
            // before feasible is believed.
            const CheckAnswer answer = search.limitReached() ? CheckAnswer::Unknown
                                       : search.cancelled()  ? CheckAnswer::Cancelled
                                       : feasible            ? CheckAnswer::Met
                                                             : CheckAnswer::Clashes;
            return CheckResult{answer, search.nodes()};
        };
        // A later group clashes or not as the search would have found it: unbounded.
        if (c != first) {
            const CheckAnswer whole = check(std::vector<char>(musts.size(), 1), false).answer;
            if (whole == CheckAnswer::Cancelled) {
                found.cancelled = true;
                return found;
            }
            if (whole == CheckAnswer::Met)
                continue;
        }
        // This needs a group whose musts clash together: the caller vouches for the first one, the
        // check above for the later ones.
        const ClashAnswer answer = AnalyseClash(int(musts.size()), check, limits);
        if (answer.cancelled) {
            found.cancelled = true;
            return found;
        }
        std::vector<int> conflict;
        for (const int i : answer.clash)
            conflict.push_back(model.wishes[std::size_t(musts[std::size_t(i)])].planIndex);
        // Smaller wins, then the lower plan indices.
        if (!anyConflict || conflict.size() < found.conflict.size() ||
            (conflict.size() == found.conflict.size() && conflict < found.conflict))
            found.conflict = conflict;
        anyConflict = true;
        // One group without proof is enough to lose the claim, as it may hide a smaller clash than
        // the one kept.
        found.conflictIsSmallest = found.conflictIsSmallest && answer.clashIsSmallest;
        for (const int i : answer.correction)
            found.correction.push_back(model.wishes[std::size_t(musts[std::size_t(i)])].planIndex);
        found.correctionIsFewest = found.correctionIsFewest && answer.correctionIsFewest;
    }
    // Each group appended its own part, so the order over the whole plan is made here.
    std::sort(found.correction.begin(), found.correction.end());
    return found;
}

} // namespace paarung
