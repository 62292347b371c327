// Division takes floor(m_x * 2^41 / m_y), 41 or 42 bits, and rounds it to
// 40 bits by the next bit of that floor.
#include "round_and_pack.h"

namespace real6 {
namespace {

__extension__ typedef unsigned __int128 Wide;

std::uint64_t ScaledQuotient(std::uint64_t dividend, std::uint64_t divisor) {
    return static_cast<std::uint64_t>((static_cast<Wide>(dividend) << 41) / divisor);
}

} // namespace

Real6 RealDivide(Real6 x, Real6 y, std::source_location place) {
    if (y.exponent == 0) [[unlikely]] {
        detail::RaiseRealError(ErrorDivisionByZero, place);
        return Real6{};
    }
    if (x.exponent == 0) [[unlikely]]
        return Real6{};

    const std::uint64_t quotient = ScaledQuotient(detail::SignificandOf(x), detail::SignificandOf(y));
    const std::uint64_t wide = quotient >> 41;  // 1 when the quotient has 42 bits
    const int exponent = x.exponent - y.exponent + 128 + static_cast<int>(wide);
    return detail::RoundAndPack(x.negative != y.negative, exponent, quotient >> (1 + wide), (quotient >> wide) & 1,
                                place);
}

} // namespace real6
