// SPDX-License-Identifier: MIT
// The cuts, subtracted in six bytes as the literal subtracts them.
#include "unitfrac/internal/literal_cuts.h"

#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/internal/real_sign.h"

namespace unitfrac {

// Takes the largest denominator each later position may hold, so the tail subtracted is the
// smallest possible; a negative result means even that tail is too much. A slack of exactly zero
// does not cut.
bool OvershootCutActs(real6::Real6 slack, int depth, int terms, std::int16_t limit, const UnitFractionTable& unit)
{
    for (int j = depth + 1; j <= terms; ++j)
        slack = real6::RealSubtract(slack, unit[static_cast<std::size_t>(PositionBound(limit, terms, j))]);
    return IsNegative(slack);
}

// The mirror case: the tail value + 1, value + 2, ... is the largest that can follow. With value 3
// at depth 1 of 3 terms it subtracts 1/4 and 1/5, and a positive rest cannot be filled.
bool ShortfallCutActs(real6::Real6 slack, int depth, std::int32_t value, int terms, const UnitFractionTable& unit)
{
    for (int u = depth + 1; u <= terms; ++u)
        slack = real6::RealSubtract(slack, unit[static_cast<std::size_t>(value + (u - depth))]);
    return IsPositive(slack);
}

bool FirstTermCutActs(const LiteralFraction& solved, real6::Real6 target, std::int32_t first, int terms,
                      const UnitFractionTable& unit)
{
    constexpr double SurelyNegative = -1e-8;
    // A cheap estimate in doubles settles the clearly negative sums; those near zero, where
    // rounding could decide the sign, go to the six-byte subtraction.
    double exact = static_cast<double>(solved.numerator) / static_cast<double>(solved.denominator);
    for (int u = 0; u < terms; ++u) exact -= 1.0 / (first + u);
    if (exact < SurelyNegative) return false;
    return ShortfallCutActs(real6::RealSubtract(target, unit[static_cast<std::size_t>(first)]), 1, first, terms, unit);
}

} // namespace unitfrac
