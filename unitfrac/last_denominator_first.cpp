// The last-denominator-first step: the values of x, the sets that complete
// each, what the literal tests of them, and the report in the literal order.
//
// Why it shows what the literal shows. It changes only the order in which
// the node's decompositions are found, because each found set is put
// through what decides whether the literal reports it:
//  - the cuts (LeftmostLeafRule): walking the set's positions down from the
//    node, where a cut first acts the rest must be that node's leftmost leaf;
//    where the set search grows a set from its smallest values, the same
//    walk drops every set below a cut node but the leftmost leaf, which is
//    kept here where it completes with x;
//  - FirstTermCut, at the root: a set that starts after the first
//    denominator where it acts cannot sum to the fraction
//    (StartsAfterTheFirstTermCut); where it acts at the set's own first
//    denominator, ShortfallCut at depth 1 acts too and leaves the leftmost
//    leaf;
//  - the literal's 64-bit arithmetic: the prefix is entered as the literal
//    computes it, and the last denominator it finds must be x.
// The node's completions are then sorted into the literal order and replayed
// through BestChangeFilter. Of the sets with one x only the first in the
// literal order can change the best, so the set search may stop looking once
// it has one.
#include "unitfrac/last_denominator_first.h"

#include <algorithm>
#include <cstddef>

#include "unitfrac/number_theory/modular.h"
#include "unitfrac/number_theory/prime_factors.h"

namespace unitfrac {
namespace {

// The step is taken where the values of x it lists, over all classes, are at
// most this many per value of the next position, plus a few always: each x
// costs a set search, each child a walk below it. Measured as told at
// MostBoundedForLastFirst: 2, 4, 8 per child: 19.4, 20.0, 22.6 s; 4, 16, 64
// always: 22.4, 20.0, 22.1 s.
constexpr std::int64_t ListedLastValuesPerChild = 4;
constexpr std::int64_t ListedLastValuesAlways = 16;

// The largest value of a bounded position is below 2^15: a product of the
// bounded positions' largest values stays exact.
static_assert(MostBoundedForLastFirst * 15 < 127, "ProductOfLargestBoundedBelow does not saturate");

} // namespace

bool FirstTermCutScan::EndsBefore(const PassSetting& pass, std::int32_t first)
{
    for (; !cutAt_ && scanned_ < first; ++scanned_)
        if (FirstTermCutActs(pass.solved, pass.target, scanned_, pass.terms, *pass.unit)) cutAt_ = scanned_;
    return StartsAfterTheFirstTermCut(cutAt_, first);
}

void LastDenominatorFirst::ReplayPath::StartBelow(const LiteralPath& from, int n)
{
    path_.CopyNode(from, n);
    node_ = n;
    entered_ = n;
}

std::size_t LastDenominatorFirst::ReplayPath::KeepCommonStart(std::span<const std::int32_t> values)
{
    std::size_t same = 0;
    while (same < values.size() && node_ + 1 + static_cast<int>(same) <= entered_ &&
           path_.At(node_ + 1 + static_cast<int>(same)) == values[same])
        ++same;
    entered_ = node_ + static_cast<int>(same);
    return same;
}

bool LastDenominatorFirst::ReplayPath::Enter(int j, std::int32_t value)
{
    entered_ = j - 1;
    if (!path_.Enter(j, value)) return false;
    entered_ = j;
    return true;
}

LastDenominatorFirst::LastDenominatorFirst(const PassSetting& pass) : pass_(&pass), replay_(pass) {}

bool LastDenominatorFirst::TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                 std::int64_t children, PassProgress& progress)
{
    LastWindow window;
    const std::optional<Ratio> rest =
        RemainderIfWorthIt(path, n, primes, children, LargestUsefulLast(progress.best.BestLast()), window);
    if (!rest) return false;
    replay_.StartBelow(path, n);
    completions_.clear();
    for (const ResidueClass& c : classes_) {
        std::int64_t x = window.low + 1 + Mod(WideInt{c.residue} - (window.low + 1), c.modulus);
        for (; x <= window.high; x += c.modulus)
            CompleteWithLast(n, *rest, primes, static_cast<std::int32_t>(x), progress.firstTermCut);
    }
    ReportInLiteralOrder(path, n, progress);
    return true;
}

// The node's remainder, where its primes leave x few enough values; the
// classes and the window of x are then set.
std::optional<Ratio> LastDenominatorFirst::RemainderIfWorthIt(const LiteralPath& path, int n,
                                                              std::span<const std::int32_t> primes,
                                                              std::int64_t children, std::int64_t largestLast,
                                                              LastWindow& window)
{
    const int bounded = pass_->terms - 1 - n;
    if (bounded > MostBoundedForLastFirst) return std::nullopt;
    const Ratio& rest = path.LevelAt(n).remainder; // in lowest terms
    if (rest.numerator <= 0) return std::nullopt;
    const std::int32_t current = path.At(n);
    const std::int32_t high = pass_->Bound(pass_->terms - 1);
    if (!FindLastDenominatorClasses(rest, primes, bounded, current, high, classes_)) return std::nullopt;
    window = LastDenominatorWindow(rest, bounded, current, high, largestLast);
    double listed = 0;
    for (const ResidueClass& c : classes_)
        listed += static_cast<double>(window.high - window.low) / static_cast<double>(c.modulus) + 1;
    if (listed > static_cast<double>(ListedLastValuesPerChild * children + ListedLastValuesAlways)) return std::nullopt;
    return rest;
}

