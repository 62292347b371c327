// SPDX-License-Identifier: MIT
// LiteralFraction: a fraction as the literal pass holds it, exactly in 64
// bits, and the steps that both searches take as the literal odometer takes
// them: add a unit fraction to the prefix and reduce, take the prefix from the
// fraction, find the last denominator. A value that does not fit ends the
// arithmetic of its prefix, and such a prefix yields no decomposition; the
// searches' own reasoning is in 128 bits (Ratio, number_theory/internal/ratio.h).
#pragma once

#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

namespace unitfrac {

struct LiteralFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// sum + 1/term, reduced; nothing on overflow. For a sum n/D in lowest terms
// and a term t, (n t + D) / (D t) reduces by c g, where c = gcd(D, t) and
// g = gcd((n t + D) / c, t): gcd(n t + D, D) = gcd(n t, D) = gcd(t, D) = c,
// as n is prime to D, and what is left of D after c is prime to what is left
// of the numerator. Most terms share nothing with the sum (c = 1, and then
// g = gcd(n t + D, t) = gcd(D, t) = 1): one remainder by the term and a gcd
// of two values below it then do, where a gcd of the two 64-bit parts took
// longer. Both parts stay positive for a positive sum and term, so nothing
// divides by zero.
inline std::optional<LiteralFraction> AddUnitFraction(const LiteralFraction& sum, std::int64_t term)
{
    LiteralFraction next;
    if (__builtin_mul_overflow(sum.numerator, term, &next.numerator) ||
        __builtin_add_overflow(next.numerator, sum.denominator, &next.numerator) ||
        __builtin_mul_overflow(sum.denominator, term, &next.denominator))
        return std::nullopt;
    const std::int64_t sharedWithSum = std::gcd(sum.denominator % term, term);
    if (sharedWithSum == 1) return next;
    const std::int64_t numerator = next.numerator / sharedWithSum;
    const std::int64_t divisor = sharedWithSum * std::gcd(numerator % term, term);
    return LiteralFraction{next.numerator / divisor, next.denominator / divisor};
}

// fraction - prefix, not reduced; nothing on overflow.
inline std::optional<LiteralFraction> RemainderAfter(const LiteralFraction& fraction, const LiteralFraction& prefix)
{
    std::int64_t kept, spent;
    LiteralFraction remainder;
    if (__builtin_mul_overflow(fraction.numerator, prefix.denominator, &kept) ||
        __builtin_mul_overflow(fraction.denominator, prefix.numerator, &spent) ||
        __builtin_sub_overflow(kept, spent, &remainder.numerator) ||
        __builtin_mul_overflow(fraction.denominator, prefix.denominator, &remainder.denominator))
        return std::nullopt;
    return remainder;
}

// The last denominator, where the remainder is a unit fraction 1/x with x
// above the previous denominator and within 32 bits.
inline std::optional<std::int32_t> LastDenominator(const LiteralFraction& remainder, std::int32_t previous)
{
    if (remainder.numerator <= 0 || remainder.denominator % remainder.numerator != 0) return std::nullopt;
    const std::int64_t last = remainder.denominator / remainder.numerator;
    if (last <= previous || last > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(last);
}

} // namespace unitfrac
