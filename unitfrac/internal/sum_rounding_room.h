// SPDX-License-Identifier: MIT
// How far a floating-point sum of unit fractions may lie from the exact one,
// for the rules that weigh such sums against an exact bound.
#pragma once

namespace unitfrac {

// SumRoundingRoom. Where a rule weighs a sum of at most ten unit fractions,
// each value at most 2^31, or a difference of two such sums, against what
// the exact sum must meet, it takes the sum in doubles or long doubles and
// widens the bound by this share of it (relative) or by this much (where the
// bound nears zero). Each reciprocal is rounded once and each addition or
// subtraction once, so in doubles the sum errs by less than 21 x 2^-53
// < 2.4e-15 of the largest operand met, below 3 (long doubles err by less
// still), and an exact bound taken from a ratio in doubles by 2^-52 of it:
// 1e-12 holds both a hundred times over, and a sum beyond the widened bound
// is beyond the exact one.
inline constexpr double SumRoundingRoom = 1e-12;

} // namespace unitfrac
