// SPDX-License-Identifier: MIT
// The table of smallest prime factors, the primes up to the square root of
// 2^31, and the divisions that take a prime out.
#include "unitfrac/number_theory/internal/prime_factors.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace unitfrac {
namespace {

constexpr std::size_t FactorTableSize = std::size_t{LargestFactored} + 1;

// A value's smallest prime and what is left of the value once every factor
// of that prime is taken out: walking a value's primes then takes no division.
struct SmallestPrime {
    std::uint16_t prime;
    std::uint16_t rest;
};
static_assert(LargestFactored <= std::numeric_limits<std::uint16_t>::max());

const std::array<SmallestPrime, FactorTableSize>& SmallestPrimes()
{
    static const std::array<SmallestPrime, FactorTableSize> table = [] {
        std::array<SmallestPrime, FactorTableSize> built{};
        for (std::size_t p = 2; p < built.size(); ++p) {
            if (built[p].prime != 0) continue;
            // m = j p, j increasing: where p is j's smallest prime too, j
            // was marked before m, and m keeps what j keeps.
            for (std::size_t j = 1, m = p; m < built.size(); ++j, m += p) {
                if (built[m].prime != 0) continue;
                const auto rest = built[j].prime == p ? built[j].rest : static_cast<std::uint16_t>(j);
                built[m] = {static_cast<std::uint16_t>(p), rest};
            }
        }
        return built;
    }();
    return table;
}

// Every prime up to the square root of 2^31: a 31-bit value without a prime
// factor among them is 1 or a prime.
constexpr std::uint32_t LargestTrialPrime = 46341;
static_assert(std::uint64_t{LargestTrialPrime} * LargestTrialPrime > std::numeric_limits<std::int32_t>::max());

const std::vector<std::uint32_t>& TrialPrimes()
{
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<bool> composite(LargestTrialPrime + 1);
        std::vector<std::uint32_t> found;
        for (std::uint32_t p = 2; p <= LargestTrialPrime; ++p) {
            if (composite[p]) continue;
            found.push_back(p);
            for (std::uint32_t m = p * 2; m <= LargestTrialPrime; m += p) composite[m] = true;
        }
        return found;
    }();
    return primes;
}

constexpr WideInt LargestNarrow = std::numeric_limits<std::uint64_t>::max();

} // namespace

std::span<const std::int32_t> DistinctPrimeFactors(std::int32_t n, PrimeBuffer& buffer)
{
    const auto& smallest = SmallestPrimes();
    std::size_t count = 0;
    while (n > 1) {
        const SmallestPrime& entry = smallest[static_cast<std::size_t>(n)];
        buffer[count++] = entry.prime;
        n = entry.rest;
    }
    return std::span<const std::int32_t>(buffer.data(), count);
}

std::size_t AddNewPrimeFactors(std::int32_t n, std::span<std::int32_t> primes, std::size_t count)
{
    PrimeBuffer buffer;
    for (const std::int32_t p : DistinctPrimeFactors(n, buffer)) {
        const auto known = primes.begin() + static_cast<std::ptrdiff_t>(count);
        if (std::find(primes.begin(), known, p) == known) primes[count++] = p;
    }
    return count;
}

void AddNewPrimeFactors(std::int32_t n, std::vector<std::int32_t>& primes)
{
    const std::size_t known = primes.size();
    primes.resize(known + MostDistinctPrimes);
    primes.resize(AddNewPrimeFactors(n, primes, known));
}

bool AddPrimeFactorsUpTo(std::int64_t n, std::int64_t largest, std::vector<std::int32_t>& primes)
{
    // The listed primes first: what is left of n is then mostly small.
    for (const std::int32_t p : primes)
        while (n % p == 0) n /= p;
    if (n <= LargestFactored) {
        PrimeBuffer buffer;
        for (const std::int32_t p : DistinctPrimeFactors(static_cast<std::int32_t>(n), buffer)) {
            if (p > largest) return false;
            primes.push_back(p);
        }
        return true;
    }
    auto rest = static_cast<std::uint32_t>(n);
    for (const std::uint32_t p : TrialPrimes()) {
        if (p * p > rest) break;
        // Every prime factor left is at least p.
        if (p > largest) return false;
        if (rest % p != 0) continue;
        primes.push_back(static_cast<std::int32_t>(p));
        while (rest % p == 0) rest /= p;
    }
    // What is left is 1 or a prime.
    if (rest == 1) return true;
    if (rest > largest) return false;
    primes.push_back(static_cast<std::int32_t>(rest));
    return true;
}

void AddPrimeFactors(std::int64_t n, std::vector<std::int32_t>& primes)
{
    // No prime of n lies above its own size.
    AddPrimeFactorsUpTo(n, n, primes);
}

int TakeOut(WideInt& n, std::int64_t q)
{
    int times = 0;
    if (n > 0 && n <= LargestNarrow && q > 0) {
        auto narrow = static_cast<std::uint64_t>(n);
        const auto divisor = static_cast<std::uint64_t>(q);
        while (narrow % divisor == 0) {
            narrow /= divisor;
            ++times;
        }
        n = static_cast<WideInt>(narrow);
        return times;
    }
    while (n % q == 0) {
        n /= q;
        ++times;
    }
    return times;
}

} // namespace unitfrac
