// SPDX-License-Identifier: MIT
// Residues, their products and inverses by extended Euclid.
#include "unitfrac/number_theory/internal/modular.h"

namespace unitfrac {

std::int64_t Mod(WideInt x, std::int64_t m)
{
    const auto r = static_cast<std::int64_t>(x % m);
    return r < 0 ? r + m : r;
}

std::int64_t MulMod(std::int64_t x, std::int64_t y, std::int64_t m)
{
    return static_cast<std::int64_t>(WideInt{x} * y % m);
}

std::int64_t InverseModulo(std::int64_t x, std::int64_t m)
{
    // Extended Euclid on (x, m), keeping only the coefficient of x.
    std::int64_t r0 = m, r1 = x % m, s0 = 0, s1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r = r0 - q * r1;
        r0 = r1;
        r1 = r;
        const std::int64_t s = s0 - q * s1;
        s0 = s1;
        s1 = s;
    }
    return m == 1 ? 0 : Mod(s0, m);
}

} // namespace unitfrac
