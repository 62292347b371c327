// SPDX-License-Identifier: MIT
// Entering a position: the literal's slack and prefix sum, and the exact remainder.
#include "unitfrac/internal/literal_path.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/number_theory/internal/common_factors.h"

namespace unitfrac {

LiteralPath::LiteralPath(const PassSetting& pass)
    : pass_(&pass),
      fractionPrimeCount_(
          DistinctPrimeFactors(static_cast<std::int32_t>(pass.reduced.denominator), fractionPrimes_).size())
{
    positions_[0] = 1; // the literal's sentinel
    levels_[0].slack = pass.target;
    // Depth 0 has nothing subtracted yet, so its remainder is the whole fraction and Enter(1, ...)
    // can build on it.
    levels_[0].remainder = {pass.reduced.numerator, pass.reduced.denominator};
}

// Reads only the level at n - 1, which must be valid, and leaves deeper levels as they were, stale
// once this one changes. On false the position and slack at n are already overwritten but the
// prefix and remainder are not, so the depth must not be used.
bool LiteralPath::Enter(int n, std::int32_t value)
{
    positions_[static_cast<std::size_t>(n)] = value;
    const Level& above = levels_[static_cast<std::size_t>(n - 1)];
    Level& level = levels_[static_cast<std::size_t>(n)];
    level.slack = real6::RealSubtract(above.slack, (*pass_->unit)[static_cast<std::size_t>(value)]);
    const std::optional<LiteralFraction> prefix = AddUnitFraction(above.prefix, value);
    if (!prefix) return false;
    level.prefix = *prefix;
    const LiteralFraction& whole = pass_->reduced;
    // Widening before each multiplication keeps the products out of 64-bit arithmetic. For 5/6
    // less a prefix of 1/2 this gives 5 * 2 - 6 * 1 = 4 over 12, which the shared prime 2 sends to
    // the reduction below: 1/3.
    WideInt rest = WideInt{whole.numerator} * prefix->denominator - WideInt{whole.denominator} * prefix->numerator;
    WideInt restDenominator = WideInt{whole.denominator} * prefix->denominator;
    // Both fractions are in lowest terms: a prime dividing the difference
    // and its denominator divides both denominators.
    if (rest != 0 && SharesAPrimeWithTheFraction(prefix->denominator)) {
        const WideInt common = GreatestCommonDivisor(rest, restDenominator);
        rest /= common;
        restDenominator /= common;
    }
    level.remainder = {rest, restDenominator};
    return true;
}

bool LiteralPath::SharesAPrimeWithTheFraction(std::int64_t prefixDenominator) const
{
    // A few remainders by the fraction's primes cost less than one gcd of a
    // 64-bit denominator.
    const auto end = fractionPrimes_.begin() + static_cast<std::ptrdiff_t>(fractionPrimeCount_);
    return std::any_of(fractionPrimes_.begin(), end,
                       [prefixDenominator](std::int32_t p) { return prefixDenominator % p == 0; });
}

// Copies depth n alone. That is enough to enter n + 1, but the shallower positions must be copied
// too before WithLeaf reads the whole path.
void LiteralPath::CopyNode(const LiteralPath& from, int n)
{
    positions_[static_cast<std::size_t>(n)] = from.At(n);
    levels_[static_cast<std::size_t>(n)] = from.LevelAt(n);
}

// Depth n must have been entered: both cuts start from its stored slack, and the shortfall cut
// also from its value.
bool LiteralPath::CutActsAt(int n) const
{
    const PassSetting& pass = *pass_;
    const real6::Real6 slack = LevelAt(n).slack;
    return OvershootCutActs(slack, n, pass.terms, pass.limit, *pass.unit) ||
           ShortfallCutActs(slack, n, At(n), pass.terms, *pass.unit);
}

// Writes the last two positions without computing their levels, so the level at k - 1 no longer
// matches its position. The result starts at index 1, past the sentinel.
Decomposition LiteralPath::WithLeaf(std::int32_t v, std::int32_t last)
{
    const int k = pass_->terms;
    positions_[static_cast<std::size_t>(k - 1)] = v;
    positions_[static_cast<std::size_t>(k)] = last;
    return Decomposition(positions_.data() + 1, static_cast<std::size_t>(k));
}

// Tries v at position k - 1 without storing it, so many values can be tested against one entered
// depth k - 2. The remainder is taken from `solved`, not from the reduced fraction that Enter
// uses.
std::optional<std::int32_t> LiteralPath::LiteralLast(std::int32_t v) const
{
    const std::optional<LiteralFraction> prefix = AddUnitFraction(LevelAt(pass_->terms - 2).prefix, v);
    if (!prefix) return std::nullopt;
    const std::optional<LiteralFraction> rest = RemainderAfter(pass_->solved, *prefix);
    if (!rest) return std::nullopt;
    return LastDenominator(*rest, v);
}

} // namespace unitfrac
