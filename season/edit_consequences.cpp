/*
 * Compares a plan's state before and after an edit and words each loss as a German sentence. Teams
 * are matched by name; wishes have no such key, so WishConsequences walks both lists in step and
 * relies on `after` keeping the order of `before`.
 */
#include "season/edit_consequences.h"

#include "season/wish_text.h"

#include <algorithm>

namespace paarung {
namespace {

std::string quoted(const std::string& name) {
    return "„" + name + "“";
}

// `wish` once some of its teams are gone: the same wish with fewer teams.
bool isTrimmed(const Wish& wish, const Wish& kept) {
    if (kept.kind != wish.kind || kept.id != wish.id || kept.teams.size() >= wish.teams.size())
        return false;
    // Giving a copy the kept teams lets one comparison cover the rest of the wish. The subset test
    // below then rules out a team that `wish` never had; a wish left with no teams still counts as
    // trimmed.
    Wish same = wish;
    same.teams = kept.teams;
    return same == kept &&
           std::all_of(kept.teams.begin(), kept.teams.end(), [&](const std::string& team) {
               return std::find(wish.teams.begin(), wish.teams.end(), team) != wish.teams.end();
           });
}

} // namespace

std::vector<std::string> NumberConsequences(const League& before, const League& after) {
    std::vector<std::string> sentences;
    for (const PlanTeam& team : before.teams) {
        if (team.number == 0)
            continue;
        const auto now = std::find_if(after.teams.begin(), after.teams.end(),
                                      [&](const PlanTeam& t) { return t.name == team.name; });
        // A changed number counts as lost too: 4 before and 7 after reports the loss of 4.
        if (now != after.teams.end() && now->number != team.number)
            sentences.push_back(quoted(team.name) + " verliert die Schlüsselzahl " +
                                std::to_string(team.number) + ".");
    }
    return sentences;
}

std::vector<std::string> WishConsequences(const std::vector<Wish>& before,
                                          const std::vector<Wish>& after) {
    std::vector<std::string> sentences;
    std::size_t next = 0; // the first wish of `after` not yet matched
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Wish& wish = before[i];
        const std::string name = "Wunsch " + std::to_string(i + 1) + " (" + WishText(wish) + ")";
        // `next` moves on only when a wish is found again. With A, B, C before and A, C after, A
        // matches, B meets C and is reported as dropped, and C then matches the same entry.
        if (next < after.size() && after[next] == wish) {
            ++next;
        } else if (next < after.size() && isTrimmed(wish, after[next])) {
            std::vector<std::string> gone;
            for (const std::string& team : wish.teams)
                if (std::find(after[next].teams.begin(), after[next].teams.end(), team) ==
                    after[next].teams.end())
                    gone.push_back(quoted(team));
            std::string list;
            // Three lost teams read „A“, „B“ und „C“.
            for (std::size_t g = 0; g < gone.size(); ++g)
                list += (g == 0 ? "" : g + 1 == gone.size() ? " und " : ", ") + gone[g];
            sentences.push_back(name + " verliert " + list + ".");
            ++next;
        } else {
            sentences.push_back(name + " wird gestrichen.");
        }
    }
    return sentences;
}

} // namespace paarung
