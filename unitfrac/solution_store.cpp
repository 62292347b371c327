// Storing a decomposition and keeping the best one.
#include "unitfrac/solution_store.h"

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
// already seen can replace it again.
void SelectBest(SolutionStore& store, const SolutionRow& row)
{
    const auto t = static_cast<std::size_t>(static_cast<std::uint16_t>(store.firstRowTerms));
    if (t >= row.size()) return;
    if (row[t] < store.best[t] || store.best[t] == 0) std::copy_n(row.begin(), t + 1, store.best.begin());
}

} // namespace

void RecordSolution(SolutionStore& store, std::int16_t termCount, Decomposition denominators)
{
    if (store.firstSolvedTermCount == NotYetSolved) store.firstSolvedTermCount = termCount;
    ++store.solutionCount;
    const SolutionRow row = RowOf(denominators);
    if (store.solutionCount == 1) store.firstRowTerms = row[0];
    SelectBest(store, row);
}

bool IsSolved(const SolutionStore& store) { return store.solutionCount > 0; }

Decomposition BestDecomposition(const SolutionStore& store)
{
    return Decomposition(store.best.data() + 1, static_cast<std::size_t>(store.best[0]));
}

} // namespace unitfrac
