// SPDX-License-Identifier: MIT
// The smallest of the terms still to come where all of them are bounded:
// what the others, each at least 1/high, leave it.
#pragma once

#include <optional>

#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// SmallestTermValue. Let m >= 2 terms, all at most h, sum to r = a/b, the
// smallest being d. Each of the m - 1 after d is at least 1/h, so
// 1/d = r - (their sum) <= r - (m - 1)/h = (a h - (m - 1) b)/(b h): where
// a h <= (m - 1) b nothing is left for 1/d (given as an empty result), and
// otherwise d >= b h / (a h - (m - 1) b), rounded up. For m = 2 this is
// SmallestPairValue with the last one counted as at most h.
inline std::optional<WideInt> SmallestTermValue(const Ratio& rest, int count, WideInt high)
{
    const WideInt excess = rest.numerator * high - (count - 1) * rest.denominator;
    if (excess <= 0) return std::nullopt;
    return (rest.denominator * high + excess - 1) / excess;
}

} // namespace unitfrac
