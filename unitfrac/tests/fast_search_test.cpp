// SPDX-License-Identifier: MIT
// The fast search against the literal one: whole series, single passes, edge fractions.
#include "unitfrac/internal/fast_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "unitfrac/compare/internal/best_changes.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {

// A fraction prints as a/b, so that a case's CTest name says it.
void PrintTo(const Fraction& fraction, std::ostream* out) { *out << fraction.numerator << "/" << fraction.denominator; }

namespace {

std::string NameOf(const Fraction& fraction)
{
    return std::to_string(fraction.numerator) + "/" + std::to_string(fraction.denominator);
}

struct Comparison {
    BestChanges literal;
    BestChanges fast;
};

Comparison CompareSeries(const Fraction& fraction)
{
    return {RecordBestChanges(fraction, RunPassLiteral), RecordBestChanges(fraction, RunPassFast)};
}

// Each fraction on its own: the literal series is slow, so they share
// COMPARISON_THREADS threads, which ctest counts as as many of its jobs
// (tests/CMakeLists.txt), so that a parallel run does not overload the machine.
std::vector<Comparison> CompareSeriesOnThreads(const std::vector<Fraction>& fractions)
{
    std::vector<Comparison> results(fractions.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers(COMPARISON_THREADS);
    for (std::thread& worker : workers)
        worker = std::thread([&] {
            for (std::size_t i = next++; i < fractions.size(); i = next++) results[i] = CompareSeries(fractions[i]);
        });
    for (std::thread& worker : workers) worker.join();
    return results;
}

std::vector<Fraction> ReducedProperFractions(std::int16_t largestDenominator)
{
    std::vector<Fraction> fractions;
    for (std::int16_t b = 2; b <= largestDenominator; ++b)
        for (std::int16_t a = 1; a < b; ++a)
            if (std::gcd(a, b) == 1) fractions.push_back({a, b});
    return fractions;
}

#ifdef SANITIZED_BUILD
constexpr std::int16_t LargestComparedDenominator = 20;
#else
constexpr std::int16_t LargestComparedDenominator = 30;
#endif

TEST(FastSearch, ShowsWhatTheLiteralSearchShowsForEveryProperFractionWithASmallDenominator)
{
    const std::vector<Fraction> fractions = ReducedProperFractions(LargestComparedDenominator);
    const std::vector<Comparison> results = CompareSeriesOnThreads(fractions);
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        EXPECT_EQ(results[i].fast, results[i].literal) << NameOf(fractions[i]);
        ASSERT_FALSE(results[i].literal.perPass.empty()) << NameOf(fractions[i]);
        EXPECT_FALSE(results[i].literal.perPass.back().empty()) << NameOf(fractions[i]) << " unsolved";
    }
}

class FastSeries : public testing::TestWithParam<Fraction> {};

TEST_P(FastSeries, ShowsWhatTheLiteralSearchShows)
{
    const Comparison result = CompareSeries(GetParam());
    EXPECT_EQ(result.fast, result.literal);
}

const Fraction ComparedSeries[] = {
    Fraction{3, 2},
#ifndef SANITIZED_BUILD
    // Some seconds each for the literal series.
    Fraction{5, 3},
    Fraction{7, 4},
#endif
    // Wider than 64 bits on the way: 28 4741 leaves 1/4338071892.
    Fraction{1174, 32679},
    // Magnitude 32768, one past the largest positive 16-bit value.
    Fraction{-3, -32768},
    Fraction{-5, -32768},
    Fraction{-32768, -32768},
};

INSTANTIATE_TEST_SUITE_P(Unitfrac, FastSeries, testing::ValuesIn(ComparedSeries),
                         [](const testing::TestParamInfo<Fraction>& test) {
                             const auto name = [](std::int16_t n) {
                                 return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                             };
                             return name(test.param.numerator) + "Over" + name(test.param.denominator);
                         });

// Single passes with a chosen limit, where one rule of the walk decides.

std::vector<Denominators> AllReports(const Fraction& fraction, std::int16_t terms, std::int16_t limit, bool fast)
{
    std::vector<Denominators> found;
    const auto record = [&](Decomposition d) { found.emplace_back(d.begin(), d.end()); };
    if (fast)
        RunPassFast(fraction, FractionTarget(fraction), terms, limit, record);
    else
        RunPassLiteral(fraction, FractionTarget(fraction), terms, limit, record);
    return found;
}

struct PassCase {
    const char* name;
    Fraction fraction;
    std::int16_t terms;
    std::int16_t limit;
    std::vector<Denominators> changes; // the literal's, checked here too
};

std::ostream& operator<<(std::ostream& out, const PassCase& c) { return out << c.name; }

class FastPass : public testing::TestWithParam<PassCase> {};

TEST_P(FastPass, ReportsExactlyTheLiteralChangesOfTheBest)
{
    const PassCase& c = GetParam();
    EXPECT_THAT(RecordPassBestChanges(c.fraction, c.terms, c.limit, RunPassLiteral),
                testing::ElementsAreArray(c.changes));
    EXPECT_THAT(AllReports(c.fraction, c.terms, c.limit, true), testing::ElementsAreArray(c.changes));
}

INSTANTIATE_TEST_SUITE_P(
    Unitfrac, FastPass,
    testing::Values(
        // OvershootCut counts 6 as the largest last denominator and removes
        // the prefix 2 5 although 2 5 20 is exact: it must stay removed.
        PassCase{"CutRemovesACompletion", {3, 4}, 3, 6, {{3, 4, 6}}},
        // Also 4 13 156 ... 4 18 36, all cut away below the prefix 4.
        PassCase{"CutRemovesABranch",
                 {1, 3},
                 3,
                 20,
                 {{5, 8, 120}, {5, 9, 45}, {5, 10, 30}, {5, 12, 20}, {6, 9, 18}, {6, 10, 15}}},
        // 10 15 21 comes later with the same last denominator: 9 18 21 stays.
        PassCase{"TieKeepsTheFirst", {3, 14}, 3, 20, {{9, 10, 315}, {9, 18, 21}}},
        // FirstTermCut ends the pass in the cycle of 3 4 5, which is still tested.
        PassCase{"FirstTermCutAfterItsLeftmostLeaf", {47, 60}, 3, 9600, {{2, 4, 30}, {2, 5, 12}, {3, 4, 5}}},
        PassCase{"FirstTermCutAfterTheOnlyDecomposition", {13, 12}, 3, 9600, {{2, 3, 4}}},
        PassCase{"FirstTermCutTwoTerms", {15, 56}, 2, 6400, {{4, 56}, {7, 8}}},
        // 4 6 56 does not beat 3 12 56 and is left out.
        PassCase{"EqualLastLeftOut", {73, 168}, 3, 9600, {{3, 10, 840}, {3, 12, 56}, {4, 7, 24}, {6, 7, 8}}},
        PassCase{"Nothing", {3, 7}, 2, 6400, {}},
        // 13 is above every bounded position: 78 = 6 x 13 carries it, found
        // at the root by its residue class.
        PassCase{"LastDenominatorFirstAtTheRoot", {11, 13}, 3, 12, {{2, 3, 78}}},
        // 13 fits only the last bounded position, 13 = L - 1.
        PassCase{"LastDenominatorFirstBelowAFirstDenominator", {10, 13}, 4, 14, {{2, 7, 8, 728}, {3, 4, 6, 52}}},
        // Below the best 924, the 11 of 7/22 - 1/8 sits in 440 = 40 x 11.
        PassCase{"LastDenominatorFirstBelowTheBest", {7, 22}, 4, 20, {{7, 11, 12, 924}, {8, 10, 11, 440}}},
        // 17 and 34 may hold the 17 of 11/34: subsets of them decide.
        PassCase{"LastDenominatorFirstWithPlacedMultiples",
                 {11, 34},
                 5,
                 35,
                 {{6, 17, 20, 21, 2380}, {8, 12, 17, 18, 1224}, {9, 12, 17, 18, 68}}},
        // Below 2 6 9 10 15 the remainder is 1/18 + 1/19, whose denominator
        // 342 is near 19 x 19, the most that the two last positions can hold
        // below the best 20.
        PassCase{"RemainderAsLargeAsTheProductOfTheValuesLeft",
                 {20, 19},
                 7,
                 21,
                 {{2, 5, 9, 12, 18, 19, 20}, {2, 6, 9, 10, 15, 18, 19}}},
        // Below 2 the remainder 7/10 less 1/6 is 1/3 + 1/5: the bounded
        // values reach 5, just below the last denominator.
        PassCase{"BoundedValuesUpToJustBelowTheLast", {6, 5}, 4, 6, {{2, 3, 5, 6}}},
        // Below 4 the remainder 5/12 less 1/20 is 1/5 + 1/6: 20 shares 4 with
        // 12, and 12 x 20 alone is more than 10 x 11 can hold.
        PassCase{"LastDenominatorSharingFactorsWithTheRemainder", {2, 3}, 4, 12, {{3, 6, 7, 42}, {4, 5, 6, 20}}},
        // Below 8 9 the remainder 59/360 shares all of 15 and of 18: without
        // the common factors, 360 x 15 is more than the positions after can
        // hold.
        PassCase{"ChildrenSharingFactorsWithTheRemainder",
                 {2, 5},
                 5,
                 25,
                 {{5, 15, 20, 21, 28}, {8, 9, 15, 18, 24}, {9, 10, 12, 18, 20}}},
        // Below 10 and the best 18 the three values left are 15 16 17, the
        // next one exactly 18 - 3.
        PassCase{"NextBelowTheBestWithAConsecutiveTail", {235, 816}, 4, 19, {{9, 16, 17, 18}, {10, 15, 16, 17}}},
        // 42 = 2 x 3 x 7: its prime 3, which the remainder 6/7 lacks, is as
        // large as the largest bounded value, 3, which holds it.
        PassCase{"LastDenominatorWithAPrimeOfTheLargestBoundedValue", {6, 7}, 3, 4, {{2, 3, 42}}},
        // 23 lies above every bounded value (at most 22), so x carries it;
        // 14 15 16 lie above the largest free value with x = 7728 (about 11):
        // the leftmost leaf of OvershootCut at depth 5.
        PassCase{"RunAfterACutWithThePrimeAboveTheBound",
                 {28, 23},
                 8,
                 23,
                 {{2, 3, 10, 12, 14, 15, 16, 7728}, {2, 4, 7, 10, 12, 14, 15, 322}}},
        PassCase{"RunAfterACutAmongFreeLeaves",
                 {19, 21},
                 8,
                 20,
                 {{3, 6, 10, 12, 13, 14, 15, 156},
                  {3, 6, 10, 12, 14, 15, 16, 48},
                  {4, 5, 9, 10, 12, 14, 15, 45},
                  {4, 5, 9, 10, 14, 15, 18, 20},
                  {4, 6, 9, 10, 12, 14, 15, 18}}},
        // Nine bounded positions, the last five a run: 11 ... 15 after a cut at depth 5.
        PassCase{"RunOfFiveAmongNineBoundedPositions", {25, 21}, 10, 20, {{3, 5, 7, 8, 11, 12, 13, 14, 15, 40040}}},
        // The run 11 ... 15 alone fills the five bounded positions after 10,
        // with nothing below it: OvershootCut at depth 2, and 11 the largest
        // first value that no cut at depth 1 would have passed over.
        PassCase{"RunAloneAfterACut", {11458, 23419}, 7, 16, {{10, 11, 12, 13, 14, 15, 8524516}}}),
    testing_support::NameOfCase<PassCase>);

// The fast pass against the literal one on a/b with `terms` terms up to
// `limit`: the same changes of the best, in the same order.
testing::AssertionResult FastPassAgrees(std::int16_t a, std::int16_t b, std::int16_t terms, int limit)
{
    const auto l = static_cast<std::int16_t>(limit);
    const auto fast = RecordPassBestChanges({a, b}, terms, l, RunPassFast);
    if (fast == RecordPassBestChanges({a, b}, terms, l, RunPassLiteral)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << "/" << b << " with " << terms << " terms up to " << limit
                                       << ": the fast pass differs from the literal one";
}

// Passes at the ends of the last-denominator-first step's ranges, each a case
// that a sweep found where the range made one step shorter loses what the
// literal reports:
//  - 37/42 with 6 terms up to 20: the literal finds 3 5 7 12 14 20 after the
//    best with last denominator 21, the top of the last denominator's window;
//  - 281/180 with 6 terms up to 7, 2147/1260 with 7 up to 8, 509/280 with 8
//    up to 9: a cut at the first bounded position, whose leftmost leaf the
//    search's prefix filter enters down to the last bounded position but one;
//  - 6/7 with 6 terms up to 20: FirstTermCut acts at the first denominator
//    5, yet below the first denominator 3 the set 6 7 9 18 of the last
//    change 3 6 7 9 18 21 starts past it: the cut bounds the first
//    denominator only, and the root's sets only.
struct BoundaryPass {
    const char* name;
    std::int16_t a;
    std::int16_t b;
    std::int16_t terms;
    int limit;
};

std::ostream& operator<<(std::ostream& out, const BoundaryPass& c) { return out << c.name; }

class FastPassAtABoundary : public testing::TestWithParam<BoundaryPass> {};

TEST_P(FastPassAtABoundary, ReportsTheLiteralChangesOfTheBest)
{
    const BoundaryPass& c = GetParam();
    EXPECT_TRUE(FastPassAgrees(c.a, c.b, c.terms, c.limit));
}

INSTANTIATE_TEST_SUITE_P(Unitfrac, FastPassAtABoundary,
                         testing::Values(BoundaryPass{"LastDenominatorAtTheTopOfItsWindow", 37, 42, 6, 20},
                                         BoundaryPass{"LeftmostLeafOfACutBelowSixTerms", 281, 180, 6, 7},
                                         BoundaryPass{"LeftmostLeafOfACutBelowSevenTerms", 2147, 1260, 7, 8},
                                         BoundaryPass{"LeftmostLeafOfACutBelowEightTerms", 509, 280, 8, 9},
                                         BoundaryPass{"SetPastTheFirstTermCutBelowAFirstDenominator", 6, 7, 6, 20}),
                         testing_support::NameOfCase<BoundaryPass>);

// Small limits make the cuts bite: OvershootCut counts the limit as the
// largest last denominator and removes completions that lie above it.
TEST(FastPass, ReportsTheLiteralChangesOfTheBestUnderSmallLimits)
{
    for (std::int16_t b = 2; b <= 20; ++b)
        for (std::int16_t a = 1; a < 2 * b; ++a) {
            if (std::gcd(a, b) != 1) continue;
            for (std::int16_t terms = 2; terms <= 5; ++terms)
                for (const int limit : {terms + 1, terms + 2, 12, 25}) {
                    EXPECT_TRUE(FastPassAgrees(a, b, terms, limit));
                }
        }
}

// Denominators with a prime near the limit: below it no bounded position
// can hold the prime and the last denominator carries it; just above it,
// only a few can. Limits on both sides of the prime and of its double.
#ifdef SANITIZED_BUILD
constexpr int LargestLongLimit = 14;
#else
constexpr int LargestLongLimit = 24;
#endif

TEST(FastPass, ReportsTheLiteralChangesOfTheBestWhereThePrimesOfTheDenominatorDecide)
{
    for (const int p : {5, 7, 11, 13, 17, 19, 23})
        for (const int cofactor : {1, 2, 3, 4, 6})
            for (int numerator = 1; numerator < 2 * p * cofactor; ++numerator) {
                const auto a = static_cast<std::int16_t>(numerator);
                const auto b = static_cast<std::int16_t>(p * cofactor);
                if (std::gcd(a, b) != 1) continue;
                for (std::int16_t terms = 3; terms <= 7; ++terms)
                    for (const int limit : {p - 1, p, p + 1, p + 2, 2 * p, 2 * p + 1, 3 * p + 2}) {
                        // The literal pass grows as limit^(terms - 1).
                        if (limit <= terms || (terms == 5 && limit > 40) || (terms > 5 && limit > LargestLongLimit))
                            continue;
                        ASSERT_TRUE(FastPassAgrees(a, b, terms, limit));
                    }
            }
}

// Passes of 8 to 10 terms, where six to nine bounded positions are left
// below the root and the last denominator comes first: the prime's limits
// on both sides of it, the runs after a cut (LargestFreeLast, RunWindow) and
// the completion search's top groups decide.
#ifdef SANITIZED_BUILD
constexpr int LargestLimitOfManyTerms = 15;
#else
constexpr int LargestLimitOfManyTerms = 19;
#endif

TEST(FastPass, ReportsTheLiteralChangesOfTheBestWithManyBoundedPositions)
{
    for (const int p : {11, 13, 17, 19})
        for (const int cofactor : {1, 2})
            for (int numerator = 1; numerator < 2 * p * cofactor; numerator += 2) {
                const auto a = static_cast<std::int16_t>(numerator);
                const auto b = static_cast<std::int16_t>(p * cofactor);
                if (std::gcd(a, b) != 1) continue;
                for (std::int16_t terms = 8; terms <= 10; ++terms)
                    for (const int limit : {p - 2, p - 1, p, p + 1, p + 2}) {
                        if (limit <= terms || limit > LargestLimitOfManyTerms) continue;
                        ASSERT_TRUE(FastPassAgrees(a, b, terms, limit));
                    }
            }
}

TEST(FastPass, LeavesOutTheTieThatTheLiteralFindsLater)
{
    const std::vector<Denominators> literal = AllReports({3, 14}, 3, 20, false);
    const auto first = std::find(literal.begin(), literal.end(), Denominators{9, 18, 21});
    ASSERT_NE(first, literal.end());
    EXPECT_NE(std::find(first + 1, literal.end(), Denominators{10, 15, 21}), literal.end());
    EXPECT_THAT(AllReports({3, 14}, 3, 20, true), testing::Contains(Denominators{9, 18, 21}));
    EXPECT_THAT(AllReports({3, 14}, 3, 20, true), testing::Not(testing::Contains(Denominators{10, 15, 21})));
}

TEST(FastPass, FindsNothingForFractionsWithoutADecomposition)
{
    for (const Fraction fraction : {Fraction{0, 5}, Fraction{-1, 2}, Fraction{5, -6}}) {
        for (std::int16_t terms = 1; terms <= 3; ++terms)
            EXPECT_THAT(AllReports(fraction, terms, static_cast<std::int16_t>(3200 * terms), true), testing::IsEmpty())
                << NameOf(fraction) << " with " << terms << " terms";
    }
}

// A fraction typed with both signs negative is solved as the positive one:
// the fast pass shows what the literal shows for 3/7.
TEST(FastPass, SolvesBothNegativeAsPositive)
{
    const auto literal = RecordPassBestChanges({3, 7}, 3, 60, RunPassLiteral);
    ASSERT_FALSE(literal.empty());
    EXPECT_EQ(RecordPassBestChanges({-3, -7}, 3, 60, RunPassFast), literal);
}

} // namespace
} // namespace unitfrac
