// SPDX-License-Identifier: MIT
// The literal pass: the odometer, its completion test and its three cuts.
#include "unitfrac/internal/literal_search.h"

#include <array>
#include <cstddef>
#include <optional>

#include "unitfrac/internal/literal_arithmetic.h"
#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/internal/real_sign.h"

namespace unitfrac {
namespace {

using real6::Real6;

class Odometer {
public:
    std::int32_t& operator[](int position) { return wheels_[static_cast<std::size_t>(position)]; }
    std::int32_t operator[](int position) const { return wheels_[static_cast<std::size_t>(position)]; }
    Decomposition Terms(int count) const { return Decomposition(wheels_.data() + 1, static_cast<std::size_t>(count)); }

private:
    // Position 0 is a sentinel that takes carries out of position 1.
    std::array<std::int32_t, MaxPassTerms + 1> wheels_{};
};

struct Pass {
    LiteralFraction fraction;
    Real6 target;
    int terms = 0;            // k
    std::int16_t limit = 0;   // L
    Odometer candidate;
};

std::int32_t Bound(const Pass& pass, int position) { return PositionBound(pass.limit, pass.terms, position); }

std::int32_t PastLimit(const Pass& pass) { return std::int32_t{pass.limit} + 1; }

void StartPositions(Pass& pass)
{
    for (int n = 0; n <= MaxPassTerms; ++n) pass.candidate[n] = n + 1;
    pass.candidate[pass.terms] -= 1;
}

// A value above its bound advances the position before it and restarts
// every later position as the consecutive values that follow.
void CarryPositions(Pass& pass)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (int j = 1; j <= pass.terms; ++j) {
            if (pass.candidate[j] > Bound(pass, j)) {
                pass.candidate[j - 1] += 1;
                for (int m = j; m <= pass.terms; ++m) pass.candidate[m] = pass.candidate[m - 1] + 1;
                changed = true;
            }
        }
    }
}

// The sum of 1/Candidate[1..k-1], reduced after each term. Both parts stay
// positive, so the reduction never divides by zero.
std::optional<LiteralFraction> PrefixSum(const Pass& pass)
{
    std::optional<LiteralFraction> sum = LiteralFraction{1, pass.candidate[1]};
    for (int i = 2; sum && i <= pass.terms - 1; ++i) sum = AddUnitFraction(*sum, pass.candidate[i]);
    return sum;
}

// The fraction less the prefix sum, not reduced.
std::optional<LiteralFraction> Remainder(const Pass& pass)
{
    if (pass.terms == 1) return pass.fraction;
    const std::optional<LiteralFraction> prefix = PrefixSum(pass);
    if (!prefix) return std::nullopt;
    return RemainderAfter(pass.fraction, *prefix);
}

void CompletionTest(Pass& pass, DecompositionReport report)
{
    const std::optional<LiteralFraction> remainder = Remainder(pass);
    if (!remainder) return;
    // Above the previous position; for one term, above the sentinel.
    const std::optional<std::int32_t> last = LastDenominator(*remainder, pass.candidate[pass.terms - 1]);
    if (!last) return;
    pass.candidate[pass.terms] = *last;
    report(pass.candidate.Terms(pass.terms));
}

Real6 LessUnitFraction(Real6 slack, std::int32_t denominator)
{
    return real6::RealSubtract(slack, real6::RealDivide(real6::RealFromInt32(1), real6::RealFromInt32(denominator)));
}

// Target less 1/Candidate[1..n], computed afresh.
Real6 SlackOfFirst(const Pass& pass, int n)
{
    Real6 slack = pass.target;
    for (int i = 1; i <= n; ++i) slack = LessUnitFraction(slack, pass.candidate[i]);
    return slack;
}

// The first n positions are already too much even when the rest take the
// largest values, counting L as the largest last denominator.
void OvershootCut(Pass& pass)
{
    int n = 0;
    Real6 slack;
    do {
        ++n;
        slack = SlackOfFirst(pass, n);
        for (int j = n + 1; j <= pass.terms; ++j) slack = LessUnitFraction(slack, Bound(pass, j));
    } while (!IsNegative(slack) && n != pass.terms);
    if (IsNegative(slack) && n != pass.terms) pass.candidate[n + 1] = PastLimit(pass);
}

// The first n positions fall short even when the rest take the smallest
// values after position n.
void ShortfallCut(Pass& pass)
{
    int n = 0;
    Real6 slack;
    do {
        ++n;
        slack = SlackOfFirst(pass, n);
        for (int u = n + 1; u <= pass.terms; ++u) slack = LessUnitFraction(slack, pass.candidate[n] + (u - n));
    } while (!IsPositive(slack) && n != pass.terms);
    if (IsPositive(slack) && n != pass.terms) pass.candidate[n + 1] = PastLimit(pass);
}

// The k consecutive denominators from the first one fall short: no later
// first denominator can do better, so the pass is over.
void FirstTermCut(Pass& pass)
{
    Real6 slack = pass.target;
    for (int u = 0; u < pass.terms; ++u) slack = LessUnitFraction(slack, pass.candidate[1] + u);
    if (IsPositive(slack)) pass.candidate[1] = Bound(pass, 1);
}

// With L > k every position starts within its bound, and position 1 never
// passes its own, so the sentinel takes no carry.
bool PassArgumentsValid(std::int16_t termCount, std::int16_t termLimit)
{
    return termCount >= 1 && termCount <= MaxPassTerms && termLimit > termCount;
}

} // namespace

std::int64_t RunPassLiteral(const Fraction& fraction, Real6 target, std::int16_t termCount, std::int16_t termLimit,
                            DecompositionReport report)
{
    if (!PassArgumentsValid(termCount, termLimit)) return 0;
    Pass pass{FractionToSolve(fraction), target, termCount, termLimit, {}};
    StartPositions(pass);
    std::int64_t cycles = 0;
    for (;;) {
        ++cycles;
        pass.candidate[pass.terms] += 1;
        CarryPositions(pass);
        CompletionTest(pass, report);
        // The last wheel is never enumerated: the next increment carries.
        pass.candidate[pass.terms] = PastLimit(pass);
        OvershootCut(pass);
        ShortfallCut(pass);
        FirstTermCut(pass);
        // One term has a single candidate, the whole fraction.
        if (pass.terms == 1 || pass.candidate[1] == Bound(pass, 1)) return cycles;
    }
}

} // namespace unitfrac
