// SPDX-License-Identifier: MIT
// The last-denominator-first step: the values of x in increasing order, for
// each the free leaves and the runs after a cut, under the bound of the
// completions found for the smaller x.
#include "unitfrac/internal/last_denominator_first.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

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

// The node below which the step works.
struct NodeBelow {
    const PassSetting& pass;
    int depth = 0;              // n
    int bounded = 0;            // positions n + 1..k - 1
    std::int32_t nodeValue = 0; // position n's value: every bounded value is above it
    const Ratio& rest;          // in lowest terms
    std::span<const std::int32_t> primes;
};

// One value of x taken: what the bounded values must sum to and where they
// lie.
struct LastTaken {
    std::int32_t x = 0;
    Ratio sum;                          // rest - 1/x
    std::int32_t largestBounded = 0;    // below x and within the last bounded position's bound
    std::int32_t largestFree = 0;       // of a free leaf (LargestFreeLast), at most largestBounded
    std::span<const std::int32_t> primes; // of the node and of x
};

// The first completion in the literal order over the x taken so far, and
// the completions that made it, one per x in the order found. Its bound on
// the order is tightened only by the searches it is handed to and by Take.
class FirstCompletions {
public:
    FirstCompletions(CompletionBound& bound, std::vector<std::array<std::int32_t, MaxCompletionCount + 1>>& changes)
        : bound_(bound), changes_(changes)
    {
        bound_.Clear();
        changes_.clear();
    }

    CompletionBound& Bound() { return bound_; }

    // A completion that the literal tests: the new first where it is below.
    bool Take(std::span<const std::int32_t> completion, bool reached)
    {
        if (!bound_.Admits(completion) || !reached) return false;
        bound_.TightenTo(completion);
        return true;
    }

    // The first completion with x, the last one taken.
    void KeepFor(std::int32_t x)
    {
        auto& change = changes_.emplace_back();
        std::copy(bound_.values.begin(), bound_.values.end(), change.begin());
        change[bound_.values.size()] = x;
    }

private:
    CompletionBound& bound_;
    std::vector<std::array<std::int32_t, MaxCompletionCount + 1>>& changes_;
};

// The primes that the sum holds, marked in a table for the tests of the runs
// while the object lives.
class PrimesOfTheSum {
public:
    PrimesOfTheSum(std::vector<std::uint8_t>& marks, std::span<const std::int32_t> primes)
        : marks_(marks), primes_(primes)
    {
        marks_.resize(std::size_t{LargestFactored} + 1);
        Mark(1);
    }
    ~PrimesOfTheSum() { Mark(0); }
    PrimesOfTheSum(const PrimesOfTheSum&) = delete;
    PrimesOfTheSum& operator=(const PrimesOfTheSum&) = delete;

    bool Holds(std::int32_t p) const { return marks_[static_cast<std::size_t>(p)] != 0; }

private:
    void Mark(std::uint8_t mark)
    {
        for (const std::int32_t p : primes_)
            if (p <= LargestFactored) marks_[static_cast<std::size_t>(p)] = mark;
    }

    std::vector<std::uint8_t>& marks_;
    std::span<const std::int32_t> primes_;
};

// What every step below the node works with: the node, the literal's view
// of it, the pass's memos, the storage and the first completions.
struct StepAtNode {
    const NodeBelow& node;
    LiteralReach& reach;
    FirstTermCutScan& firstTermCut;
    TopGroupMemo& groupTables;
    RunValueNeedMemo& runValueNeeds;
    LastFirstStorage& storage;
    FirstCompletions& firsts;
};

