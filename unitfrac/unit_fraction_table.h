// 1/d in six-byte reals for every denominator a pass can name, computed
// once, each exactly as RealDivide(1, d) gives it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "real6/real6.h"

namespace unitfrac {

// Index d, 1 <= d <= the largest 16-bit limit; index 0 is unused.
using UnitFractionTable = std::array<real6::Real6, std::size_t{std::numeric_limits<std::int16_t>::max()} + 1>;

const UnitFractionTable* UnitFractions();

} // namespace unitfrac
