// SPDX-License-Identifier: MIT
// The divisors of a number up to a bound, from its prime factors: the one
// walk that the children from the denominator and the pair search share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "unitfrac/number_theory/internal/factored_number.h"

namespace unitfrac {

// WalkDivisorsUpTo. Visits every divisor d <= last of the number whose prime
// factors are `factors`, each once: d grows one prime at a time, the prime
// of each index taken to the powers p^0, p^1, ... up to its exponent or
// while d p stays within last. Each step hands its `State` (what goes with
// d, as the cofactor b/d) to the next: `walker.Divided(state, index)` after
// d takes one more p, `walker.Taken(state, power, whole)` where the next
// index begins, with the power p^i that d took and whether it is all of p's
// (i the exponent). A walker may
// pass over the divisors from an index on (`walker.MayHold(index, d,
// state)` false), and a visit (`walker.Visit(d, state)`) may end the whole
// walk by returning false, which the walk returns.
template <class State, class Walker>
bool WalkDivisorsUpTo(std::span<const PrimeFactor> factors, std::int64_t last, Walker& walker, std::size_t index = 0,
                      std::int64_t d = 1, State state = {})
{
    if (index == factors.size()) return walker.Visit(d, state);
    if (!walker.MayHold(index, d, state)) return true;
    const PrimeFactor& factor = factors[index];
    std::int64_t power = 1;
    for (int i = 0;; ++i) {
        const State next = walker.Taken(state, power, i == factor.exponent);
        if (!WalkDivisorsUpTo<State>(factors, last, walker, index + 1, d * power, next)) return false;
        if (i == factor.exponent || d * power > last / factor.prime) return true;
        power *= factor.prime;
        state = walker.Divided(state, index);
    }
}

} // namespace unitfrac
