#pragma once

// Small operations on sets of key numbers (one bit per number) that the parts of the
// key-number search share.

#include "patterns/pattern_analysis.h"

#include <bit>

namespace paarung::number_bits {

// The smallest number of a set that is not empty.
inline int lowest(NumberSet mask) {
    return std::countr_zero(mask);
}

// Whether the set holds exactly one number.
inline bool single(NumberSet mask) {
    return mask != 0 && (mask & (mask - 1)) == 0;
}

// How many numbers the set holds: bit tricks instead of std::popcount, which without a
// -mpopcnt build is a library call and was a tenth of the search's time.
inline int countOf(NumberSet mask) {
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    return int((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

} // namespace paarung::number_bits
