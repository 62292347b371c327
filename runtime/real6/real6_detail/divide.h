// Division takes floor(m_x * 2^41 / m_y), 41 or 42 bits, and rounds it to
// 40 bits by the next bit of that floor.
#pragma once

#include "round_and_pack.h"

namespace real6 {
namespace detail {

// floor(dividend * 2^41 / divisor) for significands in [2^39, 2^40). The
// rounded double quotient is never below that floor, which is itself a
// double, and lies within 2^-11 of the exact quotient, so its integer part is
// the floor or one more; the remainder, exact modulo 2^64 and far smaller
// than 2^63 in magnitude, tells which.
inline std::uint64_t ScaledQuotient(std::uint64_t dividend, std::uint64_t divisor) {
    const auto estimate =
        static_cast<std::uint64_t>(static_cast<double>(dividend) / static_cast<double>(divisor) * 0x1p41);
    const auto remainder = static_cast<std::int64_t>((dividend << 41) - estimate * divisor);
    return estimate - static_cast<std::uint64_t>(remainder < 0);
}

} // namespace detail

inline Real6 RealDivide(Real6 x, Real6 y, std::source_location place) {
    if (y.exponent == 0) [[unlikely]] {
        detail::RaiseRealError(ErrorDivisionByZero, place);
        return Real6{};
    }
    if (x.exponent == 0) [[unlikely]]
        return Real6{};

    const std::uint64_t quotient = detail::ScaledQuotient(detail::SignificandOf(x), detail::SignificandOf(y));
    const std::uint64_t wide = quotient >> 41;  // 1 when the quotient has 42 bits
    const int exponent = x.exponent - y.exponent + 128 + static_cast<int>(wide);
    return detail::RoundAndPack(x.negative != y.negative, exponent, quotient >> wide, place);
}

} // namespace real6
