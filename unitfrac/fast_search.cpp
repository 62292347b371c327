// SPDX-License-Identifier: MIT
// The fast pass: the literal odometer walked as a tree of prefixes.
//
// Why it shows what the literal shows, in outline; each step names the rule
// of pruning_rules.h that proves it.
//  1. Tree. The literal visits the prefixes Candidate[1..k-1] in
//     lexicographic order; a node of depth n is a prefix Candidate[1..n],
//     entered in the cycle of its leftmost leaf (n + 1, n + 2, ...
//     consecutive), which is tested before the cuts run. Each node keeps its
//     slack, its 64-bit prefix sum and its exact remainder (LiteralPath).
//  2. Cuts. Each six-byte cut is taken once per node from the node's slack,
//     bit for bit the literal's (OvershootCutActs, ShortfallCutActs); where
//     one acts, the literal tests only the node's leftmost leaf
//     (LeftmostLeafRule). FirstTermCut is ShortfallCut at depth 1 and ends
//     the pass after its first denominator's leftmost leaf; no first
//     denominator after it holds anything (StartsAfterTheFirstTermCut).
//  3. Skipping. What the literal does inside a node changes nothing outside
//     it, so a node, a child or a leaf is passed over where nothing in it can
//     change the best (BestChangeFilter): the literal's prefix sum leaves 64
//     bits there (it reports nothing below), or a rule excludes it:
//     NextDenominatorRange, RemainderFitsLargestValues,
//     UnitLeavesDenominatorAbove, RemainderReachesBelow,
//     LargestNextBelowBest, SmallestPairValue, PairMayFitBelow,
//     NothingStartsAt; the last pair's values come from the divisors of b^2
//     or pass PairLastMayBeWhole (unit_pair_search.h).
//  4. Last denominator first. Where the primes of a node's remainder confine
//     the last denominator to a few values, the node takes each, in
//     increasing order, and finds the first bounded positions in the literal
//     order that complete it below what the smaller ones found, keeping what
//     the literal tests (last_denominator_first.h, LiteralReach).
// Within a node the leaves come in the literal order, and only the changes of
// the best are reported: a later decomposition that does not beat the best
// would only show the same text again.
#include "unitfrac/internal/fast_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <span>

#include "unitfrac/internal/last_denominator_first.h"
#include "unitfrac/internal/literal_path.h"
#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/internal/unit_fraction_table.h"
#include "unitfrac/internal/unit_pair_search.h"
#include "unitfrac/number_theory/internal/common_factor_walk.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {
namespace {

// The distinct primes of the fraction's denominator and of positions 1..n,
// for each depth n of the walk's path: every prime of the node's remainder.
class PrimesOfPath {
public:
    explicit PrimesOfPath(std::int32_t denominator) { lengthAt_[0] = Add(0, denominator); }
    void Enter(int n, std::int32_t value)
    {
        lengthAt_[static_cast<std::size_t>(n)] = Add(lengthAt_[static_cast<std::size_t>(n - 1)], value);
    }
    std::span<const std::int32_t> AtDepth(int n) const
    {
        return {primes_.data(), lengthAt_[static_cast<std::size_t>(n)]};
    }

private:
    // The primes of `value` added to the first `count`, as a new length.
    std::size_t Add(std::size_t count, std::int32_t value) { return AddNewPrimeFactors(value, primes_, count); }

    // The denominator and every position: MaxPassTerms + 1 values, each with
    // at most MostDistinctPrimes.
    std::array<std::int32_t, MostDistinctPrimes*(MaxPassTerms + 1)> primes_{};
    std::array<std::size_t, MaxPassTerms + 1> lengthAt_{};
};

// The walk: the path of the node in hand, what the pass shares, and the
// scratch space of its two steps.
struct Walk {
    Walk(const PassSetting& setting, DecompositionReport report)
        : pass(setting), progress{report, {}, {}}, path(setting),
          primes(static_cast<std::int32_t>(setting.solved.denominator)), lastFirst(setting)
    {
    }

    const PassSetting& pass;
    PassProgress progress;
    LiteralPath path;
    PrimesOfPath primes;
    LastDenominatorFirst lastFirst; // with its own scratch
    UnitPairScratch pairs; // the last pair's values at a leaf node
    // Per depth: the remainder's denominator factored, and the children that
    // stay within the denominator (ChildrenWithinDenominator).
    std::array<FactoredNumber, MaxPassTerms + 1> factored{};
    std::array<std::vector<std::int32_t>, MaxPassTerms + 1> children{};

