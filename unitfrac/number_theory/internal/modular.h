// SPDX-License-Identifier: MIT
// Arithmetic modulo m < 2^62, products taken in 128 bits.
#pragma once

#include <cstdint>

#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// x mod m in 0..m-1, for m >= 1.
std::int64_t Mod(WideInt x, std::int64_t m);

// x y mod m, for 0 <= x, y < m.
std::int64_t MulMod(std::int64_t x, std::int64_t y, std::int64_t m);

// y with x y = 1 (mod m), for x coprime to m; 0 for m = 1.
std::int64_t InverseModulo(std::int64_t x, std::int64_t m);

} // namespace unitfrac
