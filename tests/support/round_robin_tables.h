#pragma once

// Valid single round robins for property tests, made independently of the table operations
// under test: the circle method, and random tables derived from it.

#include "pairing/matrix.h"

#include <random>

namespace testsupport {

// The circle method for class k: number N stays, 1..N-1 turn round it; home rights alternate
// so that the table has the least breaks, N - 2, and none at all with N as the bye number.
// The other classes hold the built-in tables.
paarung::TPaarungMatrix CircleTable(int k);

// A random valid round robin for class k: the circle method with the numbers renamed, the
// days shuffled, each pairing's slots swapped at random and the pairings of each day put in
// random positions. The other classes hold the built-in tables.
paarung::TPaarungMatrix RandomRoundRobin(int k, std::mt19937& random);

// Whether two matrices agree in every byte outside class k.
inline bool SameOutsideClass(const paarung::TPaarungMatrix& a, const paarung::TPaarungMatrix& b,
                             int k) {
    const paarung::TeamClass& tc = paarung::teamClass(k);
    for (std::size_t i = 0; i < paarung::kMatrixSize; ++i)
        if ((i < tc.offset || i >= tc.offset + tc.tableSize()) && a[i] != b[i])
            return false;
    return true;
}

} // namespace testsupport
