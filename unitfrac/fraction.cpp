// SPDX-License-Identifier: MIT
#include "unitfrac/internal/fraction.h"

namespace unitfrac {

// Gives the typed 16-bit fraction in two forms: a rounded six-byte quotient for the cuts and an
// exact 64-bit pair for the searches.
real6::Real6 FractionTarget(const Fraction& fraction)
{
    return real6::RealDivide(real6::RealFromInt32(fraction.numerator), real6::RealFromInt32(fraction.denominator));
}

LiteralFraction FractionToSolve(const Fraction& fraction)
{
    // Widening before the negation lets -32768 become 32768 without overflow.
    LiteralFraction exact{fraction.numerator, fraction.denominator};
    if (exact.numerator < 0 && exact.denominator < 0) {
        exact.numerator = -exact.numerator;
        exact.denominator = -exact.denominator;
    }
    return exact;
}

} // namespace unitfrac
