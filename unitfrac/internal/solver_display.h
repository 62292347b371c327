// SPDX-License-Identifier: MIT
// The solver's screen lines: the progress line on row 3 while the passes
// run, the result on row 4 at the end.
#pragma once

#include "unitfrac/internal/solution_store.h"

namespace unitfrac {

void ShowCurrentBest(const SolutionStore& store);
void ShowOptimal(const SolutionStore& store);
void ShowNoSolution();

} // namespace unitfrac
