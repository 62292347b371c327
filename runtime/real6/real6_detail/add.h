// Addition works on 48-bit values: the 40-bit significands followed by a guard
// byte. The operand with the smaller exponent loses whatever it shifts out
// below that byte; there is no sticky bit.
#pragma once

#include <bit>

#include "round_and_pack.h"
#include "select.h"

namespace real6 {
namespace detail {

inline constexpr int GuardBits = 8;
inline constexpr int FarthestAlignment = 40;  // one more and the smaller operand is dropped
inline constexpr int NormalisedWidth = 48;

// The 48-bit value of a nonzero operand, shifted right by `alignment` (0 to
// 40) to meet the larger operand's exponent.
inline std::uint64_t AlignedValue(Real6 x, int alignment) {
    // Masking the significand keeps every shift below in range whatever the caller stored.
    return ((x.significand & (SignificandLimit - 1)) << GuardBits) >> alignment;
}

} // namespace detail

inline Real6 RealAdd(Real6 x, Real6 y, std::source_location place) {
    using namespace detail;
    if (y.exponent == 0) [[unlikely]]
        return Canonical(x);
    if (x.exponent == 0) [[unlikely]]
        return Canonical(y);

    // Only the operand with the smaller exponent is shifted; with equal
    // exponents neither is, so which one counts as smaller does not matter.
    const int exponentStep = x.exponent - y.exponent;
    if (exponentStep > FarthestAlignment) [[unlikely]]
        return Canonical(x);
    if (exponentStep < -FarthestAlignment) [[unlikely]]
        return Canonical(y);
    const int yIsAbove = exponentStep >> 31;  // all ones or 0, computed rather than branched on
    const int xAlignment = -exponentStep & yIsAbove;
    const int yAlignment = exponentStep & ~yIsAbove;
    const std::uint64_t xValue = AlignedValue(x, xAlignment);
    const std::uint64_t yValue = AlignedValue(y, yAlignment);
    const int largerExponent = y.exponent + yAlignment;

    // A difference has the sign of the operand with the larger value (both
    // values are below 2^49, so bit 63 of the wrapped difference tells).
    const std::uint64_t difference = xValue - yValue;
    const bool yValueIsLarger = (difference >> 63) != 0;
    const std::uint64_t yLargerMask = MaskOf(yValueIsLarger);
    const std::uint64_t distance = (difference ^ yLargerMask) - yLargerMask;
    const bool negative = Select(yValueIsLarger, y.negative, x.negative);
    const std::uint64_t magnitude = Select(x.negative == y.negative, xValue + yValue, distance);
    if (magnitude == 0) [[unlikely]]
        return Real6{};

    // Normalise to 48 bits: a carried 49-bit sum drops its lowest bit, a
    // difference shifts up. Lined up at bit 48 first so that one shift right
    // leaves the significand with its rounding bit.
    const int width = 64 - std::countl_zero(magnitude);
    const std::uint64_t atBit48 = magnitude << (NormalisedWidth + 1 - width);
    const int exponent = largerExponent + width - NormalisedWidth;
    if (exponent <= 0) [[unlikely]]
        return Real6{};  // shifting up ran the exponent down to 0 before any rounding
    return RoundAndPack(negative, exponent, atBit48 >> GuardBits, place);
}

inline Real6 RealSubtract(Real6 x, Real6 y, std::source_location place) {
    y.negative = !y.negative;
    return RealAdd(x, y, place);
}

} // namespace real6
