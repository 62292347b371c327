// SPDX-License-Identifier: MIT
// The one rounding step of addition and division. Both hand over their result
// as an IEEE double holding it exactly (a cut sum has at most 49 significant
// bits, a floored quotient 42, a double holds 53). In the double's bit pattern
// the rounding to 40 bits is integer work on the magnitude, and a significand
// that rounds up to the next power of two carries into the exponent field on
// its own.
#pragma once

#include <bit>
#include <limits>

#include "real6/real6_detail/operand.h"
#include "real6/real6_detail/raise_error.h"

namespace real6::detail {

static_assert(std::numeric_limits<double>::is_iec559, "the rounding step works on the bits of an IEEE double");

inline constexpr int DoubleFractionBits = 52;
inline constexpr std::uint64_t DoubleSign = std::uint64_t{1} << 63;
// A significand of 2^39 <= m < 2^40 fills the top 40 of the double's 53 bits.
inline constexpr int BitsBelowSignificand = DoubleFractionBits - 39;
inline constexpr std::uint64_t LastPlace = std::uint64_t{1} << BitsBelowSignificand;
// m * 2^(e - 168) lies in [2^(e - 129), 2^(e - 128)): the double's exponent
// field is e - 129 + 1023, 895 to 1149 for every Real6, never subnormal.
inline constexpr int ExponentFieldOffset = 894;

// The Real6 exponent of the binade that a magnitude's double lies in.
inline int ExponentOf(std::uint64_t magnitude)
{
    return static_cast<int>(magnitude >> DoubleFractionBits) - ExponentFieldOffset;
}

// A sum that normalisation runs below exponent 1 vanishes before it is
// rounded; a quotient only when it is still below exponent 1 after rounding.
enum class Underflow { BeforeRounding, AfterRounding };

// Rounds to 40 significant bits, to nearest with halves up in magnitude: half
// a last place added to the magnitude, then everything below the last place
// cut. Too small a value gives zero (by the underflow rule), an exponent
// above 255 after rounding is an overflow.
inline Real6 RoundAndPack(std::uint64_t doubleBits, Underflow underflow, std::source_location place)
{
    const std::uint64_t magnitude = doubleBits & ~DoubleSign;
    const std::uint64_t rounded = (magnitude + LastPlace / 2) & ~(LastPlace - 1);
    // From exponent 1 to 254 before rounding, both rules and the upper limit
    // are met after it: rounding adds at most 1.
    const int unroundedExponent = ExponentOf(magnitude);
    if (static_cast<unsigned>(unroundedExponent - 1) > 253u) [[unlikely]] {
        const int exponent = underflow == Underflow::BeforeRounding ? unroundedExponent : ExponentOf(rounded);
        if (exponent <= 0) return Real6{};
        if (ExponentOf(rounded) > 255) {
            RaiseRealError(ErrorOverflow, place);
            return Real6{};
        }
    }
    return Real6{((rounded >> BitsBelowSignificand) & FractionMask) | LeadingOne,
                 static_cast<std::uint8_t>(ExponentOf(rounded)), (doubleBits & DoubleSign) != 0};
}

} // namespace real6::detail
