// 1/d in six-byte reals for every denominator a pass can name, each exactly
// as RealDivide(1, d) gives it. Each is computed on its first use and kept:
// a search names only a small part of the range, and computing all 32767 at
// the start would cost about a millisecond, a third of a typical run.
#pragma once

#include <cstdint>

#include "real6/real6.h"

namespace unitfrac {

// 1 <= d <= the largest 16-bit value. Safe to call from several threads.
real6::Real6 UnitFraction(std::int32_t d);

} // namespace unitfrac
