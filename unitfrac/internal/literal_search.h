// SPDX-License-Identifier: MIT
// One pass of the search for decompositions into unit fractions, written
// step for step as the reference that any faster search must match,
// decomposition for decomposition and cycle for cycle. Keep it unchanged.
//
// The pass enumerates the first k - 1 denominators like an odometer, tests
// exactly whether the rest of the fraction is one unit fraction 1/dk with dk
// above the previous denominator, and skips ranges with three cuts computed
// in six-byte reals.
#pragma once

#include <cstdint>
#include <span>

#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/function_ref.h"

namespace unitfrac {

// The most terms a pass can have: the odometer has positions 0..100.
inline constexpr int MaxPassTerms = 100;

// d1 < d2 < ... < dk, valid only during the call that receives it.
using Decomposition = std::span<const std::int32_t>;
using DecompositionReport = FunctionRef<void(Decomposition)>;

// Runs the pass with `termCount` terms (k) and the denominator limit
// `termLimit` (L), reporting each decomposition in the order found, and
// returns the number of cycles it ran. `target` is FractionTarget(fraction).
//
// A fraction with both parts negative is solved as the positive fraction.
// A decomposition is reported only if it is exact and its last denominator
// fits in 32 bits. The one-term pass makes its single test and ends.
// Arguments outside 1 <= k <= 100, L > k run no cycle.
std::int64_t RunPassLiteral(const Fraction& fraction, real6::Real6 target, std::int16_t termCount,
                            std::int16_t termLimit, DecompositionReport report);

} // namespace unitfrac
