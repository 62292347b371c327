// A fraction held exactly in 64 bits, and the prefix step that both searches
// take: add a unit fraction and reduce. A value that does not fit ends the
// arithmetic of its prefix, and such a prefix yields no decomposition.
#pragma once

#include <cstdint>
#include <numeric>
#include <optional>

namespace unitfrac {

struct ExactFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// sum + 1/term, reduced; nothing on overflow. Both parts stay positive for a
// positive sum and term, so the reduction never divides by zero.
inline std::optional<ExactFraction> AddUnitFraction(const ExactFraction& sum, std::int64_t term)
{
    ExactFraction next;
    if (__builtin_mul_overflow(sum.numerator, term, &next.numerator) ||
        __builtin_add_overflow(next.numerator, sum.denominator, &next.numerator) ||
        __builtin_mul_overflow(sum.denominator, term, &next.denominator))
        return std::nullopt;
    const std::int64_t divisor = std::gcd(next.numerator, next.denominator);
    return ExactFraction{next.numerator / divisor, next.denominator / divisor};
}

} // namespace unitfrac
