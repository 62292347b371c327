// SPDX-License-Identifier: MIT
// The fraction to decompose, as typed: both parts in 16 bits.
#pragma once

#include <cstdint>

#include "real6/real6.h"
#include "unitfrac/internal/literal_arithmetic.h"

namespace unitfrac {

struct Fraction {
    std::int16_t numerator = 0;
    std::int16_t denominator = 0;
};

// Numerator / Denominator in six-byte reals, the value every cut starts from.
// A denominator of 0 is a division by zero (run-time error 200).
real6::Real6 FractionTarget(const Fraction& fraction);

// The fraction the searches solve: with both parts negative, the positive one.
LiteralFraction FractionToSolve(const Fraction& fraction);

} // namespace unitfrac
