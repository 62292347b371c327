// SPDX-License-Identifier: MIT
// Euclid in 128 bits until both operands fit in 64; b mod d by 32-bit digits.
#include "unitfrac/number_theory/internal/common_factors.h"

#include <limits>
#include <numeric>

namespace unitfrac {
namespace {

constexpr WideInt LargestNarrow = std::numeric_limits<std::uint64_t>::max();

} // namespace

WideInt GreatestCommonDivisor(WideInt x, WideInt y)
{
    if (x < 0) x = -x;
    if (y < 0) y = -y;
    while (y != 0) {
        // 128-bit division is slow; most operands shrink to 64 bits soon.
        if (x <= LargestNarrow && y <= LargestNarrow)
            return static_cast<WideInt>(std::gcd(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y)));
        const WideInt r = x % y;
        x = y;
        y = r;
    }
    return x;
}

std::int32_t CommonFactor(WideInt b, std::int32_t d)
{
    // b mod d a 32-bit digit at a time: each step's dividend fits in 64 bits.
    const auto wide = static_cast<WideUnsigned>(b);
    const auto divisor = static_cast<std::uint64_t>(d);
    if (wide >> 64 == 0)
        return static_cast<std::int32_t>(std::gcd(static_cast<std::uint64_t>(wide) % divisor, divisor));
    std::uint64_t r = static_cast<std::uint64_t>(wide >> 64) % divisor;
    r = ((r << 32) | (static_cast<std::uint64_t>(wide) >> 32)) % divisor;
    r = ((r << 32) | (static_cast<std::uint64_t>(wide) & 0xffffffffU)) % divisor;
    return static_cast<std::int32_t>(std::gcd(r, divisor));
}

} // namespace unitfrac
