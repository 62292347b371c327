// The pair search: divisors of b^2 from the prime factors of b.
#include "unitfrac/unit_pair_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "unitfrac/number_theory/common_factors.h"
#include "unitfrac/pruning_rules.h"

namespace unitfrac {
namespace {

// What one divisor of the search costs, in steps of v: it chooses between
// listing the divisors of b^2 and stepping v. Measured as told at
// MostBoundedForLastFirst (last_denominator_first.h): 0.5, 1, 2: 22.4, 20.0,
// 23.8 s.
constexpr double DivisorCostInSteps = 1;

struct PrimePower {
    WideInt prime;
    int exponent; // in b^2
};

// Every divisor up to `high` of the product of `powers`, in any order.
template <class Number>
void CollectDivisors(std::span<const PrimePower> powers, Number high, std::vector<Number>& out)
{
    out.assign(1, Number{1});
    for (const PrimePower& power : powers) {
        const auto prime = static_cast<Number>(power.prime);
        const Number largestToMultiply = high / prime;
        const std::size_t known = out.size();
        for (std::size_t i = 0; i < known; ++i) {
            Number divisor = out[i];
            for (int e = 0; e < power.exponent && divisor <= largestToMultiply; ++e) {
                divisor *= prime;
                out.push_back(divisor);
            }
        }
    }
}

// v = (b + d) / a for the divisors d of b^2 in [low, high] with a | b + d.
void ChooseFromNarrowDivisors(WideInt a, WideInt b, std::span<const PrimePower> powers, WideInt low, WideInt high,
                              UnitPairScratch& scratch)
{
    CollectDivisors(powers, static_cast<std::uint64_t>(high), scratch.narrowDivisors);
    const auto modulus = static_cast<std::uint64_t>(a);
    const auto wanted = static_cast<std::uint64_t>((a - b % a) % a);
    const auto lowest = static_cast<std::uint64_t>(low);
    for (const std::uint64_t d : scratch.narrowDivisors)
        if (d >= lowest && d % modulus == wanted) scratch.choices.push_back(static_cast<std::int32_t>((b + d) / a));
}

void ChooseFromWideDivisors(WideInt a, WideInt b, std::span<const PrimePower> powers, WideInt low, WideInt high,
                            UnitPairScratch& scratch)
{
    CollectDivisors(powers, high, scratch.divisors);
    for (const WideInt d : scratch.divisors)
        if (d >= low && (b + d) % a == 0) scratch.choices.push_back(static_cast<std::int32_t>((b + d) / a));
}

} // namespace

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
    scratch.choices.clear();
    const WideInt low = a * first - b;
    const WideInt high = a * last - b;
    const std::span<const PrimePower> factors(powers.data(), powerCount);
    if (high <= WideInt{std::numeric_limits<std::uint64_t>::max()} &&
        a <= WideInt{std::numeric_limits<std::uint64_t>::max()})
        ChooseFromNarrowDivisors(a, b, factors, low, high, scratch);
    else
        ChooseFromWideDivisors(a, b, factors, low, high, scratch);
    std::sort(scratch.choices.begin(), scratch.choices.end());
    return true;
}

void FindPairCandidates(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                        std::int32_t last, std::int64_t largestLast, UnitPairScratch& scratch)
{
    scratch.choices.clear();
    if (!PairMayFitBelow(b, last, largestLast)) return;
    if (FindUnitPairChoices(a, b, primes, first, last, scratch)) return;
    const auto wideB = static_cast<double>(b);
    WideInt excess = a * first - b;
    for (std::int32_t v = first; v <= last; ++v, excess += a)
        if (PairLastMayBeWhole(wideB, v, static_cast<double>(excess))) scratch.choices.push_back(v);
}

} // namespace unitfrac
