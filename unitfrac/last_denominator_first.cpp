// SPDX-License-Identifier: MIT
// The last-denominator-first step: the values of x in increasing order, for
// each the free leaves and the runs after a cut, under the bound of the
// completions found for the smaller x.
#include "unitfrac/internal/last_denominator_first.h"

#include <algorithm>
#include <cstddef>

#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/number_theory/internal/prime_powers.h"

namespace unitfrac {
namespace {

// The step is taken where the values of x are at most this many per value of
// the next position, plus a few always: each x costs a completion search and
// its runs, about what stepping one child costs below a node of many bounded
// positions. Instructions (callgrind of unitfrac_series_timer on
// slow_sample.txt, docs/performance.md) for 0, 1, 2 per child: over 308.6
// (stopped after 25 min), 18.86, 19.99 G; for 0, 1, 2 always: 18.82, 18.86,
// 19.04 G.
constexpr std::int64_t ListedLastValuesPerChild = 1;
constexpr std::int64_t ListedLastValuesAlways = 1;
// From this many bounded positions on, the leaves are split into the two
// cases; with fewer, the runs cost more than the halved range saves.
// Instructions (callgrind of unitfrac_series_timer, docs/performance.md) on
// slow_sample.txt for 2, 3, 4, 5, 6: 20.98, 21.10, 18.86, 17.94, 20.28 G; on
// the whole sample.txt, 4 and 5: 31.66 and 29.44 G. The other constants'
// figures were taken at 4.
constexpr int FewestBoundedForRuns = 5;

// A prime power with at most this many multiples among the bounded values is
// checked against each run (PrimePowerHasAHolder).
constexpr std::int64_t SparseMultiples = 8;

// The v in [lowest, highest] where 1/v + ... + 1/(v + r), in long doubles,
// comes nearest to the sum from above; the run's exact sum is then equal to
// it for that v or a neighbour at most (the long doubles err by far less
// than the sum changes from one v to the next, about (r + 1)/v^2).
std::int64_t RunMakingTheSum(const Ratio& sum, int r, std::int64_t lowest, std::int64_t highest)
{
    const long double wanted = static_cast<long double>(sum.numerator) / static_cast<long double>(sum.denominator);
    while (lowest < highest) {
        const std::int64_t middle = lowest + (highest - lowest + 1) / 2;
        if (SumOfUnits(middle, r + 1) >= wanted)
            lowest = middle;
        else
            highest = middle - 1;
    }
    return lowest;
}

} // namespace

LastDenominatorFirst::LastDenominatorFirst(const PassSetting& pass)
    : pass_(&pass), reach_(pass),
      margin_(SlackMargin(static_cast<double>(pass.solved.numerator) / static_cast<double>(pass.solved.denominator)))
{
}

bool LastDenominatorFirst::TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                 std::int64_t children, PassProgress& progress)
{
    const int bounded = pass_->terms - 1 - n;
    if (bounded < FewestBoundedForLastFirst || bounded > MostBoundedForLastFirst) return false;
    const Ratio& rest = path.LevelAt(n).remainder; // in lowest terms
    if (rest.numerator <= 0) return false;
    if (!ListLasts(rest, path.At(n), n, primes, children, LargestUsefulLast(progress.best.BestLast()))) return false;
    reach_.StartBelow(path, n);
    records_ = CompletionBound{};
    found_.clear();
    for (const std::int32_t x : lasts_)
        if (!CompleteWithLast(n, rest, primes, x, progress.firstTermCut)) return false;
    reported_.assign(static_cast<std::size_t>(pass_->terms), 0);
    for (int i = 1; i <= n; ++i) reported_[static_cast<std::size_t>(i - 1)] = path.At(i);
    // Found with x growing, each below the ones before it in the literal order.
    for (auto record = found_.rbegin(); record != found_.rend(); ++record) {
        if (!progress.best.Admit(record->back())) continue;
        std::copy(record->begin(), record->end(), reported_.begin() + n);
        progress.report(Decomposition(reported_.data(), reported_.size()));
    }
    return true;
}

