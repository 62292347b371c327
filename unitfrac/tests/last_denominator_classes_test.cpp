// SPDX-License-Identifier: MIT
// The residue classes of the last denominator hold every possible one, and only say what the primes force.
#include "unitfrac/internal/pruning_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

std::vector<std::int64_t> ResiduesModulo(const std::vector<ResidueClass>& classes, std::int64_t modulus)
{
    std::vector<std::int64_t> residues;
    for (const ResidueClass& c : classes) {
        EXPECT_EQ(c.modulus, modulus);
        residues.push_back(c.residue);
    }
    return residues;
}

TEST(LastDenominatorClasses, APrimeThatNoBoundedPositionHoldsFixesOneClass)
{
    // 3/7 with one bounded value up to 6: x = 7 y, 3 y = 1 (mod 7), y = 5.
    std::vector<ResidueClass> classes;
    ASSERT_TRUE(FindLastDenominatorClasses(*Reduced(3, 7), PrimesOf(7), 1, 1, 6, classes));
    EXPECT_THAT(ResiduesModulo(classes, 49), testing::ElementsAre(35));
}

TEST(LastDenominatorClasses, AFewMultiplesGiveOneClassForEachSubset)
{
    // 2/11, two bounded values up to 30: the multiples 11 and 22 leave
    // 2, 2 - 1, 2 - 1/2, 2 - 1 - 1/2 (mod 11), so x = 11/z (mod 121).
    std::vector<ResidueClass> classes;
    ASSERT_TRUE(FindLastDenominatorClasses(*Reduced(2, 11), PrimesOf(11), 2, 1, 30, classes));
    EXPECT_THAT(ResiduesModulo(classes, 121), testing::UnorderedElementsAre(66, 11, 88, 22));
}

TEST(LastDenominatorClasses, SayNothingWhereASubsetTakesThePrimeAway)
{
    // 1/11 = 1/11: the bounded 11 alone leaves no 11 for x to carry.
    std::vector<ResidueClass> classes;
    EXPECT_FALSE(FindLastDenominatorClasses(*Reduced(1, 11), PrimesOf(11), 2, 1, 30, classes));
    EXPECT_TRUE(classes.empty());
}

TEST(LastDenominatorClasses, SayNothingForSmallPrimesWithMultiplesInRange)
{
    std::vector<ResidueClass> classes;
    EXPECT_FALSE(FindLastDenominatorClasses(*Reduced(5, 6), PrimesOf(6), 1, 1, 10, classes));
}

TEST(LastDenominatorClasses, CombineThePrimes)
{
    // 1/(7 * 11) with no bounded room for either: x = 77 y, y = 1 (mod 77).
    std::vector<ResidueClass> classes;
    ASSERT_TRUE(FindLastDenominatorClasses(*Reduced(1, 77), PrimesOf(77), 1, 1, 6, classes));
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].modulus, 49 * 121);
    EXPECT_EQ(classes[0].residue, 77);
}

// Every decomposition into bounded values and a last x, by stepping the
// bounded ones: each x lies in one of the classes.
void CheckEveryLastIsInAClass(const Ratio& rest, int bounded, std::int32_t low, std::int32_t high,
                              const std::vector<ResidueClass>& classes, std::int32_t from, std::int32_t largest,
                              const Ratio& left, int& found)
{
    if (bounded == 0) {
        if (left.numerator <= 0 || left.denominator % left.numerator != 0) return;
        const WideInt x = left.denominator / left.numerator;
        if (x <= largest || x > 2147483647) return;
        ++found;
        bool inClass = false;
        for (const ResidueClass& c : classes) inClass = inClass || Mod(x, c.modulus) == c.residue;
        EXPECT_TRUE(inClass) << "x = " << static_cast<std::int64_t>(x) << " for "
                             << static_cast<std::int64_t>(rest.numerator) << "/"
                             << static_cast<std::int64_t>(rest.denominator) << " in (" << low << ", " << high << "]";
        return;
    }
    for (std::int32_t d = from; d <= high; ++d)
        CheckEveryLastIsInAClass(rest, bounded - 1, low, high, classes, d + 1, d, *LessUnit(left, d), found);
}

TEST(LastDenominatorClasses, HoldEveryLastDenominator)
{
    int restricted = 0, decompositions = 0;
    for (std::int64_t b = 2; b <= 60; ++b)
        for (std::int64_t a = 1; a < 2 * b; ++a) {
            if (std::gcd(a, b) != 1) continue;
            const Ratio rest = *Reduced(a, b);
            for (const int bounded : {1, 2, 3})
                for (const std::int32_t low : {1, 4})
                    for (const std::int32_t high : {9, 16, 24}) {
                        std::vector<ResidueClass> classes;
                        if (!FindLastDenominatorClasses(rest, PrimesOf(b), bounded, low, high, classes)) continue;
                        ++restricted;
                        CheckEveryLastIsInAClass(rest, bounded, low, high, classes, low + 1, low, rest, decompositions);
                    }
        }
    // The sweep reaches the rule and decompositions it restricts.
    EXPECT_GT(restricted, 1000);
    EXPECT_GT(decompositions, 100);
}

} // namespace
} // namespace unitfrac
