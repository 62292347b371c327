// SPDX-License-Identifier: MIT
// Comparison of two Real6 by one integer key each, without branches.
#pragma once

#include "real6/real6_detail/operand.h"
#include "real6/real6_detail/select.h"

namespace real6 {
namespace detail {

// Exponent above significand orders magnitudes; negating orders signs. Zero is 0.
inline std::int64_t OrderKey(Real6 x)
{
    const auto magnitude = static_cast<std::int64_t>(
        ((std::uint64_t{x.exponent} << 40) | (x.significand & FractionMask)) & MaskOf(x.exponent != 0));
    const auto negation = -static_cast<std::int64_t>(x.negative);  // 0 or all ones
    return (magnitude ^ negation) - negation;
}

} // namespace detail

inline RealOrder RealCompare(Real6 x, Real6 y)
{
    const std::int64_t left = detail::OrderKey(x);
    const std::int64_t right = detail::OrderKey(y);
    // Less, Equal, Greater are 0, 1, 2.
    return static_cast<RealOrder>(static_cast<int>(left > right) - static_cast<int>(left < right) + 1);
}

} // namespace real6
