// The store of found decompositions and the choice of the best one: the
// fewest terms (all stored decompositions share the count of the pass that
// found them), then the smallest largest denominator, then the first found.
//
// Only what the choice needs is kept: the count of stored decompositions,
// the term count of the first one, and a copy of the best. So there is room
// for every decomposition a pass finds, and nothing is allocated.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "unitfrac/literal_search.h"

namespace unitfrac {

inline constexpr std::int16_t NotYetSolved = -100;

// Cell 0 the number of terms k, cells 1..k the denominators.
using SolutionRow = std::array<std::int32_t, MaxPassTerms + 1>;

struct SolutionStore {
    std::int64_t solutionCount = 0;
    std::int16_t firstSolvedTermCount = NotYetSolved;
    std::int32_t firstRowTerms = 0; // cell 0 of the first stored row
    SolutionRow best{};
};

// Stores a decomposition of `termCount` terms and updates the best one.
void RecordSolution(SolutionStore& store, std::int16_t termCount, Decomposition denominators);

bool IsSolved(const SolutionStore& store);

// The denominators of the best decomposition stored so far (empty before the first).
Decomposition BestDecomposition(const SolutionStore& store);

} // namespace unitfrac
