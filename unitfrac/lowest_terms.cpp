// One subtraction of a unit fraction in lowest terms.
#include "unitfrac/lowest_terms.h"

#include <numeric>

namespace unitfrac {
namespace {

// Subtracts 1/d from a fraction in lowest terms using only divisions by numbers below 2^32. The
// factor shared by the old denominator and d is taken out first, and the one factor that can
// remain is found from the numerator's remainder modulo it.
__extension__ using Unsigned = unsigned __int128;

// n / d for n >= 0 and 1 <= d < 2^32, one 32-bit digit of n at a time, so
// that each step divides 64 bits; the remainder goes to `remainder`.
Unsigned DivideBySmall(Unsigned n, std::uint64_t d, std::uint64_t& remainder)
{
    if (n >> 64 == 0) {
        remainder = static_cast<std::uint64_t>(n) % d;
        return static_cast<std::uint64_t>(n) / d;
    }
    Unsigned quotient = 0;
    std::uint64_t carry = 0;
    for (int shift = 96; shift >= 0; shift -= 32) {
        // carry is below d, so digit / d stays below 2^32 and fits the 32 bits just freed in
        // quotient.
        const std::uint64_t digit = (carry << 32) | static_cast<std::uint64_t>((n >> shift) & 0xffffffffU);
        quotient = (quotient << 32) | (digit / d);
        carry = digit % d;
    }
    remainder = carry;
    return quotient;
}

// The cast comes before the negation because the most negative WideInt has no positive
// counterpart.
Unsigned Magnitude(WideInt n) { return n < 0 ? -static_cast<Unsigned>(n) : static_cast<Unsigned>(n); }

} // namespace

// For 5/6 - 1/10: g = 2, bPrime = 3, dPrime = 5, so the numerator is 25 - 3 = 22 over 3 x 10 = 30;
// h = 2 then gives 11/15.
std::optional<Ratio> LessUnitOfLowest(const Ratio& r, std::int32_t d)
{
    const auto g = static_cast<std::uint64_t>(CommonFactor(r.denominator, d));
    std::uint64_t remainder = 0;
    const auto bPrime = static_cast<WideInt>(DivideBySmall(static_cast<Unsigned>(r.denominator), g, remainder));
    const auto dPrime = static_cast<std::int64_t>(static_cast<std::uint64_t>(d) / g);
    WideInt scaled, denominator;
    if (__builtin_mul_overflow(r.numerator, WideInt{dPrime}, &scaled) ||
        __builtin_mul_overflow(bPrime, WideInt{d}, &denominator))
        return std::nullopt;
    const WideInt numerator = scaled - bPrime;
    // Zero has the single form 0/1, so the result is still in lowest terms.
    if (numerator == 0) return Ratio{0, 1};
    if (g == 1) return Ratio{numerator, denominator};
    DivideBySmall(Magnitude(numerator), g, remainder);
    const std::uint64_t h = std::gcd(remainder, g);
    if (h == 1) return Ratio{numerator, denominator};
    const auto reduced = static_cast<WideInt>(DivideBySmall(Magnitude(numerator), h, remainder));
    return Ratio{numerator < 0 ? -reduced : reduced,
                 static_cast<WideInt>(DivideBySmall(static_cast<Unsigned>(denominator), h, remainder))};
}

} // namespace unitfrac
