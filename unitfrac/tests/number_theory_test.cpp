// SPDX-License-Identifier: MIT
// The exact arithmetic that the searches reason with, on both sides of 64 bits.
#include "unitfrac/number_theory/internal/common_factor_walk.h"
#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

// One call of AddPrimeFactorsUpTo and what it must do: the list starts as known, and complete is
// the expected return value. A refused case leaves primes empty, because the test does not look at
// the list after a refusal.
struct FactorCase {
    std::string name;
    std::int64_t n;
    std::int64_t largest;
    std::vector<std::int32_t> known;
    bool complete;
    std::vector<std::int32_t> primes; // the list afterwards, where complete
};

// GoogleTest prints a failing case's parameter through this operator; without it the message would
// show the struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const FactorCase& c) { return out << c.name; }

class PrimeFactorsUpTo : public testing::TestWithParam<FactorCase> {};

TEST_P(PrimeFactorsUpTo, ListsThePrimesOrRefusesALargerOne)
{
    const FactorCase& c = GetParam();
    std::vector<std::int32_t> primes = c.known;
    // An assertion rather than an expectation: with the wrong return value, comparing the lists
    // below would mean nothing.
    ASSERT_EQ(AddPrimeFactorsUpTo(c.n, c.largest, primes), c.complete);
    if (c.complete) {
        // The match is ordered, so the cases also fix where new primes go: behind the known ones,
        // ascending. 42 with 7 known must give 7 2 3, not 2 3 7.
        EXPECT_THAT(primes, testing::ElementsAreArray(c.primes));
    }
}

// The bound applies only to primes that are not yet listed, and it is inclusive. For 42 = 2 x 3 x
// 7 a bound of 5 refuses, 7 accepts, and 3 accepts too once 7 is known.
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, PrimeFactorsUpTo,
    testing::Values(FactorCase{"Small", 60, 5, {}, true, {2, 3, 5}},
                    FactorCase{"SmallWithAPrimeAboveTheBound", 42, 5, {}, false, {}},
                    FactorCase{"PrimeEqualToTheBound", 42, 7, {}, true, {2, 3, 7}},
                    FactorCase{"KnownPrimesPassTheBound", 42, 3, {7}, true, {7, 2, 3}},
                    // 2^31 - 1 is prime.
                    FactorCase{"LargePrime", 2147483647, 2147483647, {}, true, {2147483647}},
                    FactorCase{"LargePrimeAboveTheBound", 2147483647, 32000, {}, false, {}},
                    // 46337 is the largest prime whose square is below 2^31.
                    FactorCase{"SquareOfALargePrime", std::int64_t{46337} * 46337, 46337, {}, true, {46337}},
                    FactorCase{"SquareAboveTheBound", std::int64_t{46337} * 46337, 46336, {}, false, {}},
                    FactorCase{"LargeWithSmallPrimes",
                               std::int64_t{2} * 3 * 5 * 7 * 11 * 13 * 17 * 19 * 23,
                               23,
                               {},
                               true,
                               {2, 3, 5, 7, 11, 13, 17, 19, 23}},
                    // 31991 x 32003: the cofactor left after 31991 is a prime above 32000.
                    FactorCase{"TwoLargePrimesOneAboveTheBound", std::int64_t{31991} * 32003, 32000, {}, false, {}},
                    FactorCase{
                        "TwoLargePrimesOneKnown", std::int64_t{31991} * 32003, 32000, {32003}, true, {32003, 31991}}),
    testing_support::NameOfCase<FactorCase>);

TEST(PrimeArithmetic, GreatestCommonDivisorOnBothSidesOf64Bits)
{
    // 2^100 leaves room in a signed 128-bit value for the factors 3 and 5 below.
    const WideInt big = WideInt{1} << 100;
    EXPECT_EQ(GreatestCommonDivisor(big * 3, big * 5), big);
    EXPECT_EQ(GreatestCommonDivisor(big + 1, 1), 1);
    // The sign of an argument must not reach the result: -12 and 18 give 6, not -6.
    EXPECT_EQ(GreatestCommonDivisor(-12, 18), 6);
    EXPECT_EQ(GreatestCommonDivisor(std::int64_t{1} << 62, 6), 2);
    EXPECT_EQ(GreatestCommonDivisor(0, 7), 7);
}

