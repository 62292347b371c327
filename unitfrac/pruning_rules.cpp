// SPDX-License-Identifier: MIT
// The rules that take more than a line; their proofs stand in the header.
#include "unitfrac/internal/pruning_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/internal/real_sign.h"
#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/number_theory/internal/prime_powers.h"

namespace unitfrac {

DenominatorRange NextDenominatorRange(const Ratio& rest, int remaining)
{
    return {rest.denominator / rest.numerator + 1, (WideInt{remaining} * rest.denominator - 1) / rest.numerator};
}

DenominatorRange NextDenominatorWithin(const Ratio& rest, int remaining, std::int64_t low, std::int64_t largest)
{
    const DenominatorRange range = NextDenominatorRange(rest, remaining);
    return {std::max<WideInt>(range.first, low + 1), std::min<WideInt>(range.last, largest)};
}

bool SumFitsTheRange(const Ratio& rest, int count, std::int64_t low, std::int64_t high)
{
    if (count < 1 || high - low < count) return false;
    const WideInt counted = WideInt{count} * rest.denominator;
    return rest.numerator * (low + 1) <= counted && rest.numerator * high >= counted;
}

WideInt SaturatingProduct(WideInt product, WideInt largest)
{
    if (largest <= 0) return 0;
    // No 128-bit division: this runs at every node of both searches.
    WideInt result;
    if (__builtin_mul_overflow(product, largest, &result) || result > SaturatedProduct) return SaturatedProduct;
    return result;
}

WideInt ProductOfLargestDistinct(std::int64_t high, int count)
{
    WideInt product = 1;
    for (int i = 0; i < count; ++i) product = SaturatingProduct(product, high - i);
    return product;
}

bool UnitLeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most)
{
    const std::int32_t g = CommonFactor(b, d);
    return b / g > most / (d / g);
}

bool UnitLeavesDenominatorAbove(WideInt b, const FactoredNumber& factored, std::int32_t d, WideInt most)
{
    // b d > most g^2; a bound beyond 2^127 is more than b d < 2^126.
    const std::int64_t g = CommonFactorOfFactored(factored, d);
    WideInt bound;
    if (__builtin_mul_overflow(most, WideInt{g} * g, &bound)) return false;
    return b * d > bound;
}

namespace {

// Generating the survivors stops where they would be more than this share
// of the range: testing each d is then cheaper. Instructions (callgrind of
// unitfrac_series_timer on slow_sample.txt, docs/performance.md) for 2, 4,
// 8: 18.68, 18.86, 19.12 G.
constexpr std::int64_t RangePerChildWithinDenominator = 4;

class ChildrenFromDivisors {
public:
    ChildrenFromDivisors(const FactoredNumber& factored, std::int32_t first, std::int32_t last, WideInt most,
                         std::vector<std::int32_t>& out)
        : factors_(factored.Factors()), first_(first), last_(last), most_(most), out_(out),
          room_(std::max<std::int64_t>(1, (std::int64_t{last} - first + 1) / RangePerChildWithinDenominator))
    {
    }

    // The divisors g of b up to last, one prime at a time, with b/g; false
    // where the survivors are too many.
    bool Collect(std::size_t index, std::int64_t g, WideInt cofactor)
    {
        if (index == factors_.size()) return AddMultiples(g, cofactor);
        const PrimeFactor& factor = factors_[index];
        for (int i = 0;; ++i) {
            if (!Collect(index + 1, g, cofactor)) return false;
            if (i == factor.exponent || g > last_ / factor.prime) return true;
            g *= factor.prime;
            cofactor /= factor.prime;
        }
    }

private:
    // d = g j in [first, last] with (b/g) j <= most.
    bool AddMultiples(std::int64_t g, WideInt cofactor)
    {
        const std::int64_t lowest = (first_ + g - 1) / g;
        const auto highest = static_cast<std::int64_t>(std::min<WideInt>(last_ / g, most_ / cofactor));
        for (std::int64_t j = lowest; j <= highest; ++j) {
            if (static_cast<std::int64_t>(out_.size()) >= room_) return false;
            out_.push_back(static_cast<std::int32_t>(g * j));
        }
        return true;
    }

