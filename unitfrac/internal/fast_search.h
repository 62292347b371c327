// SPDX-License-Identifier: MIT
// One pass of the search, fast, showing what the literal pass shows: it
// reports exactly the literal pass's changes of the best decomposition (the
// first decomposition found, then each later one whose last denominator is
// strictly smaller than that of the one reported before), in the same order.
//
// It walks the literal odometer as a tree of prefixes, takes each six-byte
// cut once per prefix from the prefix's partial slack (bit-identical to the
// literal's fresh computation), and skips, by exact arithmetic, every subtree
// that holds no decomposition able to become the new best.
#pragma once

#include <cstdint>

#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"

namespace unitfrac {

// Arguments and report as for RunPassLiteral.
void RunPassFast(const Fraction& fraction, real6::Real6 target, std::int16_t termCount, std::int16_t termLimit,
                 DecompositionReport report);

} // namespace unitfrac
