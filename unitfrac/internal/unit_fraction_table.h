// SPDX-License-Identifier: MIT
// 1/d in six-byte reals for every denominator a pass can name, each exactly
// as RealDivide(1, d) gives it. Each is computed on its first use and kept:
// a search names only a small part of the range, and computing all 32767 at
// the start would cost about a millisecond, a third of a typical run.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "real6/real6.h"

namespace unitfrac {

class UnitFractionTable {
public:
    // 1/d for 1 <= d <= the largest 16-bit value. Safe to use from several
    // threads: each thread that computes an entry stores the same bits.
    real6::Real6 operator[](std::size_t d) const;

private:
    // A positive Real6 as its significand (40 bits) and its exponent above
    // it; 0 for a value not computed yet (1/d is never zero).
    static constexpr int ExponentShift = 40;
    mutable std::array<std::atomic<std::uint64_t>, std::size_t{std::numeric_limits<std::int16_t>::max()} + 1> kept_{};
};

// The one table of the program.
const UnitFractionTable* UnitFractions();

} // namespace unitfrac
