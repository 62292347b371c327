// r - 1/d for an r in lowest terms, kept in lowest terms with one small
// common factor instead of a greatest common divisor of 128-bit numbers.
//
// With r = a/b in lowest terms, g = gcd(b, d), b = g b' and d = g d':
// r - 1/d = (a d' - b')/(g b' d'), and a d' - b' is prime to b' d' (a prime
// of b' dividing it would divide a d', not a, so d', which is prime to b';
// a prime of d' would divide b'). So the only common factor left is
// h = gcd(a d' - b', g), and g <= d.
#pragma once

#include <cstdint>
#include <optional>

#include "unitfrac/prime_arithmetic.h"

namespace unitfrac {

// Requires r in lowest terms with r.denominator > 0 and 1 <= d < 2^31;
// nothing where a product leaves 128 bits.
std::optional<Ratio> LessUnitOfLowest(const Ratio& r, std::int32_t d);

} // namespace unitfrac