    bool TryLastFirst(int n, std::int64_t childCount)
    {
        return lastFirst.TryAt(path, n, primes.AtDepth(n), childCount, progress);
    }
};

// The values a node's next position can take where a decomposition below it
// could change the best, and the product that the positions after it can
// hold.
struct ChildRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    WideInt laterPositionsHold = 0; // RemainderFitsLargestValues for positions n + 2..k
};

bool EnterChild(Walk& walk, int n, std::int32_t value)
{
    if (!walk.path.Enter(n, value)) return false;
    walk.primes.Enter(n, value);
    return true;
}

// The largest value position j can take where the decomposition can still
// change the best.
std::int64_t LargestUsefulValue(const Walk& walk, int j)
{
    return LargestUsefulValueAt(j, walk.pass.terms, walk.pass.limit, LargestUsefulLast(walk.progress.best.BestLast()));
}

WideInt ProductOfLargestUsefulFrom(const Walk& walk, int from)
{
    WideInt product = 1;
    for (int j = from; j <= walk.pass.terms; ++j) product = SaturatingProduct(product, LargestUsefulValue(walk, j));
    return product;
}

// Node n's children by the rules, or nothing where none can change the best.
std::optional<ChildRange> ChildrenWorthVisiting(const Walk& walk, int n, const Ratio& rest)
{
    const int remaining = walk.pass.terms - n;
    const std::optional<std::int32_t> bestLast = walk.progress.best.BestLast();
    const std::int64_t largestLast = LargestUsefulLast(bestLast);
    const WideInt laterPositionsHold = ProductOfLargestUsefulFrom(walk, n + 2);
    if (!RemainderFitsLargestValues(rest.denominator,
                                    SaturatingProduct(laterPositionsHold, LargestUsefulValue(walk, n + 1))))
        return std::nullopt;
    if (bestLast && !RemainderReachesBelow(rest, remaining, largestLast)) return std::nullopt;
    DenominatorRange range = NextDenominatorWithin(rest, remaining, walk.path.At(n), walk.pass.Bound(n + 1));
    if (remaining == 2) {
        const std::optional<WideInt> smallest = SmallestPairValue(rest, largestLast);
        if (!smallest) return std::nullopt;
        range.first = std::max(range.first, *smallest);
    } else if (bestLast) {
        range.last = std::min<WideInt>(range.last, LargestNextBelowBest(*bestLast, remaining));
    }
    if (range.first > range.last) return std::nullopt;
    return ChildRange{static_cast<std::int32_t>(range.first), static_cast<std::int32_t>(range.last),
                      laterPositionsHold};
}

// Position k - 1 takes v below the node of depth k - 2 on the path.
void TestLeaf(Walk& walk, std::int32_t v)
{
    const int k = walk.pass.terms;
    if (!PairPartner(walk.path.LevelAt(k - 2).remainder, v)) return;
    const std::optional<std::int32_t> last = walk.path.LiteralLast(v);
    if (!last || !walk.progress.best.Admit(*last)) return;
    walk.progress.report(walk.path.WithLeaf(v, *last));
}

// The leaf Candidate[n + 1..k - 1] consecutive after position n.
void TestLeftmostLeaf(Walk& walk, int n)
{
    const int k = walk.pass.terms;
    for (int j = n + 1; j <= k - 2; ++j)
        if (!walk.path.Enter(j, walk.path.At(j - 1) + 1)) return;
    TestLeaf(walk, walk.path.At(k - 2) + 1);
}

// Position k - 1 from first to last below the node of depth k - 2.
void TestLeaves(Walk& walk, std::int32_t first, std::int32_t last)
{
    const int k = walk.pass.terms;
    const Ratio& rest = walk.path.LevelAt(k - 2).remainder;
    FindPairCandidates(rest, walk.primes.AtDepth(k - 2), first, last, LargestUsefulLast(walk.progress.best.BestLast()),
                       walk.pairs);
    // TestLeaf reports, and changes nothing in the pair scratch.
    for (const std::int32_t v : walk.pairs.choices) TestLeaf(walk, v);
}

void VisitNode(Walk& walk, int n);

// The children that UnitLeavesDenominatorAbove lets through, where it needs
// a large common factor with b: from b's divisors where they are few, else
// each child with its common factor from the factors.
void VisitChildrenSharingFactors(Walk& walk, int n, const Ratio& rest, const ChildRange& range,
                                 const FactoredNumber& factored)
{
    const int remaining = walk.pass.terms - n;
    const auto visit = [&](std::int32_t c) {
        // A child may change the best, and so this ceiling.
        const std::optional<std::int32_t> bestLast = walk.progress.best.BestLast();
        if (bestLast && c > LargestNextBelowBest(*bestLast, remaining)) return false;
        if (EnterChild(walk, n + 1, c)) VisitNode(walk, n + 1);
        return true;
    };
    std::vector<std::int32_t>& children = walk.children[static_cast<std::size_t>(n)];
    if (FindChildrenWithinDenominator(rest.denominator, factored, range.first, range.last, range.laterPositionsHold,
                                      children)) {
        for (const std::int32_t c : children)
            if (!visit(c)) return;
        return;
    }
    CommonFactorWalk common(factored, range.first, range.last);
    for (std::int32_t c = range.first; c <= range.last; ++c)
        if (!UnitSharingLeavesDenominatorAbove(rest.denominator, c, common.At(c), range.laterPositionsHold) &&
            !visit(c))
            return;
}