TEST(PrimeArithmetic, CommonFactorOnBothSidesOf64Bits)
{
    EXPECT_EQ(CommonFactor(360, 15), 15);
    EXPECT_EQ(CommonFactor(7, 5), 1);
    // Every number divides 0, so the common factor is the whole second argument.
    EXPECT_EQ(CommonFactor(0, 12), 12);
    // 2^64 = 7 (mod 9), so 3 x 2^64 = 3 (mod 9).
    EXPECT_EQ(CommonFactor(WideInt{3} << 64, 9), 3);
    // 2^64 = 2 (mod 7).
    EXPECT_EQ(CommonFactor((WideInt{1} << 64) + 5, 7), 7);
    // 2^64 + 6 = 8 = 1 (mod 7), the neighbour of the multiple of 7 above: a slip of one in
    // reducing the high half would show in one of the two.
    EXPECT_EQ(CommonFactor((WideInt{1} << 64) + 6, 7), 1);
    // 2^100 supplies the 4 and the factor 3 the rest of 12, so all of 12 is shared.
    EXPECT_EQ(CommonFactor((WideInt{1} << 100) * 3, 12), 12);
    EXPECT_EQ(CommonFactor((WideInt{1} << 100) + 1, 2), 1);
    EXPECT_EQ(CommonFactor(WideInt{2147483647} << 90, 2147483647), 2147483647);
}

// TakeOut returns the exponent and leaves the cofactor in its first argument, so each call is
// followed by a check of both.
TEST(PrimeArithmetic, TakeOutDividesAPrimeOutAsOftenAsItGoes)
{
    // 3 x 2^90 starts above 64 bits and ends at 3, so the divisions cross from wide to narrow
    // values within one call.
    WideInt wide = (WideInt{1} << 90) * 3;
    EXPECT_EQ(TakeOut(wide, 2), 90);
    EXPECT_EQ(wide, 3);
    WideInt narrow = WideInt{7} * 7 * 7 * 11;
    EXPECT_EQ(TakeOut(narrow, 7), 3);
    EXPECT_EQ(narrow, 11);
    // A prime that does not divide gives 0 and must leave the number as it was.
    EXPECT_EQ(TakeOut(narrow, 5), 0);
    EXPECT_EQ(narrow, 11);
}

TEST(DistinctPrimeFactors, OfTableOfNumbers)
{
    // One buffer serves all the calls, so each result is checked before the next call is given the
    // buffer.
    PrimeBuffer buffer;
    EXPECT_THAT(DistinctPrimeFactors(1, buffer), testing::IsEmpty());
    EXPECT_THAT(DistinctPrimeFactors(2, buffer), testing::ElementsAre(2));
    EXPECT_THAT(DistinctPrimeFactors(32767, buffer), testing::ElementsAre(7, 31, 151));
    // The product of the six smallest primes; a seventh, 17, would give 510510, so no value up to
    // 32768 has more distinct primes.
    EXPECT_THAT(DistinctPrimeFactors(30030, buffer), testing::ElementsAre(2, 3, 5, 7, 11, 13));
    EXPECT_THAT(DistinctPrimeFactors(1024, buffer), testing::ElementsAre(2));
    EXPECT_THAT(DistinctPrimeFactors(32749, buffer), testing::ElementsAre(32749));
    EXPECT_THAT(DistinctPrimeFactors(32768, buffer), testing::ElementsAre(2));
}

TEST(DistinctPrimeFactors, AreThoseOfTrialDivisionForEveryValueOfTheTable)
{
    PrimeBuffer buffer;
    for (std::int32_t n = 1; n <= LargestFactored; ++n) {
        std::vector<std::int32_t> trial;
        std::int32_t rest = n;
        // The bound shrinks with rest: for 12, p = 2 leaves 3, and 3 x 3 > 3 ends the loop. A
        // composite p never divides, since its primes are already gone from rest.
        for (std::int32_t p = 2; p * p <= rest; ++p) {
            if (rest % p != 0) continue;
            trial.push_back(p);
            while (rest % p == 0) rest /= p;
        }
        // What is left above 1 is a single prime, larger than those listed, so the list stays
        // ascending. For n = 1 nothing is added.
        if (rest > 1) trial.push_back(rest);
        ASSERT_THAT(DistinctPrimeFactors(n, buffer), testing::ElementsAreArray(trial)) << "n = " << n;
    }
}

// A number as its prime powers, for the walk of common factors.
struct WalkCase {
    std::string name;
    std::vector<PrimeFactor> factors;
    std::int32_t first;
    std::int32_t last;
    // With a step above 1 the walk must pass over values it is never asked about.
    std::int32_t step; // the walk asks for every step-th d
};

