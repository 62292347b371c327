// SPDX-License-Identifier: MIT
// The leaves after a cut where the last denominator is fixed: how far a
// slack may err, which leaves are free, and the runs that end the others.
#pragma once

#include <cstdint>

#include "unitfrac/internal/range_rules.h"
#include "unitfrac/internal/sum_rounding_room.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// The six-byte slacks and the steps that hold their error. The rules below
// bound a leaf from what the literal's six-byte slacks decided, and each
// widens its bound by a whole step of the value it bounds. That step holds
// every error of the slacks, so no margin is added for them: a slack of a
// pass of up to 10 terms is the target less at most 10 unit fractions, each
// of them and the target rounded once, each subtraction rounded to 40 bits
// after cutting the smaller operand 8 bits below the larger one's last; at
// an exact leaf the target is a sum of at most 10 distinct unit fractions,
// below 1 + 1/2 + ... + 1/10 < 3, and so is every slack on the way, so the
// six-byte slack lies within E = 21 x 2^-39 x 3 < 1.2e-10 of the exact one.
// A step of a value u <= L moves the sums these rules compare by at least
// 1/u - 1/(u + 1) >= 1/(L (L + 1)) > 9.3e-10 for L <= 32767, far more than
// E, and their long doubles err by about 2^-60: where the exact sum lies
// within E of a bound, the rounded one has not passed the bound by the next
// step.

// LargestFreeLast. With the last denominator x fixed, every leaf that the
// literal tests is either free, where no cut acts at depths 1..k-2, or the
// leftmost leaf of the first cut (LeftmostLeafRule). At a free leaf
// OvershootCut does not act at depth k - 2, whose slack, less 1/B(k - 1) =
// 1/(L - 1) and 1/B(k) = 1/L, is then not negative: exactly,
// 1/c + 1/x >= 1/(L - 1) + 1/L - E for the largest bounded value c. With
// R = 1/(L - 1) + 1/L - 1/x, every bounded value is at most floor(1/R) + 1:
// a c of floor(1/R) + 2 or more would have 1/c < R/(1 + R), so
// R - 1/c > R^2/(1 + R) > 1/(L (L - 1)) > E wherever 1/R < L - 2 (elsewhere
// the bound is L - 1, which holds every value). Gives that bound, about L/2
// for a large x, or at least L - 1 where every value fits.
std::int64_t LargestFreeLast(std::int16_t limit, std::int64_t x);

// 1/from + 1/(from + 1) + ... + 1/(from + count - 1) in long doubles, added
// in that order: the run sums of the rules below and of the runs after a cut.
long double SumOfUnits(std::int64_t from, int count);

// RunWindow. The leftmost leaf of a first cut at depth j = k - 1 - r ends in
// the run v, v + 1, ..., v + r (v its value at depth j), every other bounded
// value below v. Where ShortfallCut acts at j, the remainder after depth j
// exceeds 1/(v+1) + ... + 1/(v+r+1) less E, and the leaf is exact
// only with x <= v + r + 1 <= L; so for x > L the cut is OvershootCut:
// 1/(v+1) + ... + 1/(v+r) + 1/x < 1/(L-r) + ... + 1/L + E, which bounds v
// from below; and where j >= 2, no cut acts at depth j - 1:
// 1/v + ... + 1/(v+r) + 1/x >= 1/(L-r-1) + ... + 1/L - E, which bounds it
// from above. The window holds every such v: v in (low, high], found without
// E and widened by a step either side, for E and the long doubles (each side
// falls by more than 1/(v (v + 1)) > E from one v to the next).
struct RunWindow {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
RunWindow WindowOfRun(std::int16_t limit, int r, std::int64_t x, bool uncutAbove);

// RunStartRange. The run's first value v lies in the RunWindow; the
// `valuesBelowRun` values below it are distinct and above the node's value c, so
// v >= c + valuesBelowRun + 1; the run's last value is past the largest value of a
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

// ValuesBelowTheRunMayFit. The `valuesBelowRun` values below the run are
// distinct and above the node's value c, so they sum to at most
// valuesBelowRun/(c + 1); they must make the sum less the run's sum. That
// difference is taken in long doubles, from the sum's ratio and the run's
// sum, and weighed with SumRoundingRoom, relative and absolute.
bool ValuesBelowTheRunMayFit(const Ratio& sum, long double runSum, int valuesBelowRun, std::int32_t nodeValue);

} // namespace unitfrac
