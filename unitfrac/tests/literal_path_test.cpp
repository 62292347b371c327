// SPDX-License-Identifier: MIT
// A prefix entered on a LiteralPath holds what the literal pass computes for
// it: the slack, bit for bit, and the 64-bit prefix sum, refused exactly
// where the literal's arithmetic leaves 64 bits; and the exact remainder, in
// lowest terms.
#include "unitfrac/internal/literal_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <numeric>

#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_reach.h"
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

// A set entered on the scratch path through position 6 (2 x 4091 and
// 3 x 4093 keep its sum within 64 bits), then one that differs at position 5,
// where the literal's sum leaves 64 bits (the prefix above): position 5 now
// holds the refused value over the first set's level.
// A later set that begins as the refused one did must meet the refusal again,
// not go on from that stale level as if the position stood entered.
TEST(EnteredPath, ForgetsThePositionWhereTheLiteralSumLeft64Bits)
{
    const PassSetting pass = SettingFor({1, 2}, 8, 32767);
    const LiteralPath root(pass);
    EnteredPath entered(pass);
    entered.StartBelow(root, 0);
    const std::int32_t first[] = {4091, 4093, 4099, 4111, 8182, 12279};
    for (int j = 1; j <= 6; ++j) ASSERT_TRUE(entered.Enter(j, first[j - 1]));
    ASSERT_FALSE(entered.Enter(5, 32689));
    const std::int32_t later[] = {4091, 4093, 4099, 4111, 32689};
    EXPECT_EQ(entered.KeepCommonStart(later), 4u);
    EXPECT_FALSE(entered.Enter(5, 32689));
}

// sum + 1/term reduced the plain way, by the gcd of both parts.
LiteralFraction PlainlyReducedSum(const LiteralFraction& sum, std::int64_t term)
{
    const std::int64_t numerator = sum.numerator * term + sum.denominator;
    const std::int64_t denominator = sum.denominator * term;
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}

void ExpectReducedAsPlainly(const LiteralFraction& sum, std::int64_t term)
{
    const std::optional<LiteralFraction> added = AddUnitFraction(sum, term);
    ASSERT_TRUE(added) << sum.numerator << "/" << sum.denominator << " + 1/" << term;
    const LiteralFraction plain = PlainlyReducedSum(sum, term);
    EXPECT_EQ(added->numerator, plain.numerator) << sum.numerator << "/" << sum.denominator << " + 1/" << term;
    EXPECT_EQ(added->denominator, plain.denominator) << sum.numerator << "/" << sum.denominator << " + 1/" << term;
}

TEST(LiteralPrefixSum, ReducesAsTheGcdOfBothPartsDoes)
{
    // Every sum in lowest terms with a denominator up to 72 and every term up
    // to 72: terms prime to the sum, sharing a prime, a prime power, or all
    // of it.
    for (std::int64_t d = 1; d <= 72; ++d)
        for (std::int64_t n = 0; n <= 2 * d; ++n)
            if (std::gcd(n, d) == 1)
                for (std::int64_t t = 1; t <= 72; ++t) ExpectReducedAsPlainly({n, d}, t);
    // Near 64 bits: a power of two with the largest 16-bit one, the square of
    // a prime with a share of it left over, and a prime above 2^31.
    ExpectReducedAsPlainly({1, std::int64_t{1} << 40}, std::int64_t{1} << 15);
    ExpectReducedAsPlainly({3, std::int64_t{1} << 61}, 2);
    ExpectReducedAsPlainly({5, std::int64_t{181} * 181 * 1009 * 2003}, 32761);
    ExpectReducedAsPlainly({7, 2147483659}, 2147483659);
    // 1/2 + 1/2 = 1: the whole term shared, and then the numerator too.
    ExpectReducedAsPlainly({1, 2}, 2);
}

TEST(LiteralPrefixSum, RefusesASumThatLeaves64Bits)
{
    EXPECT_FALSE(AddUnitFraction({1, std::int64_t{1} << 62}, 4));
    EXPECT_FALSE(AddUnitFraction({std::int64_t{1} << 61, (std::int64_t{1} << 62) - 1}, 4));
    EXPECT_TRUE(AddUnitFraction({1, std::int64_t{1} << 60}, 4));
}

} // namespace
} // namespace unitfrac
