// SPDX-License-Identifier: MIT
// A prefix of the literal odometer entered position by position, with what
// the literal computes along it and what the fast search reasons with: each
// depth n keeps the slack of positions 1..n, the prefix sum as the literal's
// 64-bit arithmetic gives it, and the exact remainder in lowest terms.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "real6/real6.h"
#include "unitfrac/internal/literal_arithmetic.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/internal/unit_fraction_table.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// What one pass runs on, fixed for its length.
struct PassSetting {
    LiteralFraction solved;  // the fraction as the literal computes with it
    LiteralFraction reduced; // the same in lowest terms
    real6::Real6 target;
    int terms = 0;          // k
    std::int16_t limit = 0; // L
    const UnitFractionTable* unit = nullptr;

    std::int32_t Bound(int position) const { return PositionBound(limit, terms, position); }
};

// The state of a node of depth n, the prefix Candidate[1..n].
struct Level {
    real6::Real6 slack;     // Target less 1/Candidate[1..n], as the literal subtracts them
    LiteralFraction prefix; // 1/Candidate[1] + ... + 1/Candidate[n] as the literal computes it
    Ratio remainder;        // the fraction less the prefix, exact
};

class LiteralPath {
public:
    // Depth 0, the root: the whole fraction.
    explicit LiteralPath(const PassSetting& pass);

    // Sets position n >= 1 and its level from depth n - 1; false where the
    // literal's prefix sum leaves 64 bits (the literal reports nothing below).
    bool Enter(int n, std::int32_t value);

    // Position n and its level as another path holds them.
    void CopyNode(const LiteralPath& from, int n);

    std::int32_t At(int n) const { return positions_[static_cast<std::size_t>(n)]; }
    const Level& LevelAt(int n) const { return levels_[static_cast<std::size_t>(n)]; }
    const PassSetting& Pass() const { return *pass_; }

    // Whether OvershootCut or ShortfallCut acts at depth n (LeftmostLeafRule).
    bool CutActsAt(int n) const;

    // Positions 1..k - 2 with v and the last denominator after them: a
    // decomposition to report.
    Decomposition WithLeaf(std::int32_t v, std::int32_t last);

    // The last denominator that the literal's 64-bit arithmetic finds after
    // depth k - 2 and the value v at position k - 1.
    std::optional<std::int32_t> LiteralLast(std::int32_t v) const;

private:
    // Whether the prefix's denominator shares a prime with the fraction's.
    bool SharesAPrimeWithTheFraction(std::int64_t prefixDenominator) const;

    const PassSetting* pass_;
    // The distinct primes of the fraction's denominator (at most
    // LargestFactored), the first fractionPrimeCount_.
    PrimeBuffer fractionPrimes_{};
    std::size_t fractionPrimeCount_ = 0;
    std::array<std::int32_t, MaxPassTerms + 1> positions_{};
    std::array<Level, MaxPassTerms + 1> levels_{};
};

} // namespace unitfrac
