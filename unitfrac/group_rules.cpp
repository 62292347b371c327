// SPDX-License-Identifier: MIT
// The group tables: counted from subsets up to CountedSubsetRange values,
// read from the residue beyond.
#include "unitfrac/internal/group_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <numeric>

#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {

std::int64_t TopGroupResidue(const Ratio& rest, std::int64_t s, std::int64_t topPower)
{
    const WideInt cofactor = rest.denominator / topPower; // prime to s: more have no holder
    return MulMod(Mod(rest.numerator, s), InverseModulo(Mod(cofactor, s), s), s);
}

namespace {

// Up to this jmax the fewest terms come from the 2^jmax subsets themselves.
constexpr std::int64_t CountedSubsetRange = 8;

} // namespace

int TopGroupMemo::FewestTerms(std::int64_t s, std::int64_t jmax, std::int64_t residue)
{
    jmax = std::min(jmax, s - 1);
    if (jmax > CountedSubsetRange) {
        // One j where 1/j is the residue itself, else at least two.
        return InverseModulo(residue, s) <= jmax ? 1 : 2;
    }
    // The subsets in the order of a binary counter, each sum from a smaller one's.
    std::array<std::int64_t, std::size_t{1} << CountedSubsetRange> sums{};
    std::array<std::int64_t, CountedSubsetRange + 1> inverses{};
    for (std::int64_t j = 1; j <= jmax; ++j) inverses[static_cast<std::size_t>(j)] = InverseModulo(j, s);
    int fewest = Unreachable;
    for (std::uint32_t subset = 1; subset < (1U << jmax); ++subset) {
        const auto lowest = static_cast<std::size_t>(std::countr_zero(subset));
        sums[subset] = (sums[subset & (subset - 1)] + inverses[lowest + 1]) % s;
        if (sums[subset] == residue) fewest = std::min(fewest, std::popcount(subset));
    }
    return fewest;
}

int TopGroupMemo::FewestToCancel(std::int64_t s, std::int64_t j0, std::int64_t jmax)
{
    if (jmax <= 0) return Unreachable;
    if (jmax > CountedSubsetRange) return FewestTerms(s, jmax, Mod(-WideInt{InverseModulo(j0 % s, s)}, s));
    const std::vector<PrimeWithFewest>& primes = CancellingPrimes(j0, jmax);
    const auto found = std::lower_bound(primes.begin(), primes.end(), PrimeWithFewest{s, 0});
    return found != primes.end() && found->first == s ? found->second : Unreachable;
}

const std::vector<TopGroupMemo::PrimeWithFewest>& TopGroupMemo::CancellingPrimes(std::int64_t j0, std::int64_t jmax)
{
    std::vector<PrimeWithFewest>& primes = cancelling_[CancellingKey{j0, jmax}];
    if (!primes.empty()) return primes;
    std::int64_t common = j0;
    for (std::int64_t j = 1; j <= jmax; ++j) common = std::lcm(common, j);
    for (std::uint32_t subset = 1; subset < (1U << jmax); ++subset) {
        std::int64_t numerator = common / j0;
        for (std::int64_t j = 1; j <= jmax; ++j)
            if (subset >> (j - 1) & 1U) numerator += common / j;
        const int size = std::popcount(subset);
        for (std::int64_t p = 2; p * p <= numerator; ++p) {
            if (numerator % p != 0) continue;
            primes.push_back({p, size});
            while (numerator % p == 0) numerator /= p;
        }
        if (numerator > 1) primes.push_back({numerator, size});
    }
    // Each prime with its fewest members; a sentinel keeps the list non-empty.
    std::sort(primes.begin(), primes.end());
    primes.erase(std::unique(primes.begin(), primes.end(),
                             [](const PrimeWithFewest& x, const PrimeWithFewest& y) { return x.first == y.first; }),
                 primes.end());
    primes.push_back({std::numeric_limits<std::int64_t>::max(), 0});
    return primes;
}

RunValueNeed RunValueNeeds(TopGroupMemo& tables, std::int32_t t)
{
    PrimeBuffer buffer;
    const std::int32_t s = DistinctPrimeFactors(t, buffer).back();
    const std::int32_t j0 = t / s;
    if (std::int64_t{s} * s <= t) return {s, 0};
    return {s, tables.FewestToCancel(s, j0, j0 - 1)};
}

RunValueNeed RunValueNeedMemo::Of(TopGroupMemo& tables, std::int32_t t)
{
    const auto index = static_cast<std::size_t>(t);
    if (index >= needs_.size()) needs_.resize(index + 1);
    RunValueNeed& need = needs_[index];
    if (need.prime == 0) need = RunValueNeeds(tables, t);
    return need;
}

} // namespace unitfrac
