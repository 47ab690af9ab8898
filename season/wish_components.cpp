/*
 * Joins teams in a union-find, first along each wish and then within each league, and afterwards
 * turns the groups into components. Every union must precede the first component, since a later
 * one could change a group's root.
 */
#include "season/wish_components.h"

#include "season/union_find.h"

namespace paarung {

std::vector<Component> WishComponents(const SeasonContext& context, const WishModel& model) {
    const int teams = context.teamCount();
    UnionFind groups{std::size_t(teams)};
    std::vector<char> named(std::size_t(teams), 0);
    for (const ModelWish& wish : model.wishes)
        for (const int team : wish.teams) {
            named[std::size_t(team)] = 1;
            // Joining each team to the wish's first is enough: teams 4, 7, 9 become one group
            // through 7-4 and 9-4.
            groups.unite(std::size_t(team), std::size_t(wish.teams.front()));
        }
    // Distinct numbers tie the named teams of a league together.
    std::vector<int> firstNamed(std::size_t(context.leagueCount()), -1);
    for (int t = 0; t < teams; ++t) {
        if (!named[std::size_t(t)])
            continue;
        int& first = firstNamed[std::size_t(context.leagueOf(t))];
        if (first < 0)
            first = t;
        groups.unite(std::size_t(t), std::size_t(first));
    }
    std::vector<int> componentOfRoot(std::size_t(teams), -1);
    std::vector<Component> components;
    std::vector<std::vector<int>> leagueIds;
    for (int t = 0; t < teams; ++t) {
        if (!named[std::size_t(t)])
            continue;
        // Teams are visited in ascending index, so components are ordered by their lowest team,
        // whichever member is the root.
        int& index = componentOfRoot[groups.find(std::size_t(t))];
        if (index < 0) {
            index = int(components.size());
            components.emplace_back();
            leagueIds.emplace_back(std::size_t(context.leagueCount()), -1);
        }
        // Taken only after the vector may have grown, which would invalidate an earlier reference.
        Component& component = components[std::size_t(index)];
        int& leagueId = leagueIds[std::size_t(index)][std::size_t(context.leagueOf(t))];
        if (leagueId < 0)
            leagueId = component.leagueCount++;
        component.teams.push_back(t);
        component.league.push_back(leagueId);
        component.usable.push_back(context.usableNumbers(context.leagueOf(t)));
    }
    for (std::size_t w = 0; w < model.wishes.size(); ++w) {
        // The first team stands for the whole wish, so `teams` must not be empty.
        const std::size_t root = groups.find(std::size_t(model.wishes[w].teams.front()));
        components[std::size_t(componentOfRoot[root])].wishes.push_back(int(w));
    }
    return components;
}

} // namespace paarung
