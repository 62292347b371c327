// The next denominators c that can still be followed: with r = a/b in lowest
// terms, r - 1/c has a denominator of at least b c / g^2, g = gcd(b, c)
// (b = g b', c = g c': r - 1/c = (a c' - b')/(g b' c'), and a c' - b' is
// prime to b' c'), and the denominators after c can hold at most `most`.
//
// Where b is large against `most`, a c survives only with a large g, so the
// survivors are found from the divisors of b: for c = g j with g | b,
// gcd(b, c) is a multiple of g, so b c / gcd(b, c)^2 <= (b/g) j, and every
// c with (b/g) j <= most survives; each survivor c is found from g =
// gcd(b, c) itself. Otherwise each c is tested, its g taken from the prime
// factors of c (a table) and the known exponents of b: no division of b.
#pragma once

#include <cstdint>
#include <vector>

#include "unitfrac/factored_number.h"

namespace unitfrac {

// The c in [first, last] with b c / gcd(b, c)^2 <= most, in increasing
// order, from the divisors of b (`factored` holds its factors); false, with
// `out` unspecified, where they are more than a quarter of the range, when
// testing each c is cheaper. Requires 1 <= first, last below 2^15, most > 0.
bool FindChildrenFromDivisors(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last,
                              WideInt most, std::vector<std::int32_t>& out);

// Whether b c / gcd(b, c)^2 <= most, the common factor from the factors.
// Requires 1 <= c <= LargestFactored, 0 < b < 2^111, most > 0.
bool StaysWithinDenominator(WideInt b, const FactoredNumber& factored, std::int32_t c, WideInt most);

} // namespace unitfrac
