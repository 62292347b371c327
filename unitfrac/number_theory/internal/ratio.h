// SPDX-License-Identifier: MIT
// Ratio: an exact fraction in lowest terms in 128 bits, the form in which the
// searches reason on what is left of the fraction.
#pragma once

#include <cstdint>
#include <optional>

#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// a/b in lowest terms, b > 0.
struct Ratio {
    WideInt numerator = 0;
    WideInt denominator = 1;
};

// a/b in lowest terms; nothing for b <= 0.
std::optional<Ratio> Reduced(WideInt a, WideInt b);

// r - 1/d in lowest terms, for d >= 1; nothing where a product leaves 128
// bits. With r = a/b, g = gcd(b, d), b = g b' and d = g d':
// r - 1/d = (a d' - b') / (g b' d'), and a d' - b' is prime to b' d' (a prime
// of b' dividing it would divide a d', not a, so d', which is prime to b';
// a prime of d' would divide b'). So the only common factor left is
// h = gcd(a d' - b', g), with g <= d: for d below 2^31 the step takes that
// small one instead of a greatest common divisor of 128-bit values.
std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d);

} // namespace unitfrac
