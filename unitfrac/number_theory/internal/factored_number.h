// SPDX-License-Identifier: MIT
// A number as its prime factors, found over a list of primes known to hold
// all of them: a remainder's denominator is made of the primes of the typed
// denominator and of the denominators chosen so far. With the factors, the
// common factors of the number and the values of a range come from its prime
// powers (CommonFactorWalk), without a division of the number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

struct PrimeFactor {
    std::int64_t prime = 0;
    int exponent = 0;
};

// No number below 2^127 has more distinct primes: the product of the first
// 27 primes is above 2^127.
inline constexpr std::size_t MostPrimeFactors = 26;

struct FactoredNumber {
    std::array<PrimeFactor, MostPrimeFactors> factors{};
    std::size_t count = 0;
    std::span<const PrimeFactor> Factors() const { return {factors.data(), count}; }
};

// The prime factors of n >= 1, in the order of `primes`; false where n has a
// prime factor that `primes` lacks.
bool FactorOverPrimes(WideInt n, std::span<const std::int32_t> primes, FactoredNumber& out);

} // namespace unitfrac
