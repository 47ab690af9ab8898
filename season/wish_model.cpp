/*
 * Compiles the wishes of a plan into tables of allowed numbers by asking the functions of
 * wish_evaluation.h about every usable number or pair of numbers, so no wish's meaning is repeated
 * here. BuildWishModel takes the wishes in plan order, turns team names into indices and chooses
 * the kind of part by the kind of wish. Numbers a league can't use are not tried, so they are
 * missing from the tables.
 */
#include "season/wish_model.h"

#include "season/wish_evaluation.h"

namespace paarung {
namespace {

// Calls f with the index of each set bit, lowest first: 0b10110 gives 1, 2, 4. The step clears the
// lowest set bit, and the loop test keeps 0 from __builtin_ctz, which is undefined for it.
template <class F> void forEachNumber(NumberSet mask, F&& f) {
    for (; mask != 0; mask &= mask - 1)
        f(__builtin_ctz(mask));
}

UnaryPart unaryPart(const SeasonContext& context, const Wish& wish, int team) {
    UnaryPart part{team, 0};
    forEachNumber(context.usableNumbers(context.leagueOf(team)), [&](int n) {
        if (TeamWishMet(context, wish, team, n))
            part.allowed |= NumberBit(n);
    });
    return part;
}

// Expects part.a and part.b to be set and the tables to be zero. Each fitting pair is entered in
// both tables, so forA and forB always describe the same relation.
BinaryPart sharedGroundPart(const SeasonContext& context, BinaryPart part) {
    const NumberSet usableB = context.usableNumbers(context.leagueOf(part.b));
    forEachNumber(context.usableNumbers(context.leagueOf(part.a)), [&](int na) {
        forEachNumber(usableB, [&](int nb) {
            if (SharedGroundMet(context, part.a, na, part.b, nb)) {
                part.forA[std::size_t(na)] |= NumberBit(nb);
                part.forB[std::size_t(nb)] |= NumberBit(na);
            }
        });
    });
    return part;
}

BinaryPart binaryPart(const SeasonContext& context, const Wish& wish, std::size_t i,
                      std::size_t j) {
    BinaryPart part;
    part.a = context.teamIndex(wish.teams[i]);
    part.b = context.teamIndex(wish.teams[j]);
    if (wish.kind == WishKind::Venue) // the most common pair, judged without name look-ups
        return sharedGroundPart(context, part);
    const NumberSet usableB = context.usableNumbers(context.leagueOf(part.b));
    forEachNumber(context.usableNumbers(context.leagueOf(part.a)), [&](int na) {
        forEachNumber(usableB, [&](int nb) {
            // i goes with na and j with nb; swapping only one of them would judge the wrong team.
            if (WishPairMet(context, wish, i, na, j, nb)) {
                part.forA[std::size_t(na)] |= NumberBit(nb);
                part.forB[std::size_t(nb)] |= NumberBit(na);
            }
        });
    });
    return part;
}

} // namespace

WishModel BuildWishModel(const SeasonContext& context) {
    WishModel model;
    const SeasonPlan& plan = context.plan();
    for (std::size_t w = 0; w < plan.wishes.size(); ++w) {
        const Wish& wish = plan.wishes[w];
        ModelWish compiled{int(w), wish.weight.value_or(0), {}, {}, {}, {}};
        for (const std::string& name : wish.teams)
            compiled.teams.push_back(context.teamIndex(name));
        // Wishes about several teams must be sorted out first, because the next branch takes
        // everything that isn't about pairs as a wish about its first team. Of four teams, a
        // same-number wish gets 3 pairs, a venue wish all 6.
        if (WishIsAboutSeveral(wish.kind))
            compiled.nary.push_back(BuildNaryPart(context, wish));
        else if (!WishIsAboutPairs(wish.kind))
            compiled.unary.push_back(unaryPart(context, wish, compiled.teams.front()));
        else if (wish.kind == WishKind::SameNumber)
            // Equality carries over: the first team paired with each other one suffices.
            for (std::size_t j = 1; j < wish.teams.size(); ++j)
                compiled.binary.push_back(binaryPart(context, wish, 0, j));
        else
            for (std::size_t i = 0; i < wish.teams.size(); ++i)
                for (std::size_t j = i + 1; j < wish.teams.size(); ++j)
                    compiled.binary.push_back(binaryPart(context, wish, i, j));
        model.wishes.push_back(std::move(compiled));
    }
    return model;
}

} // namespace paarung
