// SPDX-License-Identifier: MIT
// The completion search: top groups placed at once, the smallest term
// stepped otherwise, both cut by the bound on the order.
#include "unitfrac/internal/completion_search.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <optional>

#include "unitfrac/internal/top_group_placement.h"
#include "unitfrac/internal/unit_pair_search.h"
#include "unitfrac/number_theory/internal/common_factor_walk.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {
namespace {

// What one value of the smallest term costs against one residue step of a
// placement, for two terms, and how much more for each further term: the
// larger, the more often a top group is placed rather than the smallest term
// stepped. Instructions (callgrind of unitfrac_series_timer on
// slow_sample.txt, docs/performance.md) for StepsPerBranch 4, 8, 16: 18.90,
// 18.86, 19.15 G; for BranchGrowthPerTerm 4, 8, 16: 19.24, 18.86, 20.11 G.
constexpr double StepsPerBranch = 8;
constexpr double BranchGrowthPerTerm = 8;

// The largest power of s up to high, and its exponent.
struct TopPower {
    std::int64_t power;
    int exponent;
};

TopPower TopPowerUpTo(std::int64_t s, std::int64_t high)
{
    TopPower top{s, 1};
    while (top.power <= high / s) {
        top.power *= s;
        ++top.exponent;
    }
    return top;
}

// What the rules say of a sum of `count` terms in (low, high].
struct SumVerdict {
    enum class Kind { RuledOut, Possible, Unfactored } kind = Kind::RuledOut;
    FactoredNumber factored;   // the sum's denominator
    TopGroupChoice cheapest;   // the top group cheapest to place, if any
    int fewestInTopGroups = 0; // what the top groups need together
};

// SumFitsTheRange, RemainderFitsLargestValues, PrimePowerHasAHolder and
// TopGroupsFitTheCount, in that order.
SumVerdict JudgeTheSum(const Ratio& rest, int count, std::int32_t low, std::int32_t high,
                       std::span<const std::int32_t> primes, TopGroupMemo& tables)
{
    SumVerdict verdict;
    if (!SumFitsTheRange(rest, count, low, high)) return verdict;
    if (!RemainderFitsLargestValues(rest.denominator, ProductOfLargestDistinct(high, count))) return verdict;
    if (!FactorOverPrimes(rest.denominator, primes, verdict.factored)) {
        verdict.kind = SumVerdict::Kind::Unfactored; // the primes of every value taken are listed
        return verdict;
    }
    for (const PrimeFactor& factor : verdict.factored.Factors()) {
        const TopPower top = TopPowerUpTo(factor.prime, high);
        if (factor.exponent > top.exponent || !PrimePowerHasAHolder(factor.prime, factor.exponent, low, high))
            return verdict;
        if (factor.exponent < top.exponent) continue;
        const TopGroupChoice group = TopGroupOf(rest, factor.prime, top.power, low, high, count, tables);
        if (group.fewestMembers == TopGroupMemo::Unreachable) return verdict;
        verdict.fewestInTopGroups += group.fewestMembers;
        if (group.cost < verdict.cheapest.cost) verdict.cheapest = group;
    }
    if (TopGroupsFitTheCount(verdict.fewestInTopGroups, count)) verdict.kind = SumVerdict::Kind::Possible;
    return verdict;
}

// The values chosen so far and what they exclude, with the primes of the
// sum's denominator that grow with them.
class ChosenValues {
public:
    ChosenValues(std::span<const std::int32_t> primes, CompletionStorage& storage)
        : primes_(storage.primes), primesKnown_(storage.primesKnown), values_(storage.values),
          closedPowers_(storage.closedPowers), sorted_(storage.sorted)
    {
        primes_.assign(primes.begin(), primes.end());
        primesKnown_.clear();
        values_.clear();
        closedPowers_.clear();
    }

    std::span<const std::int32_t> Primes() const { return primes_; }

    // Whether d may still be a term: no member yet, and no multiple of a
    // placed top power.
    bool IsFree(std::int32_t d) const
    {
        return std::none_of(closedPowers_.begin(), closedPowers_.end(),
                            [d](std::int64_t power) { return d % power == 0; }) &&
               std::find(values_.begin(), values_.end(), d) == values_.end();
    }

    // Takes d with its primes; Drop undoes the latest Take.
    void Take(std::int32_t d)
    {
        values_.push_back(d);
        primesKnown_.push_back(primes_.size());
        AddNewPrimeFactors(d, primes_);
    }
    void Drop()
    {
        values_.pop_back();
        primes_.resize(primesKnown_.back());
        primesKnown_.pop_back();
    }

