// SPDX-License-Identifier: MIT
// The store of found decompositions and the choice of the best one: the
// fewest terms (all stored decompositions share the count of the pass that
// found them), then the smallest largest denominator, then the first found.
//
// Only what the choice needs is kept: the count of stored decompositions,
// the term count of the first one, and a copy of the best. So there is room
// for every decomposition a pass finds, and nothing is allocated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "unitfrac/internal/literal_search.h"

namespace unitfrac {

// Cell 0 the number of terms k, cells 1..k the denominators.
using SolutionRow = std::array<std::int32_t, MaxPassTerms + 1>;

// Both "first" fields are set by the first decomposition stored, and stay;
// they are 0 before it.
struct SolutionStore {
    std::int64_t solutionCount = 0;
    std::int16_t firstSolvedTermCount = 0; // the term count of the pass that stored it
    std::size_t firstRowTerms = 0;         // its cell 0: the cell that the choice compares
    SolutionRow best{};
};

// Stores a decomposition of `termCount` terms and updates the best one.
void RecordSolution(SolutionStore& store, std::int16_t termCount, Decomposition denominators);

// Whether a decomposition has been stored: the one way to ask.
bool IsSolved(const SolutionStore& store);

// The denominators of the best decomposition stored so far (empty before the first).
Decomposition BestDecomposition(const SolutionStore& store);

} // namespace unitfrac
