#include "operand.h"

namespace real6 {
namespace {

// Exponent above significand orders magnitudes; negating orders signs. Zero is 0.
std::int64_t OrderKey(Real6 x) {
    if (x.exponent == 0) return 0;
    const auto magnitude =
        static_cast<std::int64_t>((std::uint64_t{x.exponent} << 40) | (x.significand & detail::FractionMask));
    return x.negative ? -magnitude : magnitude;
}

} // namespace

RealOrder RealCompare(Real6 x, Real6 y) {
    const std::int64_t left = OrderKey(x);
    const std::int64_t right = OrderKey(y);
    if (left < right) return RealOrder::Less;
    return left == right ? RealOrder::Equal : RealOrder::Greater;
}

} // namespace real6