    void Close(std::int64_t topPower) { closedPowers_.push_back(topPower); }
    void Reopen() { closedPowers_.pop_back(); }

    // The chosen values up to `limit`, in increasing order: where limit is
    // the smallest term so far, the first values of every set below.
    std::span<const std::int32_t> SortedUpTo(std::int32_t limit)
    {
        sorted_.clear();
        for (const std::int32_t m : values_)
            if (m <= limit) sorted_.push_back(m);
        std::sort(sorted_.begin(), sorted_.end());
        return sorted_;
    }

private:
    std::vector<std::int32_t>& primes_;
    std::vector<std::size_t>& primesKnown_; // the length of primes_ before each value
    std::vector<std::int32_t>& values_;     // in the order chosen
    std::vector<std::int64_t>& closedPowers_;
    std::vector<std::int32_t>& sorted_;
};

// The bound on the order and the caller's take: a set offered is weighed
// against the bound, and becomes the bound where the caller takes it.
class TakingBelowTheBound {
public:
    TakingBelowTheBound(CompletionBound& bound, UnitSetReport take) : bound_(bound), take_(take) {}

    void Offer(std::span<const std::int32_t> set)
    {
        if (!bound_.Admits(set) || !take_(set)) return;
        bound_.TightenTo(set);
        took_ = true;
    }

    // Whether sets beginning with `known` can still sort below the bound.
    bool PrefixBelowBound(std::span<const std::int32_t> known) const
    {
        if (!bound_.active) return true;
        const auto length = static_cast<std::ptrdiff_t>(std::min(known.size(), bound_.values.size()));
        return std::is_lteq(std::lexicographical_compare_three_way(
            known.begin(), known.begin() + length, bound_.values.begin(), bound_.values.begin() + length));
    }

    bool Took() const { return took_; }

private:
    CompletionBound& bound_;
    UnitSetReport take_;
    bool took_ = false;
};

// The values of the top group that are still free, each with 1/j modulo the
// prime, and what a placement of them must meet.
void ListTopGroupValues(const Ratio& rest, int count, std::int32_t low, std::int32_t high, const TopGroupChoice& group,
                        int mostMembers, const ChosenValues& chosen, std::vector<std::int64_t>& inverses,
                        TopGroupValues& out)
{
    out.prime = group.prime;
    out.wanted = group.residue;
    out.values.clear();
    out.residues.clear();
    const std::int64_t largestMultiplier = high / group.topPower;
    InversesUpTo(group.prime, largestMultiplier, inverses);
    for (std::int64_t j = low / group.topPower + 1; j <= largestMultiplier; ++j) {
        const auto value = static_cast<std::int32_t>(group.topPower * j);
        if (!chosen.IsFree(value)) continue;
        out.values.push_back(value);
        out.residues.push_back(inverses[static_cast<std::size_t>(j)]);
    }
    out.mostMembers = mostMembers;
    out.room = GroupRoom(rest);
    out.terms = {static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator), count, low, high};
}

// The last term 1/d = a/b with low < d <= high, offered with the values chosen.
void OfferLastTerm(const Ratio& rest, std::int32_t low, std::int32_t high, ChosenValues& chosen,
                   TakingBelowTheBound& taking)
{
    if (rest.denominator % rest.numerator != 0) return;
    const WideInt d = rest.denominator / rest.numerator;
    if (d <= low || d > high || !chosen.IsFree(static_cast<std::int32_t>(d))) return;
    chosen.Take(static_cast<std::int32_t>(d));
    taking.Offer(chosen.SortedUpTo(high));
    chosen.Drop();
}

// The last pair 1/u + 1/v = a/b with low < u < v <= high, each offered with
// the values chosen.
void OfferLastPairs(const Ratio& rest, std::int32_t low, std::int32_t high, ChosenValues& chosen,
                    UnitPairScratch& pairs, TakingBelowTheBound& taking)
{
    const std::optional<WideInt> smallest = SmallestPairValue(rest, high);
    if (!smallest) return;
    DenominatorRange range = NextDenominatorWithin(rest, 2, low, high - 1);
    range.first = std::max(range.first, *smallest);
    if (range.first > range.last) return;
    FindPairCandidates(rest, chosen.Primes(), static_cast<std::int32_t>(range.first),
                       static_cast<std::int32_t>(range.last), high, pairs);
    for (const std::int32_t u : pairs.choices) {
        const std::optional<WideInt> v = PairPartner(rest, u);
        if (!v || *v > high || !chosen.IsFree(u) || !chosen.IsFree(static_cast<std::int32_t>(*v))) continue;
        chosen.Take(u);
        chosen.Take(static_cast<std::int32_t>(*v));
        taking.Offer(chosen.SortedUpTo(high));
        chosen.Drop();
        chosen.Drop();
    }
}

