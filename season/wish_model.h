#pragma once

// The wishes of a sound plan as constraints on team -> number variables, the form in which
// the search works: every wish is a conjunction of parts, each part about one team (the
// numbers it may get) or two teams (for each number of the first, the numbers the second
// may get), or several teams at once (nary_parts.h: together, a ground's capacity). A
// must-wish restricts the numbers; a soft wish costs its weight when broken.

#include "season/nary_parts.h"
#include "season/season_context.h"

#include <array>
#include <vector>

namespace paarung {

struct UnaryPart {
    int team;
    NumberSet allowed;
};

struct BinaryPart {
    int a;
    int b;
    std::array<NumberSet, kMaxTeams + 1> forA{}; // forA[na]: numbers of b allowed with a = na
    std::array<NumberSet, kMaxTeams + 1> forB{}; // forB[nb]: numbers of a allowed with b = nb
};

struct ModelWish {
    int planIndex; // position in plan.wishes
    int weight;    // 0 for a must-wish
    std::vector<int> teams;
    std::vector<UnaryPart> unary;
    std::vector<BinaryPart> binary;
    std::vector<NaryPart> nary;
};

struct WishModel {
    std::vector<ModelWish> wishes; // in plan order
};

WishModel BuildWishModel(const SeasonContext& context);

} // namespace paarung