// The values of x that the classes allow, in increasing order, where they are
// few enough against the node's children to be worth it.
bool LastDenominatorFirst::ListLasts(const Ratio& rest, std::int32_t current, int n,
                                     std::span<const std::int32_t> primes, std::int64_t children,
                                     std::int64_t largestLast)
{
    const int bounded = pass_->terms - 1 - n;
    const std::int32_t high = pass_->Bound(pass_->terms - 1);
    if (!FindLastDenominatorClasses(rest, primes, bounded, current, high, classes_)) return false;
    const LastWindow window = LastDenominatorWindow(rest, bounded, current, high, largestLast);
    // The children the node has: the first value's NextDenominatorRange.
    const DenominatorRange range = NextDenominatorRange(rest, bounded + 1);
    const WideInt first = std::max<WideInt>(range.first, current + 1);
    const WideInt last = std::min<WideInt>(range.last, pass_->Bound(n + 1));
    children = std::min<std::int64_t>(children, static_cast<std::int64_t>(std::max<WideInt>(last - first + 1, 0)));
    const auto most = static_cast<std::size_t>(ListedLastValuesPerChild * children + ListedLastValuesAlways);
    lasts_.clear();
    for (const ResidueClass& c : classes_) {
        std::int64_t x = window.low + 1 + Mod(WideInt{c.residue} - (window.low + 1), c.modulus);
        for (; x <= window.high; x += c.modulus) {
            if (lasts_.size() == most) return false;
            lasts_.push_back(static_cast<std::int32_t>(x));
        }
    }
    std::sort(lasts_.begin(), lasts_.end());
    lasts_.erase(std::unique(lasts_.begin(), lasts_.end()), lasts_.end());
    return true;
}

// The first completion with last denominator x below the records, kept as a
// record; false where the search met a value beyond 128 bits.
bool LastDenominatorFirst::CompleteWithLast(int n, const Ratio& rest, std::span<const std::int32_t> primes,
                                            std::int32_t x, FirstTermCutScan& firstTermCut)
{
    const int bounded = pass_->terms - 1 - n;
    if (UnitLeavesDenominatorAbove(rest.denominator, x, ProductOfLargestBoundedBelow(*pass_, n, x))) return true;
    const std::optional<Ratio> sum = LessUnit(rest, x);
    if (!sum || sum->numerator <= 0) return true;
    const std::int32_t top = std::min(pass_->Bound(pass_->terms - 1), x - 1);
    // PrimePowerHasAHolder, for a prime of x that the remainder lacks.
    lastPrimes_.assign(primes.begin(), primes.end());
    if (!AddPrimeFactorsUpTo(x, top, lastPrimes_)) return true;
    const std::int32_t current = reach_.Path().At(n);
    // Over the whole range first: most x fail there already.
    if (!CompletionMayExist(CompletionQuery{*sum, bounded, current, top, lastPrimes_}, tables_)) return true;
    foundForLast_ = false;
    const std::int64_t free = bounded >= FewestBoundedForRuns ? LargestFreeLast(pass_->limit, x, margin_) : top;
    const auto freeTop = static_cast<std::int32_t>(std::min<std::int64_t>(free, top));
    const auto leftmost = [&](std::span<const std::int32_t> leaf) { TakeIfBelowRecords(leaf, x); };
    const bool searched =
        FindFirstCompletion(CompletionQuery{*sum, bounded, current, freeTop, lastPrimes_}, records_,
                            CompletionHooks{[&](std::span<const std::int32_t> prefix) {
                                                return reach_.MayReach(prefix, x, firstTermCut, leftmost);
                                            },
                                            [&](std::span<const std::int32_t> set) {
                                                if (!reach_.Reaches(set, x)) return false;
                                                foundForLast_ = true;
                                                return true;
                                            }},
                            tables_);
    if (!searched) return false;
    if (free < top && !CompleteWithRuns(n, *sum, x, freeTop, top, firstTermCut)) return false;
    if (foundForLast_) {
        found_.emplace_back(records_.values.begin(), records_.values.end());
        found_.back().push_back(x);
    }
    return true;
}