std::ostream& operator<<(std::ostream& out, const WalkCase& c) { return out << c.name; }

// gcd(n, d) the plain way: n mod d from its prime powers, then Euclid.
std::int32_t PlainCommonFactor(const std::vector<PrimeFactor>& factors, std::int32_t d)
{
    // The remainder for d = 1 must be 0, not 1, hence the modulo. Later products stay far within
    // 64 bits, since both factors are reduced below d first.
    std::uint64_t rest = 1 % static_cast<std::uint64_t>(d);
    for (const PrimeFactor& f : factors)
        for (int k = 0; k < f.exponent; ++k)
            rest = rest * (static_cast<std::uint64_t>(f.prime) % static_cast<std::uint64_t>(d)) %
                   static_cast<std::uint64_t>(d);
    // gcd(n mod d, d) equals gcd(n, d). For n = 2^3 x 3 and d = 24 the remainder runs 1, 2, 4, 8,
    // 0, and gcd(0, 24) = 24.
    return static_cast<std::int32_t>(std::gcd(rest, static_cast<std::uint64_t>(d)));
}

// Every prime of the 26 smallest, each as high as the table reaches: the
// most prime powers the walk can meet.
std::vector<PrimeFactor> SmallestPrimesAtTheirTop()
{
    std::vector<PrimeFactor> factors;
    for (std::int64_t p = 2; factors.size() < MostPrimeFactors; ++p) {
        bool prime = true;
        // For 2 and 3 the loop body does not run, so they count as prime.
        for (std::int64_t q = 2; q * q <= p; ++q) prime = prime && p % q != 0;
        if (!prime) continue;
        int top = 0;
        // Counts the powers of p within the table: 3^9 = 19683 fits and 3^10 = 59049 does not, so
        // 3 gets the exponent 9.
        for (std::int64_t power = p; power <= LargestFactored; power *= p) ++top;
        factors.push_back({p, top});
    }
    return factors;
}

class CommonFactorWalkCases : public testing::TestWithParam<WalkCase> {};

TEST_P(CommonFactorWalkCases, GivesTheCommonFactorOfEachValue)
{
    const WalkCase& c = GetParam();
    FactoredNumber n;
    // Filling relies on a new FactoredNumber having a count of zero.
    for (const PrimeFactor& f : c.factors) n.factors[n.count++] = f;
    CommonFactorWalk walk(n, c.first, c.last);
    // The values are asked for in ascending order and within the range given to the constructor;
    // the cases say nothing about other orders.
    for (std::int32_t d = c.first; d <= c.last; d += c.step)
        ASSERT_EQ(walk.At(d), PlainCommonFactor(c.factors, d)) << "d = " << d;
}

// Exponents matter as much as primes: with 2 x 3 x 5 x 7 = 210, d = 4 shares only 2, because 210
// holds a single 2. A prime above the whole range, such as 32771, must leave every result at 1.
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, CommonFactorWalkCases,
    testing::Values(WalkCase{"OfOne", {}, 1, 300, 1}, WalkCase{"OfAPrimeInTheRange", {{32749, 1}}, 32600, 32768, 1},
                    WalkCase{"OfAPrimeAtTheRangesEnd", {{32749, 1}}, 32700, 32749, 1},
                    WalkCase{"OfAPrimeAboveTheRange", {{32771, 2}}, 1, 400, 1},
                    // 2^15 is the largest value the table holds.
                    WalkCase{"OfAPrimePowerUpToTheLargestValue", {{2, 15}}, 1, LargestFactored, 1},
                    WalkCase{"OfASquareOfAPrimeAtItsSquare", {{181, 2}}, 32000, 32761, 1},
                    // 2^100 3^7 is far past 64 bits; d holds at most 2^15.
                    WalkCase{"OfAProductPast64Bits", {{2, 100}, {3, 7}, {1000003, 1}}, 1, 5000, 1},
                    WalkCase{"OfTheLowestPowersOnly", {{2, 1}, {3, 1}, {5, 1}, {7, 1}}, 1, 1000, 1},
                    WalkCase{"SkippingBlocks", {{2, 9}, {3, 4}, {97, 1}, {31991, 1}}, 5, 32767, 997},
                    WalkCase{"OneValue", {{2, 3}, {3, 1}}, 24, 24, 1},
                    WalkCase{"WithTheMostPrimePowers", SmallestPrimesAtTheirTop(), 1, LargestFactored, 1}),
    testing_support::NameOfCase<WalkCase>);

} // namespace
} // namespace unitfrac
