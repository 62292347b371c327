// SPDX-License-Identifier: MIT
// The ranges a denominator can take: the next one from the remainder, the
// ones the best so far leaves, the last pair's and the last denominator's
// window. Each rule has its proof above it and its row at its boundary in
// tests/pruning_rules_test.cpp (the words of the proofs: pruning_rules.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

struct DenominatorRange {
    WideInt first = 1; // empty where first > last
    WideInt last = 0;
};

// NextDenominatorRange. For m >= 2 every term after d1 is below 1/d1, so
// 1/d1 < r < m/d1: d1 > b/a and d1 a < m b, that is
// b/a + 1 <= d1 <= (m b - 1)/a in whole numbers. Requires a > 0, m >= 2.
DenominatorRange NextDenominatorRange(const Ratio& rest, int remaining);

// NextDenominatorWithin: NextDenominatorRange for the next denominator above
// `low` (the one before it) and at most `largest` (what its position, or the
// distinct values that must follow it, leave).
DenominatorRange NextDenominatorWithin(const Ratio& rest, int remaining, std::int64_t low, std::int64_t largest);

// SumFitsTheRange. m distinct terms in (low, high] sum to less than
// m/(low + 1) for m >= 2, to at most 1/(low + 1) for m = 1, and to at least
// m/high: where r lies outside, or the range has fewer than m values, they
// hold nothing.
bool SumFitsTheRange(const Ratio& rest, int count, std::int64_t low, std::int64_t high);

// LargestUsefulLast. A later decomposition changes the best only with a
// strictly smaller last denominator (BestChangeFilter); before the first, the
// literal reports no last denominator beyond 32 bits.
inline std::int64_t LargestUsefulLast(std::optional<std::int32_t> bestLast)
{
    return bestLast ? std::int64_t{*bestLast} - 1 : std::int64_t{std::numeric_limits<std::int32_t>::max()};
}

// LargestUsefulValueAt. Position j < k of the prefix holds at most B(j) and,
// being below the last denominator, less than LargestUsefulLast; the last
// one at most LargestUsefulLast. What RemainderFitsLargestValues multiplies.
inline std::int64_t LargestUsefulValueAt(int position, int terms, std::int16_t limit, std::int64_t largestLast)
{
    return position < terms ? std::min<std::int64_t>(PositionBound(limit, terms, position), largestLast) : largestLast;
}

// RemainderReachesBelow. Where all m denominators to come are at most X (the
// last one at most LargestUsefulLast, the others below it), each term is at
// least 1/X and r >= m/X: a X >= m b.
bool RemainderReachesBelow(const Ratio& rest, int remaining, std::int64_t largestLast);

// LargestNextBelowBest. The m denominators from d1 on are distinct and all
// below the best's last denominator X: d1 + m - 1 <= X - 1, so d1 <= X - m.
inline std::int64_t LargestNextBelowBest(std::int32_t bestLast, int remaining)
{
    return std::int64_t{bestLast} - remaining;
}

// SmallestPairValue. The last two terms, 1/v + 1/x = r with v < x <= h
// (h = LargestUsefulLast, or the top of a range): 1/x >= 1/h makes
// 1/v = r - 1/x <= r - 1/h, so v >= b h / (a h - b), rounded up. Where
// a h <= b, r <= 1/h <= 1/x < r: nothing, given as an empty result.
std::optional<WideInt> SmallestPairValue(const Ratio& rest, std::int64_t largestLast);

// -- The last pair ------------------------------------------------------------

// PairMayFitBelow. 1/v + 1/x = r makes x the denominator of r - 1/v, a
// multiple of b v / g^2 >= b / v for g = gcd(b, v) <= v
// (UnitLeavesDenominatorAbove). So x >= b / lastValue for every v up to
// lastValue, and x <= h needs b <= h x lastValue.
inline bool PairMayFitBelow(WideInt b, std::int32_t lastValue, std::int64_t largestLast)
{
    return b <= WideInt{largestLast} * lastValue;
}

// PairLastMayBeWhole. x = b v / (a v - b) taken in doubles, from b and the
// excess a v - b converted (two roundings), their product and quotient (two
// more), each within 2^-53 of its value: for a whole x below 2^31 the result
// is within 2^31 x 4 x 2^-53 = 2^-20 of x. So the test keeps every v that
// completes with such an x, and the exact test that follows decides; the
// tolerance, 1e-3, far above 2^-20, only lets a few more v through to it.
inline constexpr double PairTolerance = 1e-3;
bool PairLastMayBeWhole(double b, std::int32_t v, double excess);

struct LastWindow {
    std::int64_t low = 0;  // x above
    std::int64_t high = 0; // x at most
};

// LastDenominatorWindow. Below a node of value `current`, 1/x is r less the
// sum of the `bounded` values, which lies between the sum s of the smallest
// terms they can give (1/high, 1/(high - 1), ...) and the sum l of the
// largest (1/(current + 1), ...): 1/(r - s) <= x <= 1/(r - l). Besides,
// x > current + bounded and 1/x < r, and x <= largestLast. The two sums and
// r are taken in doubles: r - s is then within 14 x 2^-53 (r + s) of its
// value (three roundings for r, two for each of at most six terms of s, one
// for the difference), and likewise r - l. The window is widened by
// 2^-40 (r + s) on each difference, its reciprocal by 2^-40 and one more, so
// it holds every x; a wider window costs only the x tried in vain.
LastWindow LastDenominatorWindow(const Ratio& rest, int bounded, std::int32_t current, std::int32_t high,
                                 std::int64_t largestLast);

// NothingStartsAt: no decomposition that could show starts at `first` or
// above: the whole fraction's NextDenominatorRange for k terms ends below it,
// or LargestNextBelowBest does.
bool NothingStartsAt(std::int32_t first, const Ratio& whole, int terms, std::optional<std::int32_t> bestLast);

} // namespace unitfrac
