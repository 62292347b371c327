// The one rounding step of addition and division: both arrive with the 40-bit
// significand and the first bit below it, 41 bits in all.
#pragma once

#include "operand.h"
#include "raise_error.h"

namespace real6::detail {

// withRoundingBit: 2^40 <= withRoundingBit < 2^41. Adding the rounding bit
// rounds to nearest with halves up in magnitude; an exponent below 1 after
// that gives zero, one above 255 is an overflow.
inline Real6 RoundAndPack(bool negative, int exponent, std::uint64_t withRoundingBit, std::source_location place) {
    std::uint64_t significand = (withRoundingBit + 1) >> 1;
    const std::uint64_t carried = significand >> 40;  // 2^40 becomes 2^39 one binade up
    significand >>= carried;
    exponent += static_cast<int>(carried);
    if (static_cast<unsigned>(exponent - 1) > 254u) [[unlikely]] {
        if (exponent <= 0) return Real6{};
        RaiseRealError(ErrorOverflow, place);
        return Real6{};
    }
    return Real6{significand, static_cast<std::uint8_t>(exponent), negative};
}

} // namespace real6::detail
