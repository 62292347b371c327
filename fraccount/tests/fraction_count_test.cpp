// SPDX-License-Identifier: MIT
// The common-divisor test and the count of reduced fractions.
#include "fraccount/internal/fraction_count.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_names.h"

namespace fraccount {
namespace {

// Checks InLowestTerms on chosen pairs, then CountReducedFractions from tiny limits up to its
// default. The pairs are plain int and are narrowed to 16 bits at the call, so table values must
// stay within 32767.
struct PairCase {
    const char* name;
    int a;
    int b;
    bool lowestTerms;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class InLowestTermsTest : public testing::TestWithParam<PairCase> {};

TEST_P(InLowestTermsTest, FindsACommonDivisor)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(InLowestTerms(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b)), c.lowestTerms)
        << c.a << "/" << c.b;
}

// 333/999 ends at once, as 999 % 333 is 0 and leaves 333. 500/998 goes through 498 and 2 to 0,
// leaving 2. 610/987 are neighbouring Fibonacci numbers, which take the most remainder steps for
// their size.
INSTANTIATE_TEST_SUITE_P(
    Pairs, InLowestTermsTest,
    testing::Values(PairCase{"1Over2", 1, 2, true}, PairCase{"2Over4", 2, 4, false}, PairCase{"4Over6", 4, 6, false},
                    PairCase{"1Over999", 1, 999, true}, PairCase{"998Over999", 998, 999, true},
                    PairCase{"333Over999", 333, 999, false}, PairCase{"610Over987", 610, 987, true},
                    PairCase{"500Over998", 500, 998, false}, PairCase{"997Over998", 997, 998, true}),
    testing_support::NameOfCase<PairCase>);

TEST(CountReducedFractions, CountsPairsInLowestTerms)
{
    EXPECT_EQ(CountReducedFractions(3), 1) << "only 1/2 below 3";
    EXPECT_EQ(CountReducedFractions(11), 31) << "denominators 2 to 10: 1, 2, 2, 4, 2, 6, 4, 6, 4";
    // The limit is exclusive, so the difference is the pairs with b = 999 alone: 999 = 27 * 37
    // gives 999 * 2/3 * 36/37 = 648.
    EXPECT_EQ(CountReducedFractions(1000) - CountReducedFractions(999), 648) << "numerators of 999";
    EXPECT_EQ(CountReducedFractions(), 303791);
}

} // namespace
} // namespace fraccount
