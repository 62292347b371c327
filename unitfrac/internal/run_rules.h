// SPDX-License-Identifier: MIT
// The leaves after a cut where the last denominator is fixed: how far a
// slack may err, which leaves are free, and the runs that end the others.
#pragma once

#include <cstdint>

#include "unitfrac/internal/range_rules.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// SlackMargin: how far a six-byte slack of the pass can lie from the exact
// one. A slack is the target less at most 10 unit fractions (passes of up to
// 10 terms), each of them and the target rounded once, each subtraction
// rounded to 40 bits after cutting the smaller operand 8 bits below the
// larger one's last; all are at most max(target, 2.1) in magnitude (the
// reciprocals of 10 distinct integers above 1 sum to less than 2.1), so the
// error is below 21 x 2^-39 x max(target, 2.1) < 2^-30 (2 + target).
double SlackMargin(double target);

// LargestFreeLast. With the last denominator x fixed, every leaf that the
// literal tests is either free, where no cut acts at depths 1..k-2, or the
// leftmost leaf of the first cut (LeftmostLeafRule). At a free leaf
// OvershootCut does not act at depth k - 2, whose slack, less 1/B(k - 1) =
// 1/(L - 1) and 1/B(k) = 1/L, is then not negative: exactly,
// 1/c + 1/x >= 1/(L - 1) + 1/L - margin for the largest bounded value c, so
// c, and every bounded value, is at most 1 / (1/(L - 1) + 1/L - 1/x - margin):
// about L/2 for a large x. Gives that bound, or at least L - 1 where every
// value fits.
std::int64_t LargestFreeLast(std::int16_t limit, std::int64_t x, double margin);

// 1/from + 1/(from + 1) + ... + 1/(from + count - 1) in long doubles, added
// in that order: the run sums of the rules below and of the runs after a cut.
long double SumOfUnits(std::int64_t from, int count);

// RunWindow. The leftmost leaf of a first cut at depth j = k - 1 - r ends in
// the run v, v + 1, ..., v + r (v its value at depth j), every other bounded
// value below v. Where ShortfallCut acts at j, the remainder after depth j
// exceeds 1/(v+1) + ... + 1/(v+r+1) less the margin, and the leaf is exact
// only with x <= v + r + 1 <= L; so for x > L the cut is OvershootCut:
// 1/(v+1) + ... + 1/(v+r) + 1/x < 1/(L-r) + ... + 1/L + margin, which bounds
// v from below; and where j >= 2, no cut acts at depth j - 1:
// 1/v + ... + 1/(v+r) + 1/x >= 1/(L-r-1) + ... + 1/L - margin, which bounds
// it from above. The window holds every such v: v in (low, high], widened by
// a step either side for the roundings of its own arithmetic.
struct RunWindow {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
RunWindow WindowOfRun(std::int16_t limit, int r, std::int64_t x, double margin, bool uncutAbove);

// RunStartRange. The run's first value v lies in the RunWindow; the
// `valuesBelowRun` values below it are distinct and above the node's value c, so
// v >= c + before + 1; the run's last value is past the largest value of a
// free leaf f (a leaf within f is free, and found as one), so v + r >= f + 1;
// and v + r is at most the largest bounded value h. Gives v in [first, last].
DenominatorRange RunStartRange(const RunWindow& window, int r, int valuesBelowRun, std::int32_t nodeValue,
                               std::int32_t largestFree, std::int32_t largestBounded);

// RunAloneStarts. Where the run v, ..., v + r is the whole completion, its
// sum is the sum s the bounded values must make, and it falls as v grows: in
// long doubles 1/v + ... + 1/(v + r) comes nearest to s from above at one v,
// and the exact sum can equal s only there or at a neighbour (the long
// doubles err by far less than the sum changes from one v to the next,
// about (r + 1)/v^2). Narrows `starts` to those three.
DenominatorRange RunAloneStarts(const Ratio& sum, int r, const DenominatorRange& starts);

// ValuesBelowTheRunMayFit. The `valuesBelowRun` values below the run are distinct
// and above the node's value c, so they sum to at most before/(c + 1); they
// must make the sum less the run's sum. That difference is taken in long
// doubles, from the sum's ratio and the run's sum (each within a few
// roundings of 2^-64, relative, of values below 2): RunSumRoom, relative and
// absolute, holds their error with a wide margin.
inline constexpr long double RunSumRoom = 1e-12L;
bool ValuesBelowTheRunMayFit(const Ratio& sum, long double runSum, int valuesBelowRun, std::int32_t nodeValue);

} // namespace unitfrac
