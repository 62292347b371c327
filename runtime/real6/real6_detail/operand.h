// SPDX-License-Identifier: MIT
// The shapes an operation may rely on once it has looked at an operand.
#pragma once

// Included through real6.h, after the declarations there.

namespace real6::detail {

inline constexpr std::uint64_t LeadingOne = std::uint64_t{1} << 39;
inline constexpr std::uint64_t SignificandLimit = std::uint64_t{1} << 40;
inline constexpr std::uint64_t FractionMask = LeadingOne - 1;

// The significand of a nonzero operand with its leading 1 in place, whatever
// the caller stored above or at bit 39, so no shift below can run out of range.
inline std::uint64_t SignificandOf(Real6 x) { return (x.significand & FractionMask) | LeadingOne; }

// An exponent of 0 means zero whatever the other fields hold; zero is never negative.
inline Real6 Canonical(Real6 x)
{
    if (x.exponent == 0) return Real6{};
    return Real6{SignificandOf(x), x.exponent, x.negative};
}

} // namespace real6::detail
