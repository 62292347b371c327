// SPDX-License-Identifier: MIT
// Division takes q = floor(m_x * 2^41 / m_y), 41 or 42 bits, and rounds it to
// 40 bits by the next bit of that floor. That is rounding q * 2^(e_x - e_y - 41)
// half up at its 40th bit, whatever lies below the rounding bit, so the shared
// rounding step does it.
#pragma once

#include "real6/real6_detail/round_and_pack.h"

namespace real6 {
namespace detail {

// floor(dividend * 2^41 / divisor) for significands in [2^39, 2^40). The
// rounded double quotient is never below that floor, which is itself a
// double, and lies within 2^-11 of the exact quotient, so its integer part is
// the floor or one more; the remainder, exact modulo 2^64 and far smaller
// than 2^63 in magnitude, tells which.
inline std::uint64_t ScaledQuotient(std::uint64_t dividend, std::uint64_t divisor)
{
    const auto estimate =
        static_cast<std::uint64_t>(static_cast<double>(dividend) / static_cast<double>(divisor) * 0x1p41);
    const auto remainder = static_cast<std::int64_t>((dividend << 41) - estimate * divisor);
    return estimate - static_cast<std::uint64_t>(remainder < 0);
}

} // namespace detail

inline Real6 RealDivide(Real6 x, Real6 y, std::source_location place)
{
    if (y.exponent == 0) [[unlikely]] {
        detail::RaiseRealError(ErrorDivisionByZero, place);
        return Real6{};
    }
    if (x.exponent == 0) [[unlikely]]
        return Real6{};

    using namespace detail;
    const std::uint64_t quotient = ScaledQuotient(SignificandOf(x), SignificandOf(y));
    // The quotient converts exactly; its scale, -295 to 213, goes straight
    // into the exponent field (1063 or 1064 for the quotient alone).
    const auto scale = static_cast<std::uint64_t>(x.exponent - y.exponent - 41);
    const auto unscaled = std::bit_cast<std::uint64_t>(static_cast<double>(static_cast<std::int64_t>(quotient)));
    const std::uint64_t bits =
        (unscaled + (scale << DoubleFractionBits)) | (std::uint64_t{x.negative != y.negative} << 63);
    return RoundAndPack(bits, Underflow::AfterRounding, place);
}

} // namespace real6
