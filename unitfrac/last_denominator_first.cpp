// The last-denominator-first step: the values of x, the sets that complete
// each, what the literal tests of them, and the report in the literal order.
//
// Why it shows what the literal shows: it changes only the order in which
// the node's decompositions are found, because each found set is put
// through what decides whether the literal reports it (LiteralReach). The
// node's completions are then sorted into the literal order and replayed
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
// most this many per value of the next position, plus a few always.
// Measured: see the README's performance figures.
constexpr std::int64_t ListedLastValuesPerChild = 4;
constexpr std::int64_t ListedLastValuesAlways = 16;

} // namespace

LastDenominatorFirst::LastDenominatorFirst(const PassSetting& pass) : pass_(&pass), reach_(pass) {}

bool LastDenominatorFirst::TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                 std::int64_t children, PassProgress& progress)
{
    LastWindow window;
    const std::optional<Ratio> rest =
        RemainderIfWorthIt(path, n, primes, children, LargestUsefulLast(progress.best.BestLast()), window);
    if (!rest) return false;
    reach_.StartBelow(path, n);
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
    if (bounded < FewestBoundedForLastFirst || bounded > MostBoundedForLastFirst) return std::nullopt;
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
    if (UnitLeavesDenominatorAbove(rest.denominator, x, ProductOfLargestBoundedBelow(*pass_, n, x))) return;
    const std::optional<Ratio> bounded = LessUnit(rest, x);
    if (!bounded || bounded->numerator <= 0) return;
    const std::int32_t top = std::min(pass_->Bound(pass_->terms - 1), x - 1);
    // PrimePowerHasAHolder: a prime of x that the remainder's denominator
    // lacks stays in the denominator of what the bounded values must sum to;
    // above `top` none of them can hold it.
    lastPrimes_.assign(primes.begin(), primes.end());
    if (!AddPrimeFactorsUpTo(x, top, lastPrimes_)) return;
    const UnitSetQuery query{bounded->numerator, bounded->denominator, pass_->terms - 1 - n, reach_.Path().At(n), top,
                             lastPrimes_};
    const auto keep = [&](std::span<const std::int32_t> set) { Keep(set, x); };
    FindUnitSets(
        query,
        [&](std::span<const std::int32_t> set) {
            if (!reach_.Reaches(set, x)) return false;
            keep(set);
            return true;
        },
        [&](std::span<const std::int32_t> prefix) { return reach_.MayReach(prefix, x, firstTermCut, keep); });
}

// A completion the literal tests: positions n + 1..k - 1 and x.
void LastDenominatorFirst::Keep(std::span<const std::int32_t> set, std::int32_t x)
{
    Completion completion{};
    std::copy(set.begin(), set.end(), completion.begin());
    completion[set.size()] = x;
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

WideInt ProductOfLargestBoundedBelow(const PassSetting& pass, int n, std::int32_t x)
{
    const int k = pass.terms;
    WideInt product = 1;
    for (int j = n + 1; j <= k - 1; ++j) product = SaturatingProduct(product, std::min(pass.Bound(j), x - (k - j)));
    return product;
}

} // namespace unitfrac
