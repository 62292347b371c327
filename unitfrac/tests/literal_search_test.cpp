// SPDX-License-Identifier: MIT
// The literal pass: its decompositions in order, its cycle counts and its argument checks.
#include "unitfrac/internal/literal_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "unitfrac/internal/fraction.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

// Runs the literal pass on single fractions and checks what it reports. RunPass is the common
// path: it gathers the reported decompositions and the returned cycle count into a PassRun, which
// the tests then inspect. The table cases compare whole lists, under the limit that SeriesLimit
// gives, while the sweep over small fractions checks general properties with a separate exact sum,
// Rational. The remaining tests set terms and limit by hand to reach the edges of the accepted
// arguments.
struct PassRun {
    std::vector<Denominators> found;
    std::int64_t cycles = 0;
};

PassRun RunPass(Fraction fraction, std::int16_t terms, std::int16_t limit)
{
    PassRun run;
    // Each report is copied into a vector of its own at the end of the list, so found keeps the
    // order of the callbacks, which the order checks rely on.
    run.cycles = RunPassLiteral(fraction, FractionTarget(fraction), terms, limit,
                                [&](Decomposition d) { run.found.emplace_back(d.begin(), d.end()); });
    return run;
}

// The limit of the pass with `terms` terms in the solver's series.
std::int16_t SeriesLimit(std::int16_t terms) { return static_cast<std::int16_t>(3200 * terms); }

struct PassCase {
    const char* name;
    Fraction fraction;
    std::int16_t terms;
    std::vector<Denominators> found;
    // Empty where a case fixes only the decompositions; the test then leaves the count unchecked.
    std::optional<std::int64_t> cycles;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PassCase& c) { return out << c.name; }

class LiteralPass : public testing::TestWithParam<PassCase> {};

TEST_P(LiteralPass, ReportsTheDecompositionsInOrderAndRunsTheCycles)
{
    const PassCase& c = GetParam();
    // The limit grows by 3200 a term: three terms run with 9600, and ten with 32000, the last
    // multiple that fits in 16 bits.
    const PassRun run = RunPass(c.fraction, c.terms, SeriesLimit(c.terms));
    // Order and length both count here, so an empty expected list demands that the pass reports
    // nothing.
    EXPECT_THAT(run.found, testing::ElementsAreArray(c.found));
    if (c.cycles) {
        EXPECT_EQ(run.cycles, *c.cycles);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, LiteralPass,
    testing::Values(
        PassCase{"FourFifthsOneTerm", {4, 5}, 1, {}, 1},
        PassCase{"FourFifthsTwoTerms", {4, 5}, 2, {}, std::nullopt},
        PassCase{"FourFifthsThreeTerms", {4, 5}, 3, {{2, 4, 20}, {2, 5, 10}}, 9598},
        PassCase{"ThreeSeventhsOneTerm", {3, 7}, 1, {}, 1},
        PassCase{"ThreeSeventhsThreeTerms",
                 {3, 7},
                 3,
                 {{3, 11, 231}, {3, 12, 84}, {3, 14, 42}, {3, 15, 35}, {4, 6, 84}, {4, 7, 28}},
                 38380},
        PassCase{"OneOneTerm", {1, 1}, 1, {}, 1},
        PassCase{"OneTwoTerms", {1, 1}, 2, {}, std::nullopt},
        PassCase{"OneThreeTerms", {1, 1}, 3, {{2, 3, 6}}, 9598},
        PassCase{"ThreeHalvesSixTerms", {3, 2}, 6, {{2, 3, 4, 5, 6, 20}}, 95966},
        PassCase{"FiveSixthsTwoTerms", {5, 6}, 2, {{2, 3}}, 2},
        PassCase{"TwoThirdsTwoTerms", {2, 3}, 2, {{2, 6}}, 2},
        PassCase{"TwoQuartersOneTerm", {2, 4}, 1, {{2}}, 1},
        PassCase{"OneSeventhOneTerm", {1, 7}, 1, {{7}}, 1},
        // Targets at or below 1/(L + 1): the single candidate is still the whole fraction.
        PassCase{"OneFiveThousandthOneTerm", {1, 5000}, 1, {{5000}}, 1},
        PassCase{"TwoTwentyThousandthsOneTerm", {2, 20000}, 1, {{10000}}, 1},
        PassCase{"ZeroOneTerm", {0, 5}, 1, {}, 1},
        PassCase{"NegativeOneTerm", {-1, 2}, 1, {}, 1},
        // Exact arithmetic: the prefix 28, 4741 leaves 1/4338071892, beyond 32 bits.
        PassCase{"WideRemainderThreeTerms", {1174, 32679}, 3, {{28, 4788, 482923}}, std::nullopt},
        // Both parts negative: the positive fraction.
        PassCase{"NegativeThreeSeventhsThreeTerms",
                 {-3, -7},
                 3,
                 {{3, 11, 231}, {3, 12, 84}, {3, 14, 42}, {3, 15, 35}, {4, 6, 84}, {4, 7, 28}},
                 38380},
        PassCase{"NegativeOneSeventhOneTerm", {-1, -7}, 1, {{7}}, 1},
        PassCase{"NegativeDenominatorTwoTerms", {5, -6}, 2, {}, std::nullopt},
        PassCase{"NegativeNumeratorTwoTerms", {-5, 6}, 2, {}, std::nullopt}),
    testing_support::NameOfCase<PassCase>);
// clang-format on

// Exact sum of unit fractions, reduced at each step; the tested
// decompositions are small enough for 64 bits.
struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    // Compares field by field, so 1/2 and 2/4 would differ: both sides must be in lowest terms
    // with a positive denominator.
    friend bool operator==(const Rational&, const Rational&) = default;
};

