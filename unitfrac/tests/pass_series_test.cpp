// SPDX-License-Identifier: MIT
// The series of passes: the optimum, the progress shown and the passes run.
#include "unitfrac/internal/pass_series.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "unitfrac/internal/fraction.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

struct SeriesRun {
    std::int16_t passes = 0;
    std::vector<Denominators> shown; // the best after each stored decomposition
    SolutionStore store;
};

SeriesRun Solve(Fraction fraction)
{
    SeriesRun run;
    run.passes = RunPassSeries(fraction, FractionTarget(fraction), run.store, [&](const SolutionStore& store) {
        const Decomposition best = BestDecomposition(store);
        run.shown.emplace_back(best.begin(), best.end());
    });
    return run;
}

std::vector<Denominators> WithoutRepeats(std::vector<Denominators> shown)
{
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

struct SeriesCase {
    const char* name;
    Fraction fraction;
    std::int16_t passes;
    std::optional<Denominators> optimal;             // none: no solution
    std::optional<std::vector<Denominators>> shown; // the progress, where it is worth checking
};

std::ostream& operator<<(std::ostream& out, const SeriesCase& c) { return out << c.name; }

class PassSeries : public testing::TestWithParam<SeriesCase> {};

TEST_P(PassSeries, EndsWithTheOptimalDecompositionAfterTheFirstPassThatFindsOne)
{
    const SeriesCase& c = GetParam();
    const SeriesRun run = Solve(c.fraction);
    EXPECT_EQ(run.passes, c.passes);
    if (c.optimal) {
        ASSERT_TRUE(IsSolved(run.store));
        EXPECT_EQ(run.store.firstSolvedTermCount, c.passes);
        const Decomposition best = BestDecomposition(run.store);
        EXPECT_EQ(Denominators(best.begin(), best.end()), *c.optimal);
        ASSERT_THAT(run.shown, testing::Not(testing::IsEmpty()));
        EXPECT_EQ(run.shown.back(), *c.optimal);
    } else {
        EXPECT_FALSE(IsSolved(run.store));
        EXPECT_TRUE(run.shown.empty());
    }
    if (c.shown) {
        // A rewrite that shows the same text again may be left out.
        EXPECT_THAT(WithoutRepeats(run.shown), testing::ElementsAreArray(WithoutRepeats(*c.shown)));
    }
}

using Progress = std::vector<Denominators>;

INSTANTIATE_TEST_SUITE_P(
    Unitfrac, PassSeries,
    testing::Values(
        SeriesCase{"FiveSixths", {5, 6}, 2, Denominators{2, 3}, Progress{{2, 3}}},
        SeriesCase{"TwoThirds", {2, 3}, 2, Denominators{2, 6}, Progress{{2, 6}}},
        SeriesCase{"FourFifths", {4, 5}, 3, Denominators{2, 5, 10}, Progress{{2, 4, 20}, {2, 5, 10}}},
        // The fifth decomposition, 4 6 84, is not better: the line shows 3 15 35 again.
        SeriesCase{"ThreeSevenths",
                   {3, 7},
                   3,
                   Denominators{4, 7, 28},
                   Progress{{3, 11, 231}, {3, 12, 84}, {3, 14, 42}, {3, 15, 35}, {3, 15, 35}, {4, 7, 28}}},
        SeriesCase{"SevenFifteenths", {7, 15}, 3, Denominators{5, 6, 10}, std::nullopt},
        SeriesCase{"OneSeventh", {1, 7}, 1, Denominators{7}, Progress{{7}}},
        SeriesCase{"One", {1, 1}, 3, Denominators{2, 3, 6}, Progress{{2, 3, 6}}},
        SeriesCase{"TwoQuarters", {2, 4}, 1, Denominators{2}, Progress{{2}}},
        SeriesCase{"ThreeThirds", {3, 3}, 3, Denominators{2, 3, 6}, Progress{{2, 3, 6}}},
        SeriesCase{"ThreeHalves", {3, 2}, 6, Denominators{2, 3, 4, 5, 6, 20}, Progress{{2, 3, 4, 5, 6, 20}}},
        SeriesCase{"OneFiveThousandth", {1, 5000}, 1, Denominators{5000}, Progress{{5000}}},
        SeriesCase{"TwoTwentyThousandths", {2, 20000}, 1, Denominators{10000}, Progress{{10000}}},
        SeriesCase{"BothNegative", {-3, -7}, 3, Denominators{4, 7, 28}, std::nullopt},
        // Never the false 28 4741 43104596 of wrapped 32-bit arithmetic.
        SeriesCase{"WideRemainder", {1174, 32679}, 3, Denominators{28, 4788, 482923}, Progress{{28, 4788, 482923}}},
        // No pass runs where the target is zero or negative.
        SeriesCase{"Zero", {0, 5}, 0, std::nullopt, std::nullopt},
        SeriesCase{"NegativeNumerator", {-1, 2}, 0, std::nullopt, std::nullopt},
        SeriesCase{"NegativeDenominator", {5, -6}, 0, std::nullopt, std::nullopt},
        SeriesCase{"NegativeUnitFraction", {1, -7}, 0, std::nullopt, std::nullopt},
        // Beyond 1/2 + ... + 1/11: all ten passes run and find nothing.
        SeriesCase{"Three", {3, 1}, 10, std::nullopt, std::nullopt},
        // A prime denominator near the limit of the last passes: the last
        // denominator carries it, or the prime is a bounded value of a run
        // after a cut; nothing in the ten passes.
        SeriesCase{"PrimeNearTheLimitWithoutADecomposition", {6661, 29411}, 10, std::nullopt, std::nullopt},
        SeriesCase{"PrimeAboveTheLimitOfNineWithoutADecomposition", {5027, 31247}, 10, std::nullopt, std::nullopt},
        SeriesCase{"PrimeJustBelowTheLimitOfNineWithoutADecomposition", {18723, 28753}, 10, std::nullopt, std::nullopt},
        SeriesCase{"PrimeBelowTheLimitOfEightWithoutADecomposition", {3163, 24989}, 10, std::nullopt, std::nullopt},
        // Its prime above the limit of the pass that solves it: runs after a cut.
        SeriesCase{"PrimeAboveTheLimitOfEight",
                   {17563, 31723},
                   8,
                   Denominators{2, 19, 1626, 5149, 15176, 15447, 15448, 857599582},
                   Progress{{2, 19, 1626, 5149, 15176, 15447, 15448, 857599582}}}),
    testing_support::NameOfCase<SeriesCase>);

#ifndef SANITIZED_BUILD
// A tenth to a second each here, far longer under the sanitizers.
const SeriesCase LongerSeries[] = {
    SeriesCase{"PrimeBelowTheLimitOfNineWithoutADecomposition", {8489, 27211}, 10, std::nullopt, std::nullopt},
    SeriesCase{"PrimeJustBelowTheLimitOfNine",
               {23750, 26953},
               9,
               Denominators{2, 3, 22, 520, 6582, 8580, 8776, 14261, 325241851},
               Progress{{2, 3, 22, 520, 6582, 8580, 8776, 14261, 325241851}}},
    SeriesCase{"PrimeBelowTheLimitOfNine",
               {7638, 26479},
               9,
               Denominators{4, 27, 1092, 5043, 11480, 13448, 13780, 14310, 1246313572},
               Progress{{4, 27, 1092, 5043, 11480, 13448, 13780, 14310, 1246313572}}},
    SeriesCase{"PrimeBelowTheLimitOfTen",
               {26674, 30577},
               10,
               Denominators{2, 3, 27, 828, 4052, 4914, 7091, 9117, 13169, 712413523},
               Progress{{2, 3, 27, 828, 4052, 4914, 7091, 9117, 13169, 712413523}}},
    // A prime between the limits of eight and nine terms, whose one bounded
    // multiple leaves the last denominator free.
    SeriesCase{"PrimeBetweenTheLimitsOfEightAndNine",
               {899, 26321},
               10,
               Denominators{30, 2600, 7655, 17600, 18600, 19903, 20130, 20800, 20801, 967138824},
               std::nullopt},
    // 181^2 above the limit of eight terms: the last denominator holds it.
    SeriesCase{"SquareOfAPrimeAboveTheLimitOfEight",
               {32763, 32761},
               8,
               Denominators{2, 3, 7, 44, 1287, 4706, 6516, 2981251},
               std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(UnitfracLonger, PassSeries, testing::ValuesIn(LongerSeries),
                         testing_support::NameOfCase<SeriesCase>);
#endif

} // namespace
} // namespace unitfrac
