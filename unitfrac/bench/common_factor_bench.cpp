// SPDX-License-Identifier: MIT
// unitfrac_common_factor_bench: gcd(b, d) for every d of a range, as the
// searches step a term, from a CommonFactorWalk over b's prime powers and,
// as the baseline in the same run, by factoring each d from the table and
// looking its primes up in b's factors. Prints the nanoseconds per value of
// each and their ratio; exits with 1 where the two disagree.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "unitfrac/number_theory/internal/common_factor_walk.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {
namespace {

using Clock = std::chrono::steady_clock;

// The baseline: d's primes from the table, each looked up in b's factors.
std::int64_t CommonFactorByFactoring(const FactoredNumber& b, std::int32_t d)
{
    PrimeBuffer buffer;
    std::int64_t common = 1;
    for (const std::int32_t p : DistinctPrimeFactors(d, buffer)) {
        int inB = 0;
        for (const PrimeFactor& f : b.Factors())
            if (f.prime == p) inB = f.exponent;
        for (std::int32_t rest = d; inB > 0 && rest % p == 0; --inB, rest /= p) common *= p;
    }
    return common;
}

struct Case {
    const char* name;
    std::vector<PrimeFactor> factors;
    std::int32_t first;
    std::int32_t last;
};

FactoredNumber Factored(const std::vector<PrimeFactor>& factors)
{
    FactoredNumber n;
    for (const PrimeFactor& f : factors) n.factors[n.count++] = f;
    return n;
}

template <class CommonFactorOf>
double NanosecondsPerValue(const Case& c, int rounds, std::int64_t& checksum, CommonFactorOf commonFactorOf)
{
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) checksum += commonFactorOf(c);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds * 1e9 / (static_cast<double>(rounds) * (c.last - c.first + 1));
}

} // namespace
} // namespace unitfrac

int main()
{
    using namespace unitfrac;
    // Remainders' denominators as the slow fractions meet them: a large
    // prime with the small primes of the terms so far, a prime square, and
    // many small primes.
    const std::vector<Case> cases = {
        {"26321 x 2^4 3^2 5 13 (899/26321)", {{26321, 1}, {2, 4}, {3, 2}, {5, 1}, {13, 1}}, 16000, 20800},
        {"181^2 x 2^3 7 11 (32763/32761)", {{181, 2}, {2, 3}, {7, 1}, {11, 1}}, 1000, 32000},
        {"2^10 3^5 5^3 7^2 11 13 17 19 23",
         {{2, 10}, {3, 5}, {5, 3}, {7, 2}, {11, 1}, {13, 1}, {17, 1}, {19, 1}, {23, 1}},
         2,
         32768},
    };
    constexpr int Rounds = 200;
    int status = 0;
    std::printf("%-36s %12s %12s %7s\n", "b", "walk ns/d", "factor ns/d", "ratio");
    for (const Case& c : cases) {
        const FactoredNumber b = Factored(c.factors);
        std::int64_t walked = 0, factored = 0;
        const double walk = NanosecondsPerValue(c, Rounds, walked, [&](const Case& k) {
            CommonFactorWalk common(b, k.first, k.last);
            std::int64_t sum = 0;
            for (std::int32_t d = k.first; d <= k.last; ++d) sum += common.At(d);
            return sum;
        });
        const double factor = NanosecondsPerValue(c, Rounds, factored, [&](const Case& k) {
            std::int64_t sum = 0;
            for (std::int32_t d = k.first; d <= k.last; ++d) sum += CommonFactorByFactoring(b, d);
            return sum;
        });
        std::printf("%-36s %12.2f %12.2f %7.1f\n", c.name, walk, factor, factor / walk);
        if (walked != factored) {
            std::printf("  the two disagree\n");
            status = 1;
        }
    }
    return status;
}
