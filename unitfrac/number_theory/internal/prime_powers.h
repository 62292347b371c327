// SPDX-License-Identifier: MIT
// Powers of a prime and of a bound, compared without overflow.
#pragma once

#include <cstdint>

namespace unitfrac {

// q^f for q >= 2, or ceiling + 1 where that is above `ceiling` (>= 1).
std::int64_t PowerUpTo(std::int64_t q, int f, std::int64_t ceiling);

// Whether (low, high] holds a multiple of q^f, for q >= 2 and 0 <= low.
bool HasMultipleOfPower(std::int64_t q, int f, std::int64_t low, std::int64_t high);

} // namespace unitfrac
