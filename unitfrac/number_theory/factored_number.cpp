// SPDX-License-Identifier: MIT
// Factoring over known primes, and common factors from the factors.
#include "unitfrac/number_theory/internal/factored_number.h"

#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {

// Divides each listed prime out of n and records its exponent, so that common factors can later be
// read off the exponents. Where the result is false, out holds only the factors found.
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

int ExponentOf(const FactoredNumber& n, std::int64_t prime)
{
    for (const PrimeFactor& f : n.Factors())
        if (f.prime == prime) return f.exponent;
    return 0;
}

// Each prime of c counts the smaller of its two exponents: for n = 12 and c = 8, the 2 is taken
// twice, giving 4.
std::int64_t CommonFactorOfFactored(const FactoredNumber& n, std::int32_t c)
{
    PrimeBuffer buffer;
    std::int64_t common = 1;
    for (const std::int32_t p : DistinctPrimeFactors(c, buffer)) {
        std::int32_t rest = c;
        for (int inN = ExponentOf(n, p); inN > 0 && rest % p == 0; --inN) {
            common *= p;
            rest /= p;
        }
    }
    return common;
}

} // namespace unitfrac
