// SPDX-License-Identifier: MIT
// Storing a decomposition and keeping the best one.
#include "unitfrac/internal/solution_store.h"

#include <algorithm>
#include <cstddef>

namespace unitfrac {
namespace {

SolutionRow RowOf(Decomposition denominators)
{
    SolutionRow row{};
    const std::size_t terms = std::min(denominators.size(), row.size() - 1);
    row[0] = static_cast<std::int32_t>(terms);
    std::copy_n(denominators.begin(), terms, row.begin() + 1);
    return row;
}

// Choosing after each stored row gives what a scan of all rows gives: only
// a strictly smaller largest denominator replaces the best, so no row
// already seen can replace it again. Every row of a run has the first
// row's number of terms, so its cell t is its largest denominator; an
// empty best (cell t still 0) takes any row.
void SelectBest(SolutionStore& store, const SolutionRow& row)
{
    const std::size_t t = store.firstRowTerms;
    if (row[t] < store.best[t] || store.best[t] == 0) std::copy_n(row.begin(), t + 1, store.best.begin());
}

} // namespace

void RecordSolution(SolutionStore& store, std::int16_t termCount, Decomposition denominators)
{
    const SolutionRow row = RowOf(denominators);
    if (!IsSolved(store)) {
        store.firstSolvedTermCount = termCount;
        store.firstRowTerms = static_cast<std::size_t>(row[0]);
    }
    ++store.solutionCount;
    SelectBest(store, row);
}

bool IsSolved(const SolutionStore& store) { return store.solutionCount > 0; }

Decomposition BestDecomposition(const SolutionStore& store)
{
    return Decomposition(store.best.data() + 1, static_cast<std::size_t>(store.best[0]));
}

} // namespace unitfrac