Rational SumOfUnitFractions(const Denominators& denominators)
{
    Rational sum;
    for (std::int64_t d : denominators) {
        // Both new fields are computed from the old sum before the assignment. For 2, 3, 6 the sum
        // goes 1/2, then (1 * 3 + 2)/(2 * 3) = 5/6, then 36/36, which the division by the gcd
        // turns into 1/1.
        sum = {sum.numerator * d + sum.denominator, sum.denominator * d};
        const std::int64_t g = std::gcd(sum.numerator, sum.denominator);
        sum = {sum.numerator / g, sum.denominator / g};
    }
    return sum;
}

// The two parts must not both be zero, since their gcd is the divisor. They are widened to 64 bits
// first, and the gcd is never negative, so a sign stays where it was.
Rational Reduced(Fraction f)
{
    const std::int64_t g = std::gcd(std::int64_t{f.numerator}, std::int64_t{f.denominator});
    return {f.numerator / g, f.denominator / g};
}

TEST(LiteralSearch, EveryReportedDecompositionIsExactIncreasingAndInLexicographicOrder)
{
    // Any limit keeps these properties; a small one keeps the passes short.
    std::size_t reported = 0;
    for (std::int16_t denominator = 2; denominator <= 12; ++denominator) {
        for (std::int16_t numerator = 1; numerator <= 2 * denominator; ++numerator) {
            // Leaves one form of each value. The upper end 2 * denominator also drops out here,
            // its gcd being the denominator itself, so the fractions run are all below 2.
            if (std::gcd(numerator, denominator) != 1) continue;
            const Fraction fraction{numerator, denominator};
            for (std::int16_t terms = 1; terms <= 3; ++terms) {
                SCOPED_TRACE(testing::Message() << numerator << "/" << denominator << " in " << terms << " terms");
                const PassRun run = RunPass(fraction, terms, static_cast<std::int16_t>(300 * terms));
                reported += run.found.size();
                for (const Denominators& found : run.found) {
                    // Stops the test on a wrong size; as terms is at least 1, front() below has an
                    // element to read.
                    ASSERT_EQ(found.size(), static_cast<std::size_t>(terms));
                    // Looks for a neighbour pair whose left value is greater or equal; finding
                    // none means strictly increasing, so 2, 4, 4 would fail on the repeated 4.
                    EXPECT_EQ(std::adjacent_find(found.begin(), found.end(), std::greater_equal<>{}), found.end());
                    EXPECT_GT(found.front(), 1);
                    EXPECT_EQ(SumOfUnitFractions(found), Reduced(fraction));
                }
                // Sorted order still admits equal neighbours, and in a sorted list repeats are
                // neighbours, so the next check completes this one: no decomposition is reported
                // twice.
                EXPECT_TRUE(std::is_sorted(run.found.begin(), run.found.end()));
                EXPECT_EQ(std::adjacent_find(run.found.begin(), run.found.end()), run.found.end());
            }
        }
    }
    // Without this the sweep would also pass if every run came back empty.
    EXPECT_GT(reported, 100u);
}

TEST(LiteralSearch, LastDenominatorMayExceedTheLimit)
{
    // Only the prefix is bounded by the limit.
    EXPECT_THAT(RunPass({2, 3}, 2, 3).found, testing::ElementsAre(Denominators{2, 6}));
    // The prefix 2, 3 leaves 1 - 1/2 - 1/3 = 1/6, so the last denominator is 6 although the limit
    // is 5.
    EXPECT_THAT(RunPass({1, 1}, 3, 5).found, testing::ElementsAre(Denominators{2, 3, 6}));
}

TEST(LiteralSearch, ArgumentsOutsideTheOdometerRunNoCycle)
{
    struct Arguments {
        std::int16_t terms, limit;
    };
    // Three increasing denominators from 2 reach at least 4, beyond the limit 3, and a single one
    // needs 2, beyond the limit 1. Two terms with limit 3 just fit, as the test above runs them.
    // The 101 terms are refused although 32000 leaves room for them.
    for (const Arguments a : {Arguments{0, 3200}, Arguments{-1, 3200}, Arguments{101, 32000}, Arguments{3, 3},
                              Arguments{1, 1}, Arguments{2, -5}}) {
        SCOPED_TRACE(testing::Message() << a.terms << " terms, limit " << a.limit);
        const PassRun run = RunPass({1, 1}, a.terms, a.limit);
        // A pass that runs and finds nothing still counts, as 4/5 in one term does with 1 cycle,
        // so 0 tells a refusal from a fruitless search.
        EXPECT_EQ(run.cycles, 0);
        EXPECT_TRUE(run.found.empty());
    }
}

} // namespace
} // namespace unitfrac
