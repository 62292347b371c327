// SPDX-License-Identifier: MIT
// The choices of the pair search against stepping every value.
#include "unitfrac/internal/unit_pair_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

// d | b^2 without forming b^2: d/g and b/g are coprime for g = gcd(d, b).
bool DividesSquare(WideInt d, WideInt b) { return b % (d / GreatestCommonDivisor(d, b)) == 0; }

std::vector<std::int32_t> SteppedChoices(WideInt a, WideInt b, std::int32_t first, std::int32_t last)
{
    const WideInt g = GreatestCommonDivisor(a, b);
    a /= g;
    b /= g;
    std::vector<std::int32_t> choices;
    for (std::int32_t v = first; v <= last; ++v)
        if (DividesSquare(a * v - b, b)) choices.push_back(v);
    return choices;
}

WideInt Product(std::initializer_list<std::int64_t> factors)
{
    WideInt product = 1;
    for (const std::int64_t f : factors) product *= f;
    return product;
}

struct PairCase {
    const char* name;
    WideInt a;
    WideInt b;
    std::vector<std::int32_t> primes;
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }

class UnitPairChoices : public testing::TestWithParam<PairCase> {};

// The whole range (b/a, 2b/a), cut to what a pass can name.
TEST_P(UnitPairChoices, AreTheSteppedChoicesInOrder)
{
    const PairCase& c = GetParam();
    const auto first = static_cast<std::int32_t>(c.b / c.a + 1);
    const auto last = static_cast<std::int32_t>(std::min<WideInt>((2 * c.b - 1) / c.a, 32767));
    ASSERT_LE(first, last);
    UnitPairScratch scratch;
    ASSERT_TRUE(FindUnitPairChoices(*Reduced(c.a, c.b), c.primes, first, last, scratch));
    EXPECT_THAT(scratch.choices, testing::ElementsAreArray(SteppedChoices(c.a, c.b, first, last)));
    EXPECT_THAT(scratch.choices, testing::Not(testing::IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(Unitfrac, UnitPairChoices,
                         testing::Values(
        // 3/7 - 1/3 = 2/21: 1/11 + 1/231, 1/12 + 1/84, 1/14 + 1/42, 1/15 + 1/35.
                             PairCase{"TwoOverTwentyOne", 2, 21, {3, 7}},
        // Not in lowest terms: the same choices as 2/21.
                             PairCase{"NotReduced", WideInt{2} * 36, WideInt{21} * 36, {2, 3, 7}},
                             PairCase{"Smooth", 83, Product({2, 2, 2, 2, 3, 3, 3, 5, 5, 7, 11}), {2, 3, 5, 7, 11}},
        // b = 2^40 3^20, above 64 bits, where the divisors are taken in 128;
        // a v = b + 1 for v = 20737.
                             PairCase{"Wide", 184875343224549121, Product({1 << 20, 1 << 20, 59049, 59049}), {2, 3}}),
                         testing_support::NameOfCase<PairCase>);

TEST(UnitPairChoices, RefusesAPrimeFactorOutsideTheList)
{
    UnitPairScratch scratch;
    EXPECT_FALSE(FindUnitPairChoices(Ratio{2, 21}, std::vector<std::int32_t>{3}, 11, 20, scratch));
}

TEST(UnitPairChoices, RefusesWhereSteppingIsCheaper)
{
    // 2^10 * 3^10 has 21 * 21 divisors in its square, for a range of two.
    const WideInt b = Product({1024, 59049});
    UnitPairScratch scratch;
    const auto first = static_cast<std::int32_t>(b / 20000 + 1);
    EXPECT_FALSE(FindUnitPairChoices(*Reduced(20000, b), std::vector<std::int32_t>{2, 3}, first, first + 1, scratch));
}

} // namespace
} // namespace unitfrac