class CompletionSearch {
public:
    CompletionSearch(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks, TopGroupMemo& tables,
                     CompletionStorage& storage)
        : high_(query.high), taking_(bound, hooks.take), prefixFilter_(hooks.prefix), tables_(tables),
          chosen_(query.primes, storage), pairs_(storage.pairs), placements_(storage.placements),
          inverses_(storage.inverses), smallestTerms_(storage.smallestTerms)
    {
    }

    CompletionEnd Run(const CompletionQuery& query)
    {
        Search(query.sum, query.count, query.low);
        if (tooWide_) return CompletionEnd::TooWide;
        return taking_.Took() ? CompletionEnd::Taken : CompletionEnd::NoneTaken;
    }

private:
    void Search(const Ratio& rest, int left, std::int32_t low)
    {
        if (tooWide_) return;
        if (rest.numerator == 0) {
            if (left == 0) OfferChosen();
            return;
        }
        if (rest.numerator < 0 || left == 0 || !taking_.PrefixBelowBound(chosen_.SortedUpTo(low))) return;
        const SumVerdict verdict = JudgeTheSum(rest, left, low, high_, chosen_.Primes(), tables_);
        if (verdict.kind == SumVerdict::Kind::Unfactored) tooWide_ = true;
        if (verdict.kind != SumVerdict::Kind::Possible) return;
        if (left == 1) {
            OfferLastTerm(rest, low, high_, chosen_, taking_);
            return;
        }
        const DenominatorRange range = NextDenominatorWithin(rest, left, low, high_ - left + 1);
        const double branchCost = static_cast<double>(std::max<WideInt>(range.last - range.first + 1, 1)) *
                                  StepsPerBranch * std::pow(BranchGrowthPerTerm, left - 2);
        const TopGroupChoice& cheapest = verdict.cheapest;
        if (cheapest.prime != 0 && cheapest.cost < branchCost) {
            Place(rest, left, low, cheapest, verdict.fewestInTopGroups - cheapest.fewestMembers);
            return;
        }
        if (left == 2)
            OfferLastPairs(rest, low, high_, chosen_, pairs_, taking_);
        else
            BranchOnSmallest(rest, left, range, verdict.factored);
    }

    // The top group placed: its subsets, each searched on as it is found.
    void Place(const Ratio& rest, int left, std::int32_t low, const TopGroupChoice& group, int othersFewest)
    {
        // Each depth of placing has storage of its own; a deque keeps each in
        // place as it grows.
        if (placingDepth_ == placements_.size()) placements_.emplace_back();
        TopGroupPlacement& placement = placements_[placingDepth_++];
        ListTopGroupValues(rest, left, low, high_, group, left - othersFewest, chosen_, inverses_, placement.Values());
        chosen_.Close(group.topPower);
        placement.Place(
            [&](std::span<const std::int32_t> members) { return SearchAfterGroup(rest, left, low, members); });
        chosen_.Reopen();
        --placingDepth_;
    }

    // The search on after the group's members, subtracted; false once a value
    // would leave 128 bits.
    bool SearchAfterGroup(const Ratio& before, int left, std::int32_t low, std::span<const std::int32_t> members)
    {
        Ratio rest = before;
        bool fits = true;
        std::size_t taken = 0;
        for (; taken < members.size() && fits; ++taken) {
            const std::optional<Ratio> next = LessUnit(rest, members[taken]);
            if (!next) tooWide_ = true;
            fits = next && next->numerator >= 0;
            if (fits) rest = *next;
            chosen_.Take(members[taken]);
        }
        const int after = left - static_cast<int>(members.size());
        if (fits && (after > 0 || rest.numerator == 0)) Search(rest, after, low);
        for (; taken > 0; --taken) chosen_.Drop();
        return !tooWide_;
    }

