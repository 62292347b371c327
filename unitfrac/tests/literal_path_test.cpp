// SPDX-License-Identifier: MIT
// A prefix entered on a LiteralPath holds what the literal pass computes for
// it: the slack, bit for bit, and the 64-bit prefix sum, refused exactly
// where the literal's arithmetic leaves 64 bits; and the exact remainder, in
// lowest terms.
#include "unitfrac/internal/literal_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/unit_fraction_table.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {
namespace {

PassSetting SettingFor(const Fraction& fraction, int terms, std::int16_t limit)
{
    const LiteralFraction solved = FractionToSolve(fraction);
    const Ratio reduced = *Reduced(solved.numerator, solved.denominator);
    return {solved,
            {static_cast<std::int64_t>(reduced.numerator), static_cast<std::int64_t>(reduced.denominator)},
            FractionTarget(fraction),
            terms,
            limit,
            UnitFractions()};
}

// Enters the values at positions 1, 2, ...; false where one is refused.
bool EnterAll(LiteralPath& path, std::initializer_list<std::int32_t> values)
{
    int n = 0;
    for (const std::int32_t v : values)
        if (!path.Enter(++n, v)) return false;
    return true;
}

TEST(LiteralPath, HoldsTheLiteralSlackAndTheExactRemainderInLowestTerms)
{
    const Fraction fraction{13, 12};
    const PassSetting pass = SettingFor(fraction, 5, 100);
    LiteralPath path(pass);
    ASSERT_TRUE(EnterAll(path, {2, 3, 9}));
    real6::Real6 slack = FractionTarget(fraction);
    for (const std::int32_t d : {2, 3, 9})
        slack = real6::RealSubtract(slack, real6::RealDivide(real6::RealFromInt32(1), real6::RealFromInt32(d)));
    EXPECT_EQ(path.LevelAt(3).slack, slack);
    // 13/12 - 1/2 - 1/3 - 1/9 = 5/36.
    EXPECT_EQ(path.LevelAt(3).remainder.numerator, 5);
    EXPECT_EQ(path.LevelAt(3).remainder.denominator, 36);
    EXPECT_EQ(path.LevelAt(3).prefix.numerator, 17);
    EXPECT_EQ(path.LevelAt(3).prefix.denominator, 18);
}

// 1/4091 + 1/4093 + 1/4099 + 1/4111 has the denominator D = 282160761823907,
// the product of the four primes: D x 32688 fits in 64 bits, D x 32689 does
// not, and the literal gives up a prefix there (it reports nothing below it).
TEST(LiteralPath, RefusesAPrefixExactlyWhereTheLiteralSumLeaves64Bits)
{
    const PassSetting pass = SettingFor({1, 2}, 6, 32767);
    LiteralPath fits(pass);
    ASSERT_TRUE(EnterAll(fits, {4091, 4093, 4099, 4111}));
    EXPECT_EQ(fits.LevelAt(4).prefix.denominator, std::int64_t{282160761823907});
    EXPECT_TRUE(fits.Enter(5, 32688));
    LiteralPath leaves(pass);
    ASSERT_TRUE(EnterAll(leaves, {4091, 4093, 4099, 4111}));
    EXPECT_FALSE(leaves.Enter(5, 32689));
}

} // namespace
} // namespace unitfrac
