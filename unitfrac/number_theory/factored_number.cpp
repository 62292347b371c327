// SPDX-License-Identifier: MIT
// Factoring over known primes.
#include "unitfrac/number_theory/internal/factored_number.h"

#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {

// Divides each listed prime out of n in turn, stopping once 1 is left: 12 over {2, 3, 5} never
// tries 5. On false, out keeps the factors found.
bool FactorOverPrimes(WideInt n, std::span<const std::int32_t> primes, FactoredNumber& out)
{
    out.count = 0;
    for (const std::int32_t p : primes) {
        if (n == 1) break;
        const int exponent = TakeOut(n, p);
        if (exponent == 0) continue;
        out.factors[out.count++] = {p, exponent};
    }
    return n == 1;
}

} // namespace unitfrac
