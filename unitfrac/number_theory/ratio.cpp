// Reduction and the step by one unit fraction, overflow checked.
#include "unitfrac/number_theory/ratio.h"

#include "unitfrac/number_theory/common_factors.h"

namespace unitfrac {

std::optional<Ratio> Reduced(WideInt a, WideInt b)
{
    if (b <= 0) return std::nullopt;
    if (a == 0) return Ratio{0, 1};
    const WideInt g = GreatestCommonDivisor(a, b);
    return Ratio{a / g, b / g};
}

std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d)
{
    WideInt scaled, denominator;
    if (__builtin_mul_overflow(r.numerator, WideInt{d}, &scaled) ||
        __builtin_mul_overflow(r.denominator, WideInt{d}, &denominator))
        return std::nullopt;
    return Reduced(scaled - r.denominator, denominator);
}

} // namespace unitfrac
