// SPDX-License-Identifier: MIT
// The values v of the last pair 1/v + 1/x = a/b that the searches test
// exactly, from the divisors of b instead of stepping v through its whole
// range where those are fewer; where they are more, the range is stepped
// with a quick test in doubles (PairLastMayBeWhole).
//
// The pairs from divisor triples. Let 1/v + 1/x = a/b, a/b in lowest terms,
// v < x. With g = gcd(v, x), v = g s and x = g t (s < t coprime):
// a/b = (s + t)/(g s t), and s + t is prime to s t; so with h = gcd(s + t, g),
// a = (s + t)/h and b = (g/h) s t. Put d = b/t = (g/h) s: d divides b, s
// divides d and is prime to t, s + t = e a for the integer e = h, and
// v = e d, x = e b / s. Conversely every divisor d of b and every s dividing
// d, with s < t = b/d and a | s + t, give the pair v = (s + t) d / a,
// x = (s + t) b / (a s), whole since s | d and d t = b: 1/v + 1/x =
// a t/((s + t) b) + a s/((s + t) b) = a/b. So the v up to `last` come from
// the divisors d <= last of b, each with the few e for which s = e a - t lies
// in [1, d'], d' the part of d made of primes that d holds wholly (the only
// ones s may hold, being prime to t): where b is large, so is a (a/b > 1/v),
// and t mod a decides at once that no e is left. Besides, v = (b + s d)/a,
// so v >= first needs d d' >= s d >= a first - b.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// The partner x of v in the pair 1/v + 1/x = a/b: b v / (a v - b), where
// that is a whole number above 0; nothing otherwise.
std::optional<WideInt> PairPartner(const Ratio& rest, std::int64_t v);

// The storage of the v a pair search lists.
struct UnitPairScratch {
    std::vector<std::int32_t> choices;
};

// Fills `scratch.choices`, in increasing order, with every v in [first, last]
// for which r - 1/v is 1/x with a whole x > v. Requires r = a/b > 0,
// b < 2^100 and b / a < first <= last < 2^31. False where b has a prime
// factor not in `primes` or stepping v through the range is cheaper.
bool FindUnitPairChoices(const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t first, std::int32_t last,
                         UnitPairScratch& scratch);

// Fills `scratch.choices`, in increasing order, with a superset of the v in
// [first, last] for which a/b - 1/v is 1/x with a whole x <= largestLast:
// none where PairMayFitBelow fails, the choices above where they are found,
// otherwise each v of the range for which PairLastMayBeWhole holds. Requires
// what FindUnitPairChoices requires.
void FindPairCandidates(const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t first, std::int32_t last,
                        std::int64_t largestLast, UnitPairScratch& scratch);

} // namespace unitfrac
