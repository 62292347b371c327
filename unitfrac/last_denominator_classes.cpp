// SPDX-License-Identifier: MIT
// FindLastDenominatorClasses: the classes of each prime
// that restricts x, from the subsets of its few bounded multiples, combined
// by the Chinese remainder theorem, the sparsest first.
#include "unitfrac/internal/last_denominator_classes.h"

#include "unitfrac/internal/denominator_rules.h"

#include <algorithm>
#include <limits>

#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/number_theory/internal/prime_powers.h"

namespace unitfrac {
namespace {

// A prime restricts x only where it has at most this many bounded multiples:
// their subsets, up to the bounded count at a time, cost more to try the more
// there are. Beyond MostClasses a further prime's classes are left out, its
// x tried rather than skipped: the cap bounds the list, and on the slow
// fractions it is reached only below 2048. Instructions (callgrind of unitfrac_series_timer on
// slow_sample.txt, docs/performance.md) for 5, 10, 20 multiples: 32.63,
// 18.86, 18.97 G; for 64, 512, 4096 classes: 18.73, 18.86, 18.86 G (2048 and
// 8192 as 4096).
constexpr std::int64_t MostMultiples = 10;
constexpr std::size_t MostClasses = 4096;
constexpr std::int64_t LargestModulus = std::int64_t{1} << 62;
// x fits in 32 bits.
constexpr std::int64_t LargestLast = std::numeric_limits<std::int32_t>::max();
// A prime's modulus is q^(2f) with q^f <= LargestLast; MulMod's products of
// two residues stay within WideInt.
static_assert(LargestLast * LargestLast < LargestModulus);

struct PrimeClasses {
    std::int64_t modulus = 1;            // q^(2f)
    std::vector<std::int64_t> residues;  // distinct
};

// The largest g with q^g <= high.
int LargestExponentUpTo(std::int64_t q, std::int64_t high)
{
    int g = 0;
    for (std::int64_t power = q; power <= high; power *= q) ++g;
    return g;
}

// z = a/(b/q^f) - q^(f-1) sum of 1/c (mod q^f) over the subsets S; each z
// prime to q gives x = q^f / z (mod q^(2f)). False where some z is not.
bool CollectResidues(std::int64_t power, std::int64_t q, std::int64_t scale, const std::vector<std::int64_t>& inverses,
                     std::size_t from, int room, std::int64_t z, std::vector<std::int64_t>& residues)
{
    if (z % q == 0) return false;
    const std::int64_t x = power * InverseModulo(z, power);
    if (std::find(residues.begin(), residues.end(), x) == residues.end()) residues.push_back(x);
    if (room == 0) return true;
    for (std::size_t i = from; i < inverses.size(); ++i) {
        const std::int64_t next = ((z - MulMod(scale, inverses[i], power)) % power + power) % power;
        if (!CollectResidues(power, q, scale, inverses, i + 1, room - 1, next, residues)) return false;
    }
    return true;
}

// The classes that q alone allows, or false where q allows every x.
bool ClassesOfPrime(const Ratio& rest, std::int64_t q, int f, int boundedCount, std::int32_t low, std::int32_t high,
                    PrimeClasses& out)
{
    const std::int64_t power = PowerUpTo(q, f, LargestLast);
    // Where no bounded value can be a multiple of q, x must hold q^f
    // (PrimePowerHasAHolder).
    const bool boundedMayHold = PrimePowerHasAHolder(q, 1, low, high);
    const std::int64_t multiples = boundedMayHold ? high / q - low / q : 0;
    out.residues.clear();
    if (power > LargestLast) {
        // No x below 2^31 carries q^f, and the bounded values, each at most
        // high, hold less of q than that.
        out.modulus = LargestModulus;
        return true;
    }
    if (boundedMayHold && (q * q <= high || multiples > MostMultiples)) {
        const std::optional<ResidueClass> excess = LastDenominatorHoldsTheExcessPower(rest, q, f, high);
        if (!excess) return false;
        out.modulus = excess->modulus;
        out.residues.push_back(excess->residue);
        return true;
    }
    out.modulus = power * power;
    std::vector<std::int64_t> inverses;
    for (std::int64_t m = (low / q + 1) * q; m <= high; m += q) inverses.push_back(InverseModulo(m / q % power, power));
    const std::int64_t z =
        MulMod(Mod(rest.numerator, power), InverseModulo(Mod(rest.denominator / power, power), power), power);
    return CollectResidues(power, q, power / q, inverses, 0, boundedCount, z, out.residues);
}

std::int64_t Combine(std::int64_t r1, std::int64_t m1, std::int64_t r2, std::int64_t m2)
{
    // x = r1 + m1 t with m1 t = r2 - r1 (mod m2).
    const std::int64_t t = MulMod(Mod(WideInt{r2} - r1, m2), InverseModulo(m1 % m2, m2), m2);
    return static_cast<std::int64_t>(WideInt{r1} + WideInt{m1} * t);
}

} // namespace

std::optional<ResidueClass> LastDenominatorHoldsTheExcessPower(const Ratio& rest, std::int64_t q, int f,
                                                               std::int32_t high)
{
    const int g = LargestExponentUpTo(q, high);
    if (f <= g) return std::nullopt;
    const std::int64_t power = PowerUpTo(q, f, LargestLast);
    const std::int64_t excess = PowerUpTo(q, f - g, LargestLast); // q^(f-g) <= q^f
    const std::int64_t y =
        MulMod(Mod(rest.denominator / power, excess), InverseModulo(Mod(rest.numerator, excess), excess), excess);
    return ResidueClass{power * excess, power * y};
}

bool FindLastDenominatorClasses(const Ratio& rest, std::span<const std::int32_t> primes, int boundedCount,
                                std::int32_t low, std::int32_t high, std::vector<ResidueClass>& classes)
{
    classes.clear();
    std::vector<PrimeClasses> restricting;
    WideInt unfactored = rest.denominator;
    for (const std::int32_t q : primes) {
        const int f = TakeOut(unfactored, q);
        if (f == 0) continue;
        PrimeClasses found;
        if (!ClassesOfPrime(rest, q, f, boundedCount, low, high, found)) continue;
        if (found.residues.empty()) return true;
        restricting.push_back(std::move(found));
    }
    if (restricting.empty()) return false;
    // The sparsest first: each class of them leaves the fewest x.
    std::sort(restricting.begin(), restricting.end(), [](const PrimeClasses& x, const PrimeClasses& y) {
        return static_cast<double>(x.residues.size()) / static_cast<double>(x.modulus) <
               static_cast<double>(y.residues.size()) / static_cast<double>(y.modulus);
    });
    classes.push_back({1, 0});
    for (const PrimeClasses& prime : restricting) {
        if (classes.front().modulus > LargestModulus / prime.modulus ||
            classes.size() * prime.residues.size() > MostClasses)
            continue;
        std::vector<ResidueClass> combined;
        for (const ResidueClass& known : classes)
            for (const std::int64_t r : prime.residues)
                combined.push_back(
                    {known.modulus * prime.modulus, Combine(known.residue, known.modulus, r, prime.modulus)});
        classes = std::move(combined);
    }
    return true;
}

} // namespace unitfrac
