// SPDX-License-Identifier: MIT
// Reduction and the step by one unit fraction, overflow checked.
#include "unitfrac/number_theory/internal/ratio.h"

#include <limits>
#include <numeric>

#include "unitfrac/number_theory/internal/common_factors.h"

namespace unitfrac {
namespace {

using Unsigned = WideUnsigned;

// n / d for 1 <= d < 2^32, one 32-bit digit of n at a time, so that each
// step divides 64 bits; the remainder goes to `remainder`.
Unsigned DivideBySmall(Unsigned n, std::uint64_t d, std::uint64_t& remainder)
{
    if (n >> 64 == 0) {
        remainder = static_cast<std::uint64_t>(n) % d;
        return static_cast<std::uint64_t>(n) / d;
    }
    Unsigned quotient = 0;
    std::uint64_t carry = 0;
    for (int shift = 96; shift >= 0; shift -= 32) {
        const std::uint64_t digit = (carry << 32) | static_cast<std::uint64_t>((n >> shift) & 0xffffffffU);
        quotient = (quotient << 32) | (digit / d);
        carry = digit % d;
    }
    remainder = carry;
    return quotient;
}

Unsigned Magnitude(WideInt n) { return n < 0 ? -static_cast<Unsigned>(n) : static_cast<Unsigned>(n); }

WideInt WithSign(Unsigned magnitude, bool negative)
{
    const auto value = static_cast<WideInt>(magnitude);
    return negative ? -value : value;
}

} // namespace

std::optional<Ratio> Reduced(WideInt a, WideInt b)
{
    if (b <= 0) return std::nullopt;
    if (a == 0) return Ratio{0, 1};
    const WideInt g = GreatestCommonDivisor(a, b);
    return Ratio{a / g, b / g};
}

std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d)
{
    if (d > std::numeric_limits<std::int32_t>::max()) {
        WideInt scaled, denominator;
        if (MultiplicationOverflows(r.numerator, WideInt{d}, scaled) ||
            MultiplicationOverflows(r.denominator, WideInt{d}, denominator))
            return std::nullopt;
        return Reduced(scaled - r.denominator, denominator);
    }
    // b = g b', d = g d': r - 1/d = (a d' - b') / (g b' d'), in lowest terms
    // but for h = gcd(a d' - b', g) (see the header).
    const auto g = static_cast<std::uint64_t>(CommonFactor(r.denominator, static_cast<std::int32_t>(d)));
    std::uint64_t remainder = 0;
    const auto reducedDenominator =
        static_cast<WideInt>(DivideBySmall(static_cast<Unsigned>(r.denominator), g, remainder));
    WideInt scaled, denominator;
    if (MultiplicationOverflows(r.numerator, WideInt{d} / static_cast<WideInt>(g), scaled) ||
        MultiplicationOverflows(reducedDenominator, WideInt{d}, denominator))
        return std::nullopt;
    const WideInt numerator = scaled - reducedDenominator;
    if (numerator == 0) return Ratio{0, 1};
    if (g == 1) return Ratio{numerator, denominator};
    DivideBySmall(Magnitude(numerator), g, remainder);
    const std::uint64_t h = std::gcd(remainder, g);
    if (h == 1) return Ratio{numerator, denominator};
    return Ratio{WithSign(DivideBySmall(Magnitude(numerator), h, remainder), numerator < 0),
                 static_cast<WideInt>(DivideBySmall(static_cast<Unsigned>(denominator), h, remainder))};
}

} // namespace unitfrac