// The leftmost leaves of a first cut that end in a run v, ..., v + r past the
// largest free value (RunWindow), each run with the values below it.
bool LastDenominatorFirst::CompleteWithRuns(int n, const Ratio& sum, std::int32_t x, std::int32_t free,
                                            std::int32_t top, FirstTermCutScan& firstTermCut)
{
    if (!FindSparsePowers(sum, reach_.Path().At(n), top)) return true;
    // The primes the sum holds, for RunValueNeeds.
    inSum_.resize(std::size_t{LargestFactored} + 1);
    for (const std::int32_t p : lastPrimes_)
        if (p <= LargestFactored) inSum_[static_cast<std::size_t>(p)] = 1;
    const bool completed = CompleteEachRun(n, sum, x, free, top, firstTermCut);
    for (const std::int32_t p : lastPrimes_)
        if (p <= LargestFactored) inSum_[static_cast<std::size_t>(p)] = 0;
    return completed;
}

bool LastDenominatorFirst::CompleteEachRun(int n, const Ratio& sum, std::int32_t x, std::int32_t free, std::int32_t top,
                                           FirstTermCutScan& firstTermCut)
{
    const int bounded = pass_->terms - 1 - n;
    const std::int32_t current = reach_.Path().At(n);
    for (int r = 1; r <= bounded - 1; ++r) {
        const int before = bounded - 1 - r;
        const RunWindow window = WindowOfRun(pass_->limit, r, x, margin_, pass_->terms - 1 - r >= 2);
        std::int64_t lowest =
            std::max<std::int64_t>({window.low + 1, std::int64_t{current} + before + 1, std::int64_t{free} - r + 1});
        std::int64_t highest = std::min<std::int64_t>(window.high, std::int64_t{top} - r);
        if (before == 0) {
            // The run alone makes the sum, which falls as v grows: one v at most.
            const std::int64_t v = RunMakingTheSum(sum, r, lowest, highest);
            lowest = std::max(lowest, v - 1);
            highest = std::min(highest, v + 1);
        }
        for (std::int64_t v = lowest; v <= highest; ++v) {
            if (!RunHoldsSparsePowers(v, r) || !RunMayComplete(static_cast<std::int32_t>(v), r, before)) continue;
            if (!CompleteRun(n, sum, x, static_cast<std::int32_t>(v), r, firstTermCut)) return false;
        }
    }
    return true;
}

// The prime powers exactly dividing the sum's denominator that have at most
// SparseMultiples multiples among the bounded values: one of them must be a
// term (PrimePowerHasAHolder), below a run or in it. False where some power
// has none at all.
bool LastDenominatorFirst::FindSparsePowers(const Ratio& sum, std::int32_t current, std::int32_t top)
{
    sparse_.clear();
    FactoredNumber factored;
    if (!FactorOverPrimes(sum.denominator, lastPrimes_, factored)) return true;
    for (const PrimeFactor& factor : factored.Factors()) {
        const std::int64_t power = PowerUpTo(factor.prime, factor.exponent, top);
        if (power > top) return false;
        if (top / power - current / power > SparseMultiples) continue;
        std::vector<std::int32_t>& multiples = sparse_.emplace_back();
        for (std::int64_t m = (current / power + 1) * power; m <= top; m += power)
            multiples.push_back(static_cast<std::int32_t>(m));
        if (multiples.empty()) return false;
    }
    return true;
}

bool LastDenominatorFirst::RunHoldsSparsePowers(std::int64_t v, int r) const
{
    return std::all_of(sparse_.begin(), sparse_.end(), [&](const std::vector<std::int32_t>& multiples) {
        return multiples.front() < v ||
               std::any_of(multiples.begin(), multiples.end(), [&](std::int32_t m) { return m >= v && m <= v + r; });
    });
}