    std::span<const PrimeFactor> factors_;
    std::int32_t first_;
    std::int32_t last_;
    WideInt most_;
    std::vector<std::int32_t>& out_;
    std::int64_t room_;
};

} // namespace

bool FindChildrenWithinDenominator(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last,
                                   WideInt most, std::vector<std::int32_t>& out)
{
    out.clear();
    if (first > last) return true;
    if (!ChildrenFromDivisors(factored, first, last, most, out).Collect(0, 1, b)) return false;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

bool RemainderReachesBelow(const Ratio& rest, int remaining, std::int64_t largestLast)
{
    return largestLast > 0 && rest.numerator * largestLast >= WideInt{remaining} * rest.denominator;
}

std::optional<WideInt> SmallestPairValue(const Ratio& rest, std::int64_t largestLast)
{
    const WideInt excess = rest.numerator * largestLast - rest.denominator;
    if (excess <= 0) return std::nullopt;
    return (rest.denominator * largestLast + excess - 1) / excess;
}

bool PairLastMayBeWhole(double b, std::int32_t v, double excess)
{
    // Up to 2^31 + 1: a whole x below 2^31 is at most 2^-20 above it here.
    constexpr double Ceiling = 2147483649.0;
    const double x = b * v / excess;
    return x < Ceiling && std::fabs(x - std::floor(x + 0.5)) < PairTolerance;
}

bool PrimePowerHasAHolder(std::int64_t q, int f, std::int64_t low, std::int64_t high)
{
    return HasMultipleOfPower(q, f, low, high);
}

std::int64_t TopGroupResidue(const Ratio& rest, std::int64_t s, std::int64_t top)
{
    // Fewer factors s than the top power: the group sums to 0 modulo s.
    if (rest.denominator % top != 0) return 0;
    const WideInt cofactor = rest.denominator / top; // prime to s: more have no holder
    return MulMod(Mod(rest.numerator, s), InverseModulo(Mod(cofactor, s), s), s);
}

namespace {

// Up to this jmax the fewest terms come from the 2^jmax subsets themselves.
constexpr std::int64_t CountedSubsetRange = 8;

} // namespace

int TopGroupTables::FewestTerms(std::int64_t s, std::int64_t jmax, std::int64_t residue)
{
    jmax = std::min(jmax, s - 1);
    if (residue == 0) return 0;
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

int TopGroupTables::FewestToCancel(std::int64_t s, std::int64_t j0, std::int64_t jmax)
{
    if (jmax <= 0) return Unreachable;
    if (jmax > CountedSubsetRange) return FewestTerms(s, jmax, Mod(-WideInt{InverseModulo(j0 % s, s)}, s));
    const std::vector<PrimeWithFewest>& primes = CancellingPrimes(j0, jmax);
    const auto found = std::lower_bound(primes.begin(), primes.end(), PrimeWithFewest{s, 0});
    return found != primes.end() && found->first == s ? found->second : Unreachable;
}

const std::vector<TopGroupTables::PrimeWithFewest>& TopGroupTables::CancellingPrimes(std::int64_t j0, std::int64_t jmax)
{
    std::vector<PrimeWithFewest>& primes = cancelling_[j0 << 8 | jmax];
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

long double SumOfUnits(std::int64_t from, int count)
{
    long double sum = 0;
    for (int i = 0; i < count; ++i) sum += 1 / static_cast<long double>(from + i);
    return sum;
}

namespace {

using LongReal = long double;

// The smallest v in [lowest, top] where `falls` holds, for a predicate
// false and then true as v grows; top + 1 where it never holds.
template <class Predicate>
std::int64_t FirstWhere(std::int64_t lowest, std::int64_t top, Predicate falls)
{
    std::int64_t low = lowest, high = top + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (falls(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

double SlackMargin(double target) { return std::ldexp(2 + std::fabs(target), -30); }

std::int64_t LargestFreeLast(std::int16_t limit, std::int64_t x, double margin)
{
    const LongReal room = 1 / static_cast<LongReal>(limit - 1) + 1 / static_cast<LongReal>(limit) -
                          1 / static_cast<LongReal>(x) - static_cast<LongReal>(margin);
    const auto everything = std::int64_t{std::numeric_limits<std::int32_t>::max()};
    if (room <= 0 || 1 / room >= static_cast<LongReal>(everything)) return everything;
    // One more for the roundings of these long doubles.
    return static_cast<std::int64_t>(1 / room) + 1;
}

RunWindow WindowOfRun(std::int16_t limit, int r, std::int64_t x, double margin, bool uncutAbove)
{
    const LongReal last = 1 / static_cast<LongReal>(x);
    const LongReal cut = SumOfUnits(limit - r, r + 1) + static_cast<LongReal>(margin);
    // OvershootCut acts at the run's first position where what follows v falls below cut.
    const std::int64_t acting = FirstWhere(1, limit, [&](std::int64_t v) { return SumOfUnits(v + 1, r) + last < cut; });
    RunWindow window{acting - 2, limit};
    if (uncutAbove) {
        const LongReal uncut = SumOfUnits(limit - r - 1, r + 2) - static_cast<LongReal>(margin);
        // falling - 1 is the last v that keeps the depth above uncut; one more for the roundings.
        window.high = FirstWhere(1, limit, [&](std::int64_t v) { return SumOfUnits(v, r + 1) + last < uncut; });
    }
    return window;
}

DenominatorRange RunStartRange(const RunWindow& window, int r, int before, std::int32_t nodeValue,
                               std::int32_t largestFree, std::int32_t largestBounded)
{
    return {std::max<std::int64_t>(
                {window.low + 1, std::int64_t{nodeValue} + before + 1, std::int64_t{largestFree} - r + 1}),
            std::min<std::int64_t>(window.high, std::int64_t{largestBounded} - r)};
}

DenominatorRange RunAloneStarts(const Ratio& sum, int r, const DenominatorRange& starts)
{
    const LongReal wanted = static_cast<LongReal>(sum.numerator) / static_cast<LongReal>(sum.denominator);
    const auto first = static_cast<std::int64_t>(starts.first);
    // The last v whose run reaches the sum, or the first where none does.
    const std::int64_t below = FirstWhere(first, static_cast<std::int64_t>(starts.last),
                                          [&](std::int64_t v) { return SumOfUnits(v, r + 1) < wanted; });
    const std::int64_t nearest = std::max(below - 1, first);
    return {std::max<WideInt>(starts.first, nearest - 1), std::min<WideInt>(starts.last, nearest + 1)};
}

bool ValuesBelowTheRunMayFit(const Ratio& sum, long double runSum, int before, std::int32_t nodeValue)
{
    const LongReal below = static_cast<LongReal>(sum.numerator) / static_cast<LongReal>(sum.denominator) - runSum;
    return below * (nodeValue + 1) <= before * (1 + RunSumRoom) + RunSumRoom;
}

RunValueNeed RunValueNeeds(TopGroupTables& tables, std::int32_t t)
{
    PrimeBuffer buffer;
    const std::int32_t s = DistinctPrimeFactors(t, buffer).back();
    const std::int32_t j0 = t / s;
    if (std::int64_t{s} * s <= t) return {s, 0};
    return {s, tables.FewestToCancel(s, j0, j0 - 1)};
}

RunValueNeed RunValueNeedMemo::Of(TopGroupTables& tables, std::int32_t t)
{
    const auto index = static_cast<std::size_t>(t);
    if (index >= needs_.size()) needs_.resize(index + 1);
    RunValueNeed& need = needs_[index];
    if (need.prime == 0) need = RunValueNeeds(tables, t);
    return need;
}

namespace {

// What a difference of sums in doubles, and a reciprocal, is widened by.
constexpr double WindowWidening = 0x1p-40;

// An x that this bounds below: 1/difference, moved down.
double LowerReciprocal(double difference) { return 1 / difference * (1 - WindowWidening); }
double UpperReciprocal(double difference) { return 1 / difference * (1 + WindowWidening); }

} // namespace

LastWindow LastDenominatorWindow(const Ratio& rest, int bounded, std::int32_t current, std::int32_t high,
                                 std::int64_t largestLast)
{
    LastWindow window{
        std::max<std::int64_t>(current + bounded, static_cast<std::int64_t>(rest.denominator / rest.numerator)),
        largestLast};
    const double r = static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator);
    double largest = 0, smallest = 0;
    for (int u = 0; u < bounded; ++u) {
        largest += 1.0 / (current + 1 + u);
        smallest += 1.0 / (high - u);
    }
    // x >= 1/(r - s): a lower end, where r - s is surely positive.
    const double aboveSmallest = r - smallest;
    const double errorOfSmallest = WindowWidening * (r + smallest);
    if (aboveSmallest + errorOfSmallest < 0) {
        window.high = window.low; // r is below every sum of the bounded values
        return window;
    }
    if (aboveSmallest - errorOfSmallest > 0) {
        const double lowest = LowerReciprocal(aboveSmallest + errorOfSmallest);
        if (lowest > static_cast<double>(window.high)) {
            window.high = window.low;
            return window;
        }
        window.low = std::max(window.low, static_cast<std::int64_t>(lowest) - 1);
    }
    // x <= 1/(r - l): an upper end, where r - l is surely positive.
    const double aboveLargest = r - largest;
    const double errorOfLargest = WindowWidening * (r + largest);
    if (aboveLargest - errorOfLargest > 0) {
        const double highest = UpperReciprocal(aboveLargest - errorOfLargest);
        if (highest < static_cast<double>(window.high)) window.high = static_cast<std::int64_t>(highest) + 1;
    }
    return window;
}

bool OvershootCutActs(real6::Real6 slack, int depth, int terms, std::int16_t limit, const UnitFractionTable& unit)
{
    for (int j = depth + 1; j <= terms; ++j)
        slack = real6::RealSubtract(slack, unit[static_cast<std::size_t>(PositionBound(limit, terms, j))]);
    return IsNegative(slack);
}

bool ShortfallCutActs(real6::Real6 slack, int depth, std::int32_t value, int terms, const UnitFractionTable& unit)
{
    for (int u = depth + 1; u <= terms; ++u)
        slack = real6::RealSubtract(slack, unit[static_cast<std::size_t>(value + (u - depth))]);
    return IsPositive(slack);
}

bool FirstTermCutActs(const LiteralFraction& solved, real6::Real6 target, std::int32_t first, int terms,
                      const UnitFractionTable& unit)
{
    constexpr double SurelyNegative = -1e-8;
    double exact = static_cast<double>(solved.numerator) / static_cast<double>(solved.denominator);
    for (int u = 0; u < terms; ++u) exact -= 1.0 / (first + u);
    if (exact < SurelyNegative) return false;
    return ShortfallCutActs(real6::RealSubtract(target, unit[static_cast<std::size_t>(first)]), 1, first, terms, unit);
}

bool NothingStartsAt(std::int32_t first, const Ratio& whole, int terms, std::optional<std::int32_t> bestLast)
{
    if (first > NextDenominatorRange(whole, terms).last) return true;
    return bestLast && first > LargestNextBelowBest(*bestLast, terms);
}

} // namespace unitfrac
