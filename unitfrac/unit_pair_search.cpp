#include "unit_pair_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace unitfrac {
namespace {

constexpr std::size_t FactorTableSize = std::size_t{std::numeric_limits<std::int16_t>::max()} + 1;

const std::array<std::int32_t, FactorTableSize>& SmallestPrimeFactors()
{
    static const std::array<std::int32_t, FactorTableSize> table = [] {
        std::array<std::int32_t, FactorTableSize> built{};
        for (std::size_t n = 2; n < built.size(); ++n) {
            if (built[n] != 0) continue;
            for (std::size_t m = n; m < built.size(); m += n)
                if (built[m] == 0) built[m] = static_cast<std::int32_t>(n);
        }
        return built;
    }();
    return table;
}

WideInt GreatestCommonDivisor(WideInt x, WideInt y)
{
    while (y != 0) {
        const WideInt r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// What one divisor of the search costs, in steps of v; measured.
constexpr double DivisorCostInSteps = 1;

struct PrimePower {
    WideInt prime;
    int exponent; // in b^2
};

// Every divisor of the product of `powers` within [low, high], in any order.
void CollectDivisors(std::span<const PrimePower> powers, WideInt divisor, WideInt low, WideInt high,
                     std::vector<WideInt>& out)
{
    if (powers.empty()) {
        if (divisor >= low) out.push_back(divisor);
        return;
    }
    const PrimePower& first = powers.front();
    for (int e = 0; e <= first.exponent; ++e) {
        CollectDivisors(powers.subspan(1), divisor, low, high, out);
        if (divisor * first.prime > high) return; // below 2^95: no overflow
        divisor *= first.prime;
    }
}

} // namespace

std::span<const std::int32_t> DistinctPrimeFactors(std::int32_t n, std::int32_t (&buffer)[6])
{
    const auto& smallest = SmallestPrimeFactors();
    std::size_t count = 0;
    while (n > 1) {
        const std::int32_t p = smallest[static_cast<std::size_t>(n)];
        buffer[count++] = p;
        while (n % p == 0) n /= p;
    }
    return std::span<const std::int32_t>(buffer, count);
}

bool FindUnitPairChoices(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                         std::int32_t last, UnitPairScratch& scratch)
{
    const WideInt common = GreatestCommonDivisor(a, b);
    a /= common;
    b /= common;
    std::array<PrimePower, 64> powers{};
    std::size_t powerCount = 0;
    double divisorCount = 1;
    WideInt rest = b;
    for (const std::int32_t p : primes) {
        int exponent = 0;
        while (rest % p == 0) {
            rest /= p;
            exponent += 2;
        }
        if (exponent == 0) continue;
        if (powerCount == powers.size()) return false;
        powers[powerCount++] = {p, exponent};
        divisorCount *= exponent + 1;
    }
    // Half the divisors of b^2 lie below b; stepping costs one test per v.
    if (rest != 1 || divisorCount * DivisorCostInSteps / 2 > static_cast<double>(last - first + 1)) return false;
    // Larger primes first: the search is cut sooner by the upper end.
    std::reverse(powers.begin(), powers.begin() + static_cast<std::ptrdiff_t>(powerCount));
    scratch.divisors.clear();
    CollectDivisors(std::span<const PrimePower>(powers.data(), powerCount), 1, a * first - b, a * last - b,
                    scratch.divisors);
    scratch.choices.clear();
    for (const WideInt d : scratch.divisors)
        if ((b + d) % a == 0) scratch.choices.push_back(static_cast<std::int32_t>((b + d) / a));
    std::sort(scratch.choices.begin(), scratch.choices.end());
    return true;
}

} // namespace unitfrac
