// SPDX-License-Identifier: MIT
// Between Real6 and the integers: from Int32, integer and fractional part,
// rounding to Int32. A value of exponent e has e - 128 bits before its point.
#include <bit>

#include "real6/real6.h"

namespace real6 {
namespace {

constexpr int PointExponent = 128;   // |x| < 1 up to here
constexpr int IntegralExponent = 168;  // from here every significand bit is integral

} // namespace

Real6 RealFromInt32(std::int32_t n)
{
    if (n == 0) return Real6{};
    const std::uint32_t magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    const int width = 32 - std::countl_zero(magnitude);
    return Real6{std::uint64_t{magnitude} << (40 - width), static_cast<std::uint8_t>(PointExponent + width), n < 0};
}

Real6 RealIntPart(Real6 x)
{
    if (x.exponent <= PointExponent) return Real6{};
    x = detail::Canonical(x);
    if (x.exponent >= IntegralExponent) return x;
    const int fractionBits = IntegralExponent - x.exponent;
    x.significand &= ~((std::uint64_t{1} << fractionBits) - 1);
    return x;
}

Real6 RealFracPart(Real6 x) { return RealSubtract(x, RealIntPart(x)); }

std::int32_t RealRound(Real6 x, std::source_location place)
{
    constexpr int Int32Exponent = 160;  // beyond this |x| >= 2^32
    if (x.exponent < PointExponent) return 0;  // zero, or |x| < 1/2
    if (x.exponent > Int32Exponent) {
        detail::RaiseRealError(ErrorInvalidOperation, place);
        return 0;
    }
    const int fractionBits = IntegralExponent - x.exponent;  // 8 to 40
    const std::uint64_t significand = detail::SignificandOf(x);
    const std::uint64_t half = (significand >> (fractionBits - 1)) & 1;
    const std::uint64_t rounded = (significand >> fractionBits) + half;
    const std::uint64_t limit = x.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (rounded > limit) {
        detail::RaiseRealError(ErrorInvalidOperation, place);
        return 0;
    }
    const auto magnitude = static_cast<std::uint32_t>(rounded);
    return static_cast<std::int32_t>(x.negative ? 0u - magnitude : magnitude);
}

} // namespace real6
