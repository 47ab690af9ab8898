#pragma once

// Whether given key numbers meet a wish: the meaning of every kind of wish, written once
// (together and a ground's capacity in nary_parts.h).
// `paarung verify` judges a plan's own numbers with it, and the search compiles its
// constraints from it, number by number.

#include "season/season_context.h"

#include <span>
#include <vector>

namespace paarung {

// `numbers` holds a number per team index (SeasonContext); 0 means none.
// Whether every team that `wish` names has a number.
bool WishHasNumbers(const SeasonContext& context, const Wish& wish, std::span<const int> numbers);

// Whether `numbers` meet `wish`; every team it names must have a number.
bool WishMet(const SeasonContext& context, const Wish& wish, std::span<const int> numbers);

// Whether a wish about one team's own number (home, start, number, not-number, fixed) is
// met when `team` (its index) has `number`; true for the other kinds.
bool TeamWishMet(const SeasonContext& context, const Wish& wish, int team, int number);

// Whether the teams at positions i and j of `wish.teams`, with numbers ni and nj, meet the
// part of a venue, same-number or match wish that concerns the two of them. A venue or
// same-number wish is met when every pair of its teams is; a match wish is its one pair.
bool WishPairMet(const SeasonContext& context, const Wish& wish, std::size_t i, int ni,
                 std::size_t j, int nj);

// Whether teams a and b (indices) with numbers na and nb are never at home on the same
// date: the same day of play within a league, the same calendar date across leagues.
bool SharedGroundMet(const SeasonContext& context, int a, int na, int b, int nb);

// Whether the wish's teams constrain each other (venue, match, same-number) rather than
// each its own number.
bool WishIsAboutPairs(WishKind kind);

// Whether the wish's teams are judged all at once (together, a ground's capacity).
bool WishIsAboutSeveral(WishKind kind);

// The numbers of the wish's teams, in the order it names them.
std::vector<int> WishNumbers(const SeasonContext& context, const Wish& wish,
                             std::span<const int> numbers);

} // namespace paarung
