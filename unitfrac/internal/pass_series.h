// SPDX-License-Identifier: MIT
// The series of passes with 1, 2, 3, ... terms, each with the denominator
// limit LimitStep x terms, up to the first pass that stores a decomposition.
#pragma once

#include <cstdint>

#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/function_ref.h"
#include "unitfrac/internal/solution_store.h"

namespace unitfrac {

inline constexpr std::int16_t LimitStep = 3200;
// The last pass; its limit, 32000, is the largest multiple of LimitStep in 16 bits.
inline constexpr std::int16_t MaxTermCount = 10;

using StoredNotice = FunctionRef<void(const SolutionStore&)>;

// Stores into `store` each decomposition that changes the best one (those
// that would leave it unchanged are not looked for), telling
// `afterEachStored` after each, and returns the number of passes run: none
// where the target is zero or negative, MaxTermCount where no pass found
// anything.
std::int16_t RunPassSeries(const Fraction& fraction, real6::Real6 target, SolutionStore& store,
                           StoredNotice afterEachStored);

} // namespace unitfrac