// The bounded positions n + 1..k - 1 with the last denominator x.
void LastDenominatorFirst::CompleteWithLast(int n, const Ratio& rest, std::span<const std::int32_t> primes,
                                            std::int32_t x, FirstTermCutScan& firstTermCut)
{
    replay_.Forget();
    if (UnitLeavesDenominatorAbove(rest.denominator, x, ProductOfLargestBoundedBelow(n, x))) return;
    const std::optional<Ratio> bounded = LessUnit(rest, x);
    if (!bounded || bounded->numerator <= 0) return;
    const std::int32_t top = std::min(pass_->Bound(pass_->terms - 1), x - 1);
    // PrimePowerHasAHolder: a prime of x that the remainder's denominator
    // lacks stays in the denominator of what the bounded values must sum to;
    // above `top` none of them can hold it.
    lastPrimes_.assign(primes.begin(), primes.end());
    if (!AddPrimeFactorsUpTo(x, top, lastPrimes_)) return;
    const UnitSetQuery query{bounded->numerator, bounded->denominator, pass_->terms - 1 - n, replay_.Path().At(n), top,
                             lastPrimes_};
    FindUnitSets(
        query, [&](std::span<const std::int32_t> set) { return KeepIfLiteralReaches(n, set, x); },
        [&](std::span<const std::int32_t> prefix) { return LiteralMayReach(n, prefix, x, firstTermCut); });
}

// Keeps the completion where the literal odometer tests its leaf
// (LeftmostLeafRule) and its 64-bit arithmetic holds there.
bool LastDenominatorFirst::KeepIfLiteralReaches(int n, std::span<const std::int32_t> set, std::int32_t x)
{
    const int k = pass_->terms;
    const LiteralPath& path = replay_.Path();
    replay_.Forget();
    LeftmostLeafRule leaf;
    for (int j = n + 1; j <= k - 2; ++j) {
        const std::int32_t value = set[static_cast<std::size_t>(j - n - 1)];
        if (!leaf.Admits(value, path.At(j - 1)) || !replay_.Enter(j, value)) return false;
        leaf.Entered([&] { return path.CutActsAt(j); });
    }
    const std::int32_t v = set.back();
    if (!leaf.Admits(v, path.At(k - 2))) return false;
    // The set and x sum to the node's remainder exactly, so where the
    // literal's 64-bit arithmetic holds, the last denominator it finds is x.
    if (!path.LiteralLast(v)) return false;
    Completion completion{};
    std::copy(set.begin(), set.end(), completion.begin());
    completion[set.size()] = x;
    completions_.push_back(completion);
    return true;
}

// The smallest bounded values of a completion, as the set search grows
// them: false where the literal tests no leaf that begins so but, where a cut
// acts, the leftmost one, which is kept here if it completes with x.
bool LastDenominatorFirst::LiteralMayReach(int n, std::span<const std::int32_t> prefix, std::int32_t x,
                                           FirstTermCutScan& firstTermCut)
{
    if (n == 0 && firstTermCut.EndsBefore(*pass_, prefix.front())) return false;
    for (std::size_t i = replay_.KeepCommonStart(prefix); i < prefix.size(); ++i) {
        const int j = n + 1 + static_cast<int>(i);
        if (j > pass_->terms - 2) return true; // the whole prefix: checked where it is reported
        if (!replay_.Enter(j, prefix[i])) return false;
        if (replay_.Path().CutActsAt(j)) {
            KeepLeftmostLeaf(n, j, x);
            return false;
        }
    }
    return true;
}

// The leaf consecutive after position j, where it completes with x.
void LastDenominatorFirst::KeepLeftmostLeaf(int n, int j, std::int32_t x)
{
    const int k = pass_->terms;
    const LiteralPath& path = replay_.Path();
    for (int i = j + 1; i <= k - 2; ++i)
        if (!replay_.Enter(i, path.At(i - 1) + 1)) return;
    const std::int32_t v = path.At(k - 2) + 1;
    const std::optional<std::int32_t> last = path.LiteralLast(v);
    if (!last || *last != x) return;
    Completion completion{};
    for (int i = n + 1; i <= k - 2; ++i) completion[static_cast<std::size_t>(i - n - 1)] = path.At(i);
    completion[static_cast<std::size_t>(k - 2 - n)] = v;
    completion[static_cast<std::size_t>(k - 1 - n)] = x;
    completions_.push_back(completion);
}

void LastDenominatorFirst::ReportInLiteralOrder(const LiteralPath& path, int n, PassProgress& progress)
{
    std::sort(completions_.begin(), completions_.end());
    completions_.erase(std::unique(completions_.begin(), completions_.end()), completions_.end());
    const int k = pass_->terms;
    const auto bounded = static_cast<std::size_t>(k - 1 - n);
    for (int i = 1; i <= n; ++i) reported_[static_cast<std::size_t>(i - 1)] = path.At(i);
    for (const Completion& completion : completions_) {
        if (!progress.best.Admit(completion[bounded])) continue;
        std::copy_n(completion.begin(), bounded + 1, reported_.begin() + n);
        progress.report(Decomposition(reported_.data(), static_cast<std::size_t>(k)));
    }
}

// The product of the largest values that positions n + 1..k - 1 can take
// below x: what the bounded part of the remainder's denominator can be
// (RemainderFitsLargestValues).
WideInt LastDenominatorFirst::ProductOfLargestBoundedBelow(int n, std::int32_t x) const
{
    const int k = pass_->terms;
    WideInt product = 1;
    for (int j = n + 1; j <= k - 1; ++j) {
        const std::int32_t largest = std::min(pass_->Bound(j), x - (k - j));
        if (largest <= 0) return 0;
        product *= largest;
    }
    return product;
}

} // namespace unitfrac
