// SPDX-License-Identifier: MIT
// Greatest common divisors in 128 bits, taken in 64-bit steps where the
// operands allow.
#pragma once

#include <cstdint>

#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// gcd(|x|, |y|); gcd(0, 0) = 0.
WideInt GreatestCommonDivisor(WideInt x, WideInt y);

// gcd(b, d) for b >= 0 and 1 <= d < 2^31, in 64-bit steps.
std::int32_t CommonFactor(WideInt b, std::int32_t d);

} // namespace unitfrac
