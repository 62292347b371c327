// SPDX-License-Identifier: MIT
// Prime factors: of a value up to 32768 from a table of smallest prime
// factors, of a 31-bit value by trial division beyond that, and the count of
// a prime in a 128-bit value.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// The largest magnitude of a 16-bit value: a typed -32768 is solved through
// its magnitude.
inline constexpr std::int32_t LargestFactored = 32768;

// 2 x 3 x 5 x 7 x 11 x 13 <= LargestFactored < 2 x 3 x ... x 17: no value of
// the table has more distinct primes.
inline constexpr std::size_t MostDistinctPrimes = 6;
static_assert(2 * 3 * 5 * 7 * 11 * 13 <= LargestFactored && 2 * 3 * 5 * 7 * 11 * 13 * 17 > LargestFactored);

using PrimeBuffer = std::array<std::int32_t, MostDistinctPrimes>;

// The distinct prime factors of 1 <= n <= LargestFactored, in increasing
// order, held in `buffer`.
std::span<const std::int32_t> DistinctPrimeFactors(std::int32_t n, PrimeBuffer& buffer);

// Appends to `primes` the primes of 1 <= n <= LargestFactored not yet in
// it, as a list with its first `count` set; the new count. `primes` has room
// for MostDistinctPrimes more.
std::size_t AddNewPrimeFactors(std::int32_t n, std::span<std::int32_t> primes, std::size_t count);

// The same on a list that grows.
void AddNewPrimeFactors(std::int32_t n, std::vector<std::int32_t>& primes);

// Appends to `primes` the primes of 1 <= n < 2^31 not yet in it.
void AddPrimeFactors(std::int64_t n, std::vector<std::int32_t>& primes);

// The same, but false, with the list left incomplete, where n has a prime
// factor above `largest` that is not in the list yet.
bool AddPrimeFactorsUpTo(std::int64_t n, std::int64_t largest, std::vector<std::int32_t>& primes);

// Divides q out of n as often as it goes; how often.
int TakeOut(WideInt& n, std::int64_t q);

} // namespace unitfrac