// RunValueNeeds for each value of the run, each group of its own, kept per
// value for the pass.
bool LastDenominatorFirst::RunMayComplete(std::int32_t v, int r, int before)
{
    int needed = 0;
    for (int i = 0; i <= r; ++i) {
        const auto t = static_cast<std::size_t>(v + i);
        if (t >= needs_.size()) needs_.resize(t + 1);
        RunValueNeed& need = needs_[t];
        if (need.prime == 0) need = RunValueNeeds(tables_, static_cast<std::int32_t>(t));
        if (need.values == 0 || need.prime <= r || inSum_[static_cast<std::size_t>(need.prime)]) continue;
        needed += need.values;
        if (needed > before) return false;
    }
    return true;
}

// The run v, ..., v + r after the values below it that complete the sum.
bool LastDenominatorFirst::CompleteRun(int n, const Ratio& sum, std::int32_t x, std::int32_t v, int r,
                                       FirstTermCutScan& firstTermCut)
{
    const int bounded = pass_->terms - 1 - n;
    const int before = bounded - 1 - r;
    // The values below the run sum to at most `before` / (current + 1): in
    // long doubles with room for their roundings, most runs leave more.
    const long double below =
        static_cast<long double>(sum.numerator) / static_cast<long double>(sum.denominator) - SumOfUnits(v, r + 1);
    if (below * (reach_.Path().At(n) + 1) > before * (1 + 1e-12L) + 1e-12L) return true;
    Ratio rest = sum;
    run_.clear();
    for (int i = 0; i <= r; ++i) {
        const std::optional<Ratio> next = LessUnit(rest, v + i);
        if (!next) return false;
        if (next->numerator < 0) return true;
        rest = *next;
        run_.push_back(v + i);
    }
    if (before == 0) {
        if (rest.numerator == 0) TakeIfBelowRecords(run_, x);
        return true;
    }
    if (rest.numerator == 0) return true;
    runPrimes_ = lastPrimes_;
    for (const std::int32_t t : run_) {
        PrimeBuffer buffer;
        for (const std::int32_t p : DistinctPrimeFactors(t, buffer))
            if (!inSum_[static_cast<std::size_t>(p)] &&
                std::find(runPrimes_.begin(), runPrimes_.end(), p) == runPrimes_.end())
                runPrimes_.push_back(p);
    }
    // The completion is the set and then the run: below the records where the
    // set is below their first values, or equal to them with the run below
    // the rest.
    CompletionBound& bound = runBound_;
    bound = CompletionBound{};
    if (records_.active) {
        const auto split = records_.values.begin() + before;
        bound.values.assign(records_.values.begin(), split);
        bound.inclusive = std::lexicographical_compare(run_.begin(), run_.end(), split, records_.values.end());
        bound.active = true;
    }
    const auto ignore = [](std::span<const std::int32_t>) {}; // a leftmost leaf there has a run of its own
    return FindFirstCompletion(CompletionQuery{rest, before, reach_.Path().At(n), v - 1, runPrimes_}, bound,
                               CompletionHooks{[&](std::span<const std::int32_t> prefix) {
                                                   return reach_.MayReach(prefix, x, firstTermCut, ignore);
                                               },
                                               [&](std::span<const std::int32_t> set) {
                                                   completion_.assign(set.begin(), set.end());
                                                   completion_.insert(completion_.end(), run_.begin(), run_.end());
                                                   return TakeIfBelowRecords(completion_, x);
                                               }},
                               tables_);
}

// A completion below the records that the literal tests: the new record.
bool LastDenominatorFirst::TakeIfBelowRecords(std::span<const std::int32_t> completion, std::int32_t x)
{
    if (!records_.Admits(completion) || !reach_.Reaches(completion, x)) return false;
    records_.TightenTo(completion);
    foundForLast_ = true;
    return true;
}

WideInt ProductOfLargestBoundedBelow(const PassSetting& pass, int n, std::int32_t x)
{
    const int k = pass.terms;
    WideInt product = 1;
    for (int j = n + 1; j <= k - 1; ++j) product = SaturatingProduct(product, std::min(pass.Bound(j), x - (k - j)));
    return product;
}

} // namespace unitfrac
