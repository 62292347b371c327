// Addition works on 48-bit values: the 40-bit significands followed by a guard
// byte. The smaller operand loses whatever it shifts out below that byte;
// there is no sticky bit.
#include <bit>

#include "round_and_pack.h"

namespace real6 {
namespace {

constexpr unsigned GuardBits = 8;
constexpr unsigned FarthestAlignment = 40;  // one more and the smaller operand is dropped
constexpr int NormalisedWidth = 48;

} // namespace

Real6 RealAdd(Real6 x, Real6 y, std::source_location place) {
    if (y.exponent == 0) [[unlikely]]
        return detail::Canonical(x);
    if (x.exponent == 0) [[unlikely]]
        return detail::Canonical(y);

    // With equal exponents the smaller one is x.
    const bool xIsLarger = x.exponent > y.exponent;
    const Real6 smaller = xIsLarger ? y : x;
    const Real6 larger = xIsLarger ? x : y;

    const unsigned alignment = static_cast<unsigned>(larger.exponent - smaller.exponent);
    const std::uint64_t smallerValue =
        alignment <= FarthestAlignment ? (detail::SignificandOf(smaller) << GuardBits) >> alignment : 0;
    const std::uint64_t largerValue = detail::SignificandOf(larger) << GuardBits;

    // A difference takes the smaller operand's sign unless it has to be negated.
    const bool smallerIsBelow = smallerValue < largerValue;
    const bool negative = smallerIsBelow ? larger.negative : smaller.negative;
    const std::uint64_t distance = smallerIsBelow ? largerValue - smallerValue : smallerValue - largerValue;
    const std::uint64_t magnitude = smaller.negative == larger.negative ? smallerValue + largerValue : distance;
    if (magnitude == 0) [[unlikely]]
        return Real6{};

    // Up to 49 bits: a carried sum drops its lowest bit, a difference shifts up.
    const int width = 64 - std::countl_zero(magnitude);
    const std::uint64_t normalised = (magnitude << (NormalisedWidth + 1 - width)) >> 1;
    const int exponent = larger.exponent + width - NormalisedWidth;
    if (exponent <= 0) [[unlikely]]
        return Real6{};  // shifting up ran the exponent down to 0 before any rounding
    return detail::RoundAndPack(negative, exponent, normalised >> GuardBits, (normalised >> (GuardBits - 1)) & 1,
                                place);
}

Real6 RealSubtract(Real6 x, Real6 y, std::source_location place) {
    y.negative = !y.negative;
    return RealAdd(x, y, place);
}

} // namespace real6