// The values of x that the classes allow, in increasing order, where they are
// few enough against the node's children to be worth it.
bool ListLasts(const NodeBelow& node, std::int64_t children, std::int64_t largestLast, LastFirstStorage& storage)
{
    const PassSetting& pass = node.pass;
    const std::int32_t high = pass.Bound(pass.terms - 1);
    if (!FindLastDenominatorClasses(node.rest, node.primes, node.bounded, node.nodeValue, high, storage.classes))
        return false;
    const LastWindow window = LastDenominatorWindow(node.rest, node.bounded, node.nodeValue, high, largestLast);
    // The children the node has.
    const DenominatorRange range =
        NextDenominatorWithin(node.rest, node.bounded + 1, node.nodeValue, pass.Bound(node.depth + 1));
    children =
        std::min<std::int64_t>(children, static_cast<std::int64_t>(std::max<WideInt>(range.last - range.first + 1, 0)));
    const auto mostLasts = static_cast<std::size_t>(ListedLastValuesPerChild * children + ListedLastValuesAlways);
    std::vector<std::int32_t>& lasts = storage.lasts;
    lasts.clear();
    for (const ResidueClass& c : storage.classes) {
        std::int64_t x = window.low + 1 + Mod(WideInt{c.residue} - (window.low + 1), c.modulus);
        for (; x <= window.high; x += c.modulus) {
            if (lasts.size() == mostLasts) return false;
            lasts.push_back(static_cast<std::int32_t>(x));
        }
    }
    std::sort(lasts.begin(), lasts.end());
    lasts.erase(std::unique(lasts.begin(), lasts.end()), lasts.end());
    return true;
}

// The prime powers exactly dividing the sum's denominator that have at most
// SparseMultiples multiples among the bounded values, each with those
// multiples: one of them must be a term (PrimePowerHasAHolder), below a run
// or in it. False where some power has none at all.
bool FindSparsePowers(const StepAtNode& step, const LastTaken& last)
{
    std::vector<std::vector<std::int32_t>>& sparse = step.storage.sparsePowers;
    sparse.clear();
    FactoredNumber factored;
    if (!FactorOverPrimes(last.sum.denominator, last.primes, factored)) return true;
    const std::int32_t low = step.node.nodeValue;
    const std::int32_t top = last.largestBounded;
    for (const PrimeFactor& factor : factored.Factors()) {
        if (!PrimePowerHasAHolder(factor.prime, factor.exponent, low, top)) return false;
        const std::int64_t power = PowerUpTo(factor.prime, factor.exponent, top);
        if (top / power - low / power > SparseMultiples) continue;
        std::vector<std::int32_t>& multiples = sparse.emplace_back();
        for (std::int64_t m = (low / power + 1) * power; m <= top; m += power)
            multiples.push_back(static_cast<std::int32_t>(m));
    }
    return true;
}

// PrimePowerHasAHolder for each sparse power, with the run v, ..., v + r
// last: a multiple below v or in the run.
bool RunLeavesAHolder(const StepAtNode& step, std::int64_t v, int r)
{
    const std::vector<std::vector<std::int32_t>>& sparse = step.storage.sparsePowers;
    return std::all_of(sparse.begin(), sparse.end(), [&](const std::vector<std::int32_t>& multiples) {
        return multiples.front() < v ||
               std::any_of(multiples.begin(), multiples.end(), [&](std::int32_t m) { return m >= v && m <= v + r; });
    });
}

// RunValueNeeds for each value of the run, each a group of its own
// (TopGroupsFitTheCount against the values below the run).
bool RunNeedsFit(const StepAtNode& step, const PrimesOfTheSum& inSum, std::int32_t v, int r, int valuesBelowRun)
{
    int needed = 0;
    for (int i = 0; i <= r; ++i) {
        const RunValueNeed need = step.runValueNeeds.Of(step.groupTables, v + i);
        if (need.values == 0 || need.prime <= r || inSum.Holds(need.prime)) continue;
        needed += need.values;
        if (!TopGroupsFitTheCount(needed, valuesBelowRun)) return false;
    }
    return true;
}

