// SPDX-License-Identifier: MIT
// What the literal tests: its six-byte cuts, taken on the slack of a
// prefix, and what a cut leaves below it.
#pragma once

#include <cstdint>
#include <optional>

#include "real6/real6.h"
#include "unitfrac/internal/literal_arithmetic.h"
#include "unitfrac/internal/unit_fraction_table.h"

namespace unitfrac {

// The cuts as the literal takes them at depth n, on the slack of positions
// 1..n (Target less 1/d1, ..., 1/dn, subtracted left to right): the slack of
// a prefix is a common left part of every slack taken below it, so starting
// from it gives the same RealSubtract on the same operands, bit for bit.
// OvershootCut goes on with 1/B(n + 1), ..., 1/B(k) and acts where that is
// negative; ShortfallCut with 1/(v + 1), ..., 1/(v + k - n) for position n's
// value v, and acts where that is positive. FirstTermCut's slack, over
// d1, d1 + 1, ..., d1 + k - 1, is ShortfallCut's at depth 1.
bool OvershootCutActs(real6::Real6 slack, int depth, int terms, std::int16_t limit, const UnitFractionTable& unit);
bool ShortfallCutActs(real6::Real6 slack, int depth, std::int32_t value, int terms, const UnitFractionTable& unit);

// FirstTermCutActs, for the first denominator `first`: ShortfallCut at depth
// 1, with a shortcut. Where the slack in doubles is below -1e-8 the six-byte
// one cannot be positive: near zero the fraction and the sum of the k terms
// are each below 1/2 + ... + 1/101 < 4.2, and the six-byte slack, from one
// division for the target, k for the terms and k subtractions, each within
// 2^-39 of the largest value it meets, lies within (k + 2) x 2^-39 x 4.2
// < 8e-10 of the exact one for k <= 100 (< 5e-11 for k <= 10); the doubles
// within 1e-13.
bool FirstTermCutActs(const LiteralFraction& solved, real6::Real6 target, std::int32_t first, int terms,
                      const UnitFractionTable& unit);

// LeftmostLeafRule. OvershootCut and ShortfallCut at depth j read only
// positions 1..j, so below a node their decision is the same in every cycle;
// where one of them acts first at depth j, walking a prefix down from the
// node, its only effect is to advance position j after the cycle of the node
// of depth j's leftmost leaf. So the literal tests a leaf below it only where
// every position after j holds the value after the one before it.
class LeftmostLeafRule {
public:
    // Whether the literal can reach a leaf whose next position holds `value`
    // after `before`.
    bool Admits(std::int32_t value, std::int32_t before) const { return !cutActed_ || value == before + 1; }
    // The position just entered; `cutActs()` tells whether a cut acts at its
    // depth, asked only until one has.
    template <class CutTest>
    void Entered(CutTest cutActs)
    {
        if (!cutActed_) cutActed_ = cutActs();
    }

private:
    bool cutActed_ = false;
};

// StartsAfterTheFirstTermCut. Once FirstTermCut acts at the first denominator
// d', the pass ends: no first denominator d > d' is tested. No decomposition
// starts there either, so a set of the last-denominator-first step that
// starts at such a d is dropped early, and one that reaches the end cannot
// start there. FirstTermCut acts where the six-byte slack
// S(d') = Target - 1/d' - ... - 1/(d' + k - 1) is positive, so the exact one
// is above -8e-10 (FirstTermCutActs). The exact S(d) exceeds S(d') by at
// least 1/d' - 1/(d' + k) = k / (d' (d' + k)) > 2 / (32767 x 32769) > 1.8e-9,
// so S(d) > 0: the fraction is more than the k largest unit fractions from d
// on, and no k terms from d on reach it.
inline bool StartsAfterTheFirstTermCut(std::optional<std::int32_t> cutAt, std::int32_t first)
{
    return cutAt && *cutAt < first;
}

} // namespace unitfrac
