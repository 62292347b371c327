// SPDX-License-Identifier: MIT
// The denominator rules that take more than a line.
#include "unitfrac/internal/denominator_rules.h"

#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/number_theory/internal/prime_powers.h"

namespace unitfrac {

WideInt SaturatingProduct(WideInt product, WideInt largest)
{
    if (largest <= 0) return 0;
    // No 128-bit division: this runs at every node of both searches.
    WideInt result;
    if (MultiplicationOverflows(product, largest, result) || result > SaturatedProduct) return SaturatedProduct;
    return result;
}

WideInt ProductOfLargestDistinct(std::int64_t high, int count)
{
    WideInt product = 1;
    for (int i = 0; i < count; ++i) product = SaturatingProduct(product, high - i);
    return product;
}

bool UnitLeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most)
{
    const std::int32_t g = CommonFactor(b, d);
    return b / g > most / (d / g);
}

bool UnitSharingLeavesDenominatorAbove(WideInt b, std::int32_t d, std::int64_t g, WideInt most)
{
    // b d > most g^2; a bound beyond 2^127 is more than b d < 2^126.
    WideInt bound;
    if (MultiplicationOverflows(most, WideInt{g} * g, bound)) return false;
    return b * d > bound;
}

bool PrimePowerHasAHolder(std::int64_t q, int f, std::int64_t low, std::int64_t high)
{
    return HasMultipleOfPower(q, f, low, high);
}

} // namespace unitfrac
