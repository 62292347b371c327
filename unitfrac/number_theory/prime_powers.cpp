// SPDX-License-Identifier: MIT
// Each power is built factor by factor and given up once past its ceiling.
#include "unitfrac/number_theory/internal/prime_powers.h"

namespace unitfrac {

std::int64_t PowerUpTo(std::int64_t q, int f, std::int64_t ceiling)
{
    std::int64_t power = 1;
    for (int i = 0; i < f; ++i) {
        if (power > ceiling / q) return ceiling + 1;
        power *= q;
    }
    return power;
}

bool HasMultipleOfPower(std::int64_t q, int f, std::int64_t low, std::int64_t high)
{
    if (high < 1) return false;
    const std::int64_t power = PowerUpTo(q, f, high);
    return power <= high && high / power > low / power;
}

} // namespace unitfrac
