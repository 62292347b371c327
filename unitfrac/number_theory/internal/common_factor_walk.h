// SPDX-License-Identifier: MIT
// gcd(n, d) for consecutive d, from the factors of n. The searches step a
// term d through a range and need gcd(b, d) with the remainder's denominator
// b at every step; factoring each d again at every node cost them more than
// all else. Here each prime power of b up to the range's end marks its
// multiples instead, a block of d at a time, as in a sieve: no d is factored
// and no value divided but once per prime power.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {

// The most prime powers p^k, k >= 1, that divide a number of at most
// MostPrimeFactors distinct primes and lie up to LargestFactored: those of the
// smallest primes, each as high as it goes.
inline constexpr std::size_t MostPrimePowersInTable = [] {
    std::size_t count = 0;
    std::size_t primes = 0;
    for (std::int64_t p = 2; primes < MostPrimeFactors; ++p) {
        bool prime = true;
        for (std::int64_t q = 2; q * q <= p; ++q) prime = prime && p % q != 0;
        if (!prime) continue;
        ++primes;
        for (std::int64_t power = p; power <= LargestFactored; power *= p) ++count;
    }
    return count;
}();

class CommonFactorWalk {
public:
    // For first <= d <= last, 1 <= first, last <= LargestFactored; n holds
    // its primes (FactoredNumber), whatever their size, and outlives the
    // walk. Nothing is worked out before the first d is asked for.
    CommonFactorWalk(const FactoredNumber& n, std::int32_t first, std::int32_t last) : n_(n), first_(first), last_(last)
    {
    }

    // gcd(n, d) for first <= d <= last, each d at least the one asked before.
    std::int32_t At(std::int32_t d)
    {
        if (d >= blockEnd_) MarkBlockFrom(d);
        return common_[static_cast<std::size_t>(d - blockStart_)];
    }

private:
    // A prime power of n and its next multiple not yet marked.
    struct Power {
        std::int32_t prime;
        std::int32_t power;
        std::int32_t next;
    };
    static constexpr std::int32_t BlockSize = 128;

    void ListPowers();
    void MarkBlockFrom(std::int32_t start);

    const FactoredNumber& n_;
    std::int32_t first_;
    bool listed_ = false;
    std::array<Power, MostPrimePowersInTable> powers_;
    std::size_t powerCount_ = 0;
    std::array<std::int32_t, BlockSize> common_; // gcd(n, d) for d from blockStart_
    std::int32_t blockStart_ = 0;
    std::int32_t blockEnd_ = 0;
    std::int32_t last_;
};

} // namespace unitfrac