    // The smallest term still to come, in the range NextDenominatorWithin gives.
    void BranchOnSmallest(const Ratio& rest, int left, DenominatorRange range, const FactoredNumber& factored)
    {
        const std::optional<WideInt> smallest = SmallestTermValue(rest, left, high_);
        if (!smallest) return;
        range.first = std::max(range.first, *smallest);
        // What the terms above d can hold (UnitLeavesDenominatorAbove).
        const WideInt largerTermsHold = ProductOfLargestDistinct(high_, left - 1);
        const bool skipMayAct =
            range.last > 0 &&
            CommonFactorSkipMayAct(rest.denominator, static_cast<std::int64_t>(range.last), largerTermsHold);
        if (range.first > range.last) return;
        const auto first = static_cast<std::int32_t>(range.first);
        const auto last = static_cast<std::int32_t>(range.last);
        if (skipMayAct) {
            // Where b is large, the few values that stay within it come from
            // its divisors, in increasing order.
            std::vector<std::int32_t>& within = smallestTerms_[static_cast<std::size_t>(left)];
            if (FindChildrenWithinDenominator(rest.denominator, factored, first, last, largerTermsHold, within)) {
                for (const std::int32_t d : within)
                    if (!TrySmallest(rest, left, d, largerTermsHold)) return;
                return;
            }
        }
        CommonFactorWalk common(factored, first, last);
        for (std::int32_t d = first; d <= last; ++d) {
            if (skipMayAct && UnitSharingLeavesDenominatorAbove(rest.denominator, d, common.At(d), largerTermsHold))
                continue;
            if (!TrySmallest(rest, left, d, largerTermsHold)) return;
        }
    }

    // d as the smallest term still to come, the terms above it holding at
    // most largerTermsHold of the denominator (RemainderFitsLargestValues);
    // false where no later d can give a set below the bound, or a value would
    // leave 128 bits.
    bool TrySmallest(const Ratio& rest, int left, std::int32_t d, WideInt largerTermsHold)
    {
        if (tooWide_) return false;
        if (!chosen_.IsFree(d)) return true;
        chosen_.Take(d);
        // Every later d sorts after this one.
        const std::span<const std::int32_t> prefix = chosen_.SortedUpTo(d);
        if (!taking_.PrefixBelowBound(prefix)) {
            chosen_.Drop();
            return false;
        }
        const std::optional<Ratio> next = LessUnit(rest, d);
        if (!next) {
            tooWide_ = true;
            chosen_.Drop();
            return false;
        }
        // What the search below would rule out first (at least two terms are
        // left), before the literal is asked: it holds no set, and a leaf the
        // literal's filter would offer for this prefix is offered again on
        // that leaf's own way down, which every rule keeps.
        if (next->numerator <= 0 || !SumFitsTheRange(*next, left - 1, d, high_) ||
            !RemainderFitsLargestValues(next->denominator, largerTermsHold)) {
            chosen_.Drop();
            return true;
        }
        const auto offer = [this](std::span<const std::int32_t> set) { taking_.Offer(set); };
        if (prefixFilter_(prefix, offer)) Search(*next, left - 1, d);
        chosen_.Drop();
        return !tooWide_;
    }

    void OfferChosen() { taking_.Offer(chosen_.SortedUpTo(high_)); }

    std::int32_t high_;
    TakingBelowTheBound taking_;
    UnitSetPrefixFilter prefixFilter_;
    TopGroupMemo& tables_;
    ChosenValues chosen_;
    UnitPairScratch& pairs_;
    std::deque<TopGroupPlacement>& placements_; // one per depth of placing
    std::size_t placingDepth_ = 0;
    std::vector<std::int64_t>& inverses_; // 1/j modulo the prime being placed
    std::array<std::vector<std::int32_t>, MaxCompletionCount + 1>& smallestTerms_;
    bool tooWide_ = false;
};

} // namespace

bool CompletionMayExist(const CompletionQuery& query, TopGroupMemo& tables)
{
    if (query.count < 1 || query.count > MaxCompletionCount || query.sum.numerator <= 0 || query.high <= query.low)
        return false;
    return JudgeTheSum(query.sum, query.count, query.low, query.high, query.primes, tables).kind ==
           SumVerdict::Kind::Possible;
}

CompletionEnd FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                                  TopGroupMemo& tables, CompletionStorage& storage)
{
    if (query.count < 1 || query.count > MaxCompletionCount || query.sum.numerator <= 0 || query.high <= query.low)
        return CompletionEnd::NoneTaken;
    return CompletionSearch(query, bound, hooks, tables, storage).Run(query);
}

CompletionEnd FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                                  TopGroupMemo& tables)
{
    CompletionStorage storage;
    return FindFirstCompletion(query, bound, hooks, tables, storage);
}

} // namespace unitfrac
