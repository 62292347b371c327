// Where the bounded values of a leaf that the literal pass tests can lie,
// once its last denominator x is fixed: what lets the search for many
// bounded positions halve their range.
//
// A leaf Candidate[1..k-1] is tested only where, walking down its prefix,
// the first depth j at which OvershootCut or ShortfallCut acts (if any) is
// followed by consecutive values up to position k - 1 (the cut leaves the
// node after its leftmost leaf). So every tested leaf is
//  A. free: no cut acts at depths 1..k-2. Then OvershootCut does not act at
//     depth k - 2: 1/c(k-1) + 1/x >= 1/(L-1) + 1/L less the slack's
//     rounding, which bounds the largest bounded value c(k-1), and so all
//     of them (`LargestFreeLast`); or
//  B. the leftmost leaf of its first cut, at depth j = k - 1 - r: it ends in
//     the run v, v + 1, ..., v + r (v = c(j), r >= 1) with every other
//     bounded value below v. Where ShortfallCut acts there, the remainder
//     after depth j exceeds 1/(v+1) + ... + 1/(v+r+1) (less rounding), so
//     the leaf is exact only with x = v + r + 1 <= L; for x > L the cut is
//     OvershootCut: 1/(v+1) + ... + 1/(v+r) + 1/x < 1/(L-r) + ... + 1/L
//     (plus rounding), a lower bound on v; and, where j >= 2, no cut acts at
//     depth j - 1: 1/v + ... + 1/(v+r) + 1/x >= 1/(L-r-1) + ... + 1/L (less
//     rounding), an upper bound (`WindowOfRun`).
// Both need the bound on how far a six-byte slack of the pass lies from the
// exact value (`SlackMargin`).
#pragma once

#include <cstdint>

namespace unitfrac {

// A bound on |six-byte slack - exact slack| for every slack of a pass of at
// most 10 terms: a slack is the target less at most 10 unit fractions, each
// of them and the target rounded once, each subtraction rounded to 40 bits
// after cutting the smaller operand 8 bits below the larger one's last; all
// of them are at most max(target, 2.1) in magnitude (a partial sum of the
// reciprocals of 10 distinct integers above 1 is below 2.1), so the error is
// below 21 x 2^-39 x max(target, 2.1) < 2^-30 (2 + target).
double SlackMargin(double target);

// The largest value the last bounded position of a free leaf can hold with
// last denominator x in the pass with limit L; at least L - 1 where every
// value fits.
std::int64_t LargestFreeLast(std::int32_t limit, std::int64_t x, double margin);

// The v of case B above, for x > L: v in (low, high].
struct RunWindow {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// `uncutAbove`: the run starts at depth 2 or deeper, so no cut acts just
// above it. The window is widened by a step either side for the roundings
// of its own arithmetic.
RunWindow WindowOfRun(std::int32_t limit, int r, std::int64_t x, double margin, bool uncutAbove);

} // namespace unitfrac