// The run v, ..., v + r after the values below it that complete the sum;
// false where a value would leave 128 bits.
bool CompleteRun(const StepAtNode& step, const LastTaken& last, std::int32_t v, int r)
{
    const int valuesBelowRun = step.node.bounded - 1 - r;
    if (!ValuesBelowTheRunMayFit(last.sum, SumOfUnits(v, r + 1), valuesBelowRun, step.node.nodeValue)) return true;
    Ratio rest = last.sum;
    std::vector<std::int32_t>& run = step.storage.run;
    run.clear();
    for (int i = 0; i <= r; ++i) {
        const std::optional<Ratio> next = LessUnit(rest, v + i);
        if (!next) return false;
        if (next->numerator < 0) return true;
        rest = *next;
        run.push_back(v + i);
    }
    if (valuesBelowRun == 0) {
        if (rest.numerator == 0) step.firsts.Take(run, step.reach.Reaches(step.storage.entered, run, last.x));
        return true;
    }
    if (rest.numerator == 0) return true;
    std::vector<std::int32_t>& runPrimes = step.storage.runPrimes;
    runPrimes.assign(last.primes.begin(), last.primes.end());
    for (const std::int32_t t : run) AddNewPrimeFactors(t, runPrimes);
    // The completion is the set and then the run: below the first so far
    // where the set is below its first values, or equal to them with the run
    // below the rest.
    const CompletionBound& first = step.firsts.Bound();
    CompletionBound& below = step.storage.boundBelowTheRun;
    below.Clear();
    if (first.active) {
        const auto split = first.values.begin() + valuesBelowRun;
        below.values.assign(first.values.begin(), split);
        below.inclusive = std::lexicographical_compare(run.begin(), run.end(), split, first.values.end());
        below.active = true;
    }
    std::vector<std::int32_t>& completion = step.storage.completion;
    EnteredPath& entered = step.storage.entered;
    const CompletionEnd end = FindFirstCompletion(
        CompletionQuery{rest, valuesBelowRun, step.node.nodeValue, v - 1, runPrimes}, below,
        CompletionHooks{// a leftmost leaf offered there has a run of its own
                        [&](std::span<const std::int32_t> prefix, UnitSetOffer) {
                            return step.reach.MayReach(entered, prefix, last.x, step.firstTermCut, [](auto) {});
                        },
                        [&](std::span<const std::int32_t> set) {
                            completion.assign(set.begin(), set.end());
                            completion.insert(completion.end(), run.begin(), run.end());
                            return step.reach.Reaches(entered, completion, last.x);
                        }},
        step.groupTables, step.storage.search);
    if (end == CompletionEnd::Taken) {
        completion.assign(below.values.begin(), below.values.end());
        completion.insert(completion.end(), run.begin(), run.end());
        step.firsts.Take(completion, true);
    }
    return end != CompletionEnd::TooWide;
}

// The leftmost leaves of a first cut that end in a run v, ..., v + r past the
// largest free value (RunWindow), each run with the values below it.
bool CompleteWithRuns(const StepAtNode& step, const LastTaken& last)
{
    if (!FindSparsePowers(step, last)) return true;
    const PrimesOfTheSum inSum(step.storage.primeMarks, last.primes);
    const NodeBelow& node = step.node;
    const int k = node.pass.terms;
    for (int r = 1; r <= node.bounded - 1; ++r) {
        const int valuesBelowRun = node.bounded - 1 - r;
        const RunWindow window = WindowOfRun(node.pass.limit, r, last.x, k - 1 - r >= 2);
        DenominatorRange starts =
            RunStartRange(window, r, valuesBelowRun, node.nodeValue, last.largestFree, last.largestBounded);
        if (valuesBelowRun == 0) starts = RunAloneStarts(last.sum, r, starts);
        for (auto v = static_cast<std::int64_t>(starts.first); v <= starts.last; ++v) {
            if (!RunLeavesAHolder(step, v, r) ||
                !RunNeedsFit(step, inSum, static_cast<std::int32_t>(v), r, valuesBelowRun))
                continue;
            if (!CompleteRun(step, last, static_cast<std::int32_t>(v), r)) return false;
        }
    }
    return true;
}

