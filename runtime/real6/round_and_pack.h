// The one rounding step of addition and division: both arrive with a 40-bit
// significand and the first bit below it.
#pragma once

#include "operand.h"
#include "raise_error.h"

namespace real6::detail {

// significand: 2^39 <= significand < 2^40; roundingBit: 0 or 1, adding it
// rounds to nearest with halves up in magnitude.
inline Real6 RoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t roundingBit,
                          std::source_location place) {
    significand += roundingBit;
    const std::uint64_t carried = significand >> 40;  // 2^40 becomes 2^39 one binade up
    significand >>= carried;
    exponent += static_cast<int>(carried);
    if (exponent <= 0) [[unlikely]]
        return Real6{};
    if (exponent > 255) [[unlikely]] {
        RaiseRealError(ErrorOverflow, place);
        return Real6{};
    }
    return Real6{significand, static_cast<std::uint8_t>(exponent), negative};
}

} // namespace real6::detail
