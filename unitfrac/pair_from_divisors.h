// The last two terms of a decomposition from the divisors of one number.
//
// 1/v + 1/x = a/b with a/b in lowest terms and v < x: with g = gcd(v, x),
// v = g s, x = g t (s < t coprime), a/b = (s + t)/(g s t), and s + t is
// prime to s t; so with h = gcd(s + t, g), a = (s + t)/h and b = (g/h) s t.
// Put d = b/t = (g/h) s: d divides b, s divides d, s + t = e a for the
// integer e = h, and v = e d, x = e b / s. Conversely every divisor d of b,
// every s dividing d and prime to t = b/d, with s < t and a | s + t, gives
// the pair v = (s + t) d / a, x = (s + t) b / (a s): 1/v + 1/x =
// a t/((s + t) b) + a s/((s + t) b) = a/b. So the v up to `last` come from
// the divisors d <= last of b alone, and for each d the few e with s = e a
// - t in [1, the part of d prime to t]: where b is large, a is large too
// (a/b > 1/v), and at most one e is left.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "unitfrac/unit_pair_search.h"

namespace unitfrac {

// Fills `choices`, in increasing order, with every v in [first, last] for
// which a/b - 1/v is 1/x with x > v. Requires a, b > 0 and
// b / a < first <= last < 2^31. False, with `choices` unspecified, where b in
// lowest terms is 2^62 or more or has a prime factor not in `primes`.
bool FindPairsFromDivisors(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                           std::int32_t last, std::vector<std::int32_t>& choices);

} // namespace unitfrac