// The first completion with last denominator x below the first so far, kept
// for x; false where the search met a value beyond 128 bits.
bool CompleteWithLast(const StepAtNode& step, std::int32_t x)
{
    const NodeBelow& node = step.node;
    const PassSetting& pass = node.pass;
    if (UnitLeavesDenominatorAbove(node.rest.denominator, x, ProductOfLargestBoundedBelow(pass, node.depth, x)))
        return true;
    const std::optional<Ratio> sum = LessUnit(node.rest, x);
    if (!sum || sum->numerator <= 0) return true;
    const std::int32_t top = std::min(pass.Bound(pass.terms - 1), x - 1);
    // PrimePowerHasAHolder, for a prime of x that the remainder lacks.
    std::vector<std::int32_t>& primes = step.storage.lastPrimes;
    primes.assign(node.primes.begin(), node.primes.end());
    if (!AddPrimeFactorsUpTo(x, top, primes)) return true;
    // Over the whole range first: most x fail there already.
    if (!CompletionMayExist(CompletionQuery{*sum, node.bounded, node.nodeValue, top, primes}, step.groupTables))
        return true;
    const std::int64_t largestFree = node.bounded >= FewestBoundedForRuns ? LargestFreeLast(pass.limit, x) : top;
    const int tighteningsBefore = step.firsts.Bound().tightenings;
    const LastTaken last{x, *sum, top, static_cast<std::int32_t>(std::min<std::int64_t>(largestFree, top)), primes};
    EnteredPath& entered = step.storage.entered;
    const CompletionEnd free = FindFirstCompletion(
        CompletionQuery{*sum, node.bounded, node.nodeValue, last.largestFree, primes}, step.firsts.Bound(),
        CompletionHooks{[&](std::span<const std::int32_t> prefix, UnitSetOffer offer) {
                            return step.reach.MayReach(entered, prefix, x, step.firstTermCut, offer);
                        },
                        [&](std::span<const std::int32_t> set) { return step.reach.Reaches(entered, set, x); }},
        step.groupTables, step.storage.search);
    if (free == CompletionEnd::TooWide) return false;
    if (largestFree < top && !CompleteWithRuns(step, last)) return false;
    if (step.firsts.Bound().tightenings != tighteningsBefore) step.firsts.KeepFor(x);
    return true;
}

} // namespace

LastDenominatorFirst::LastDenominatorFirst(const PassSetting& pass) : pass_(&pass), reach_(pass), storage_(pass) {}

bool LastDenominatorFirst::TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                 std::int64_t children, PassProgress& progress)
{
    const int bounded = pass_->terms - 1 - n;
    if (bounded < FewestBoundedForLastFirst || bounded > MostBoundedForLastFirst) return false;
    const NodeBelow node{*pass_, n, bounded, path.At(n), path.LevelAt(n).remainder, primes};
    if (node.rest.numerator <= 0) return false;
    if (!ListLasts(node, children, LargestUsefulLast(progress.best.BestLast()), storage_)) return false;
    storage_.entered.StartBelow(path, n);
    FirstCompletions firsts(storage_.firstCompletion, storage_.changes);
    const StepAtNode step{node, reach_, progress.firstTermCut, groupTables_, runValueNeeds_, storage_, firsts};
    for (const std::int32_t x : storage_.lasts)
        if (!CompleteWithLast(step, x)) return false;
    std::array<std::int32_t, MaxPassTerms> reported{};
    for (int i = 1; i <= n; ++i) reported[static_cast<std::size_t>(i - 1)] = path.At(i);
    // Found with x growing, each below the ones before it in the literal order.
    for (auto change = storage_.changes.rbegin(); change != storage_.changes.rend(); ++change) {
        const std::int32_t x = (*change)[static_cast<std::size_t>(bounded)];
        if (!progress.best.Admit(x)) continue;
        std::copy(change->begin(), change->begin() + bounded + 1, reported.begin() + n);
        progress.report(Decomposition(reported.data(), static_cast<std::size_t>(pass_->terms)));
    }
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