void VisitChildren(Walk& walk, int n, const Ratio& rest, const ChildRange& children)
{
    const int remaining = walk.pass.terms - n;
    const bool skipMayAct = CommonFactorSkipMayAct(rest.denominator, children.last, children.laterPositionsHold);
    // Below 2^111 the common factors come from the factors (no 128-bit division).
    if (skipMayAct && rest.denominator < WideInt{1} << 111) {
        FactoredNumber& factored = walk.factored[static_cast<std::size_t>(n)];
        if (FactorOverPrimes(rest.denominator, walk.primes.AtDepth(n), factored)) {
            VisitChildrenSharingFactors(walk, n, rest, children, factored);
            return;
        }
    }
    for (std::int32_t c = children.first; c <= children.last; ++c) {
        // A child may change the best, and so this ceiling.
        const std::optional<std::int32_t> bestLast = walk.progress.best.BestLast();
        if (bestLast && c > LargestNextBelowBest(*bestLast, remaining)) return;
        if (skipMayAct && UnitLeavesDenominatorAbove(rest.denominator, c, children.laterPositionsHold)) continue;
        if (EnterChild(walk, n + 1, c)) VisitNode(walk, n + 1);
    }
}

// A node of depth 1 <= n <= k - 2 on the path.
void VisitNode(Walk& walk, int n)
{
    const Ratio rest = walk.path.LevelAt(n).remainder;
    if (rest.numerator <= 0) return; // no unit fraction is left to sum to
    const std::optional<ChildRange> children = ChildrenWorthVisiting(walk, n, rest);
    if (!children) return;
    if (walk.path.CutActsAt(n)) {
        TestLeftmostLeaf(walk, n);
        return;
    }
    const std::int64_t childCount = std::int64_t{children->last} - children->first + 1;
    if (walk.TryLastFirst(n, childCount)) return;
    if (n + 1 == walk.pass.terms - 1) {
        TestLeaves(walk, children->first, children->last);
        return;
    }
    VisitChildren(walk, n, rest, *children);
}

// One first denominator; false where the pass ends or nothing later can
// change the best.
bool VisitFirst(Walk& walk, std::int32_t first)
{
    EnterChild(walk, 1, first); // a single term never overflows the prefix sum
    const int k = walk.pass.terms;
    // FirstTermCut's slack is ShortfallCut's at depth 1.
    const bool firstTermCut = ShortfallCutActs(walk.path.LevelAt(1).slack, 1, first, k, *walk.pass.unit);
    if (k == 2)
        TestLeaf(walk, first);
    else if (firstTermCut)
        TestLeftmostLeaf(walk, 1);
    else
        VisitNode(walk, 1);
    return !firstTermCut &&
           !NothingStartsAt(first + 1, walk.path.LevelAt(0).remainder, k, walk.progress.best.BestLast());
}

void RunWalk(const PassSetting& pass, DecompositionReport report)
{
    Walk walk(pass, report);
    const std::int32_t firstBound = pass.Bound(1);
    if (pass.terms > 2 && walk.TryLastFirst(0, firstBound - 1)) return;
    for (std::int32_t first = 2; first <= firstBound; ++first)
        if (!VisitFirst(walk, first)) return;
}

} // namespace

void RunPassFast(const Fraction& fraction, real6::Real6 target, std::int16_t termCount, std::int16_t termLimit,
                 DecompositionReport report)
{
    // One term is a single cycle: the literal pass is as fast.
    if (termCount <= 1) {
        RunPassLiteral(fraction, target, termCount, termLimit, report);
        return;
    }
    if (termCount > MaxPassTerms || termLimit <= termCount) return;
    const LiteralFraction solved = FractionToSolve(fraction);
    // A zero, negative or undefined fraction has no decomposition.
    if (solved.numerator <= 0 || solved.denominator <= 0) return;
    const std::int64_t common = std::gcd(solved.numerator, solved.denominator);
    const PassSetting pass{solved,    {solved.numerator / common, solved.denominator / common},
                           target,    termCount,
                           termLimit, UnitFractions()};
    RunWalk(pass, report);
}

} // namespace unitfrac
