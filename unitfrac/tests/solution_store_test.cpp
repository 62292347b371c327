// SPDX-License-Identifier: MIT
// The choice of the best stored decomposition.
#include "unitfrac/internal/solution_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

Denominators Best(const SolutionStore& store)
{
    const Decomposition best = BestDecomposition(store);
    return Denominators(best.begin(), best.end());
}

// What the dialogue asks before it writes its last line: a store that
// nothing was stored in is unsolved, and its empty best gives way to the
// first decomposition stored.
TEST(SolutionStore, StartsUnsolvedWithNoBest)
{
    SolutionStore store;
    EXPECT_FALSE(IsSolved(store));
    EXPECT_THAT(Best(store), testing::IsEmpty());
    RecordSolution(store, 3, Denominators{4, 7, 28});
    EXPECT_TRUE(IsSolved(store));
    EXPECT_EQ(Best(store), (Denominators{4, 7, 28}));
}

TEST(SolutionStore, KeepsTheSmallestLargestDenominatorAndTheFirstOfEqualOnes)
{
    struct Step {
        Denominators stored;
        Denominators best;
    };
    const std::vector<Step> steps = {
        {{3, 11, 231}, {3, 11, 231}}, {{3, 12, 84}, {3, 12, 84}}, {{3, 14, 42}, {3, 14, 42}},
        {{3, 15, 35}, {3, 15, 35}},   {{4, 6, 84}, {3, 15, 35}},  // not better
        {{4, 7, 35}, {3, 15, 35}},  // as good: the first stays
        {{4, 7, 28}, {4, 7, 28}},
    };
    SolutionStore store;
    for (const Step& step : steps) {
        RecordSolution(store, 3, step.stored);
        EXPECT_EQ(Best(store), step.best) << "after storing " << testing::PrintToString(step.stored);
    }
    EXPECT_TRUE(IsSolved(store));
    EXPECT_EQ(store.solutionCount, static_cast<std::int64_t>(steps.size()));
}

TEST(SolutionStore, TheFirstSolvedTermCountIsSetOnce)
{
    SolutionStore store;
    RecordSolution(store, 4, Denominators{2, 3, 7, 42});
    RecordSolution(store, 5, Denominators{2, 3, 7, 43, 1806});
    EXPECT_EQ(store.firstSolvedTermCount, 4);
}

TEST(SolutionStore, HasRoomForEveryDecompositionAPassFinds)
{
    // Far beyond a table of 100 rows; the best is the last one stored.
    SolutionStore store;
    constexpr std::int32_t StoredCount = 5000;
    for (std::int32_t n = 0; n < StoredCount; ++n) RecordSolution(store, 2, Denominators{2 + n, 1'000'000 - n});
    EXPECT_EQ(store.solutionCount, StoredCount);
    EXPECT_EQ(Best(store), (Denominators{2 + StoredCount - 1, 1'000'000 - StoredCount + 1}));
}

TEST(SolutionStore, ALargestDenominatorAtTheTopOfThirtyTwoBitsIsStillChosen)
{
    SolutionStore store;
    RecordSolution(store, 2, Denominators{2, 2147483647});
    EXPECT_EQ(Best(store), (Denominators{2, 2147483647}));
    RecordSolution(store, 2, Denominators{3, 2147483646});
    EXPECT_EQ(Best(store), (Denominators{3, 2147483646}));
}

} // namespace
} // namespace unitfrac
