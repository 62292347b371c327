// SPDX-License-Identifier: MIT
// Where the last, unbounded denominator can lie: the residue classes that
// the primes of the remainder's denominator leave it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

struct ResidueClass {
    std::int64_t modulus = 1;
    std::int64_t residue = 0;
};

// FindLastDenominatorClasses: where the last, unbounded denominator x of a
// prefix can lie, prime by prime. Below a node the remainder a/b is
// 1/d(n+1) + ... + 1/d(k-1) + 1/x with the bounded denominators in
// (low, high]. For a prime q with q^f exactly dividing b:
//  - if no bounded denominator can be a multiple of q, x must carry q^f
//    (PrimePowerHasAHolder), and exactly q^f, since nothing else holds q:
//    x = q^f y, and the sum has no q left only where y = (b / q^f) / a
//    (mod q^f): one class of x modulo q^(2f);
//  - if q^2 > high, the bounded multiples of q are c q for c of some subset
//    S of the few in range, each with q once, and the same argument on
//    a/b - sum over S gives one class per S, unless for some S that sum has
//    no q left: then x need not carry q at all and q says nothing.
//  - otherwise, where q^f is more than any bounded denominator can hold, the
//    last denominator holds the excess (LastDenominatorHoldsTheExcessPower).
// The classes of several primes combine by the Chinese remainder theorem.
//
// LastDenominatorHoldsTheExcessPower. Let q^g <= high < q^(g+1), and let q^f
// exactly divide b with f > g. Each bounded denominator holds at most g
// factors q, so their sum S has at most g factors q in its denominator, and
// r = S + 1/x has f: then 1/x = r - S has exactly f, and x = q^f y with y
// prime to q. Times q^f, S is a multiple of q^(f-g) (over a denominator prime
// to q), so 1/y = q^f r - q^f S = a/(b/q^f) (mod q^(f-g)): y is (b/q^f)/a
// modulo q^(f-g), and x lies in one class modulo q^(2f-g). Whatever the
// bounded values, and however many of them hold q. Requires q^f <= 2^31
// (where q^f is more, no 32-bit x holds it); nothing where f <= g.
std::optional<ResidueClass> LastDenominatorHoldsTheExcessPower(const Ratio& rest, std::int64_t q, int f,
                                                               std::int32_t high);

// Fills `classes` with classes that hold every possible x and returns true;
// false where no prime restricts x (then `classes` is left empty). True with
// no classes: no x at all. `primes` lists every prime of b.
bool FindLastDenominatorClasses(const Ratio& rest, std::span<const std::int32_t> primes, int boundedCount,
                                std::int32_t low, std::int32_t high, std::vector<ResidueClass>& classes);

} // namespace unitfrac
