// SPDX-License-Identifier: MIT
// The completion search: top groups placed at once, the smallest term
// stepped otherwise, both cut by the bound on the order.
#include "unitfrac/internal/completion_search.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <deque>
#include <limits>
#include <optional>

#include "unitfrac/internal/unit_pair_search.h"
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
// Groups up to this many values may be placed by halves: each half's subsets,
// up to 2^16 of them, are listed whole before they are matched, so the bound
// is one of memory (HalfSubset's 32-bit mask would hold halves of 32). Above
// it the group is grown member by member. Instructions as above for 16, 32,
// 64: 21.06, 18.86, 18.86 G (64 adds 3.5 million).
constexpr std::int64_t MostHalvedGroup = 32;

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

// The subsets of at most `most` of `values` values.
double SubsetsUpTo(std::int64_t values, int most)
{
    double total = 1, term = 1;
    for (int i = 1; i <= most && i <= values; ++i) {
        term = term * static_cast<double>(values - i + 1) / i;
        total += term;
    }
    return total;
}

// The steps of placing a group of `values` values with at most `most`
// members: grown one value at a time, the subsets of at most most - 1 of
// them, each with a look-up of the last member; by halves, the subsets of
// at most `most` of each half, one half sorted, the other looked up in it.
double GrowingSteps(std::int64_t values, int most)
{
    return SubsetsUpTo(values, most - 1) * (1 + std::log2(static_cast<double>(values) + 1));
}

double HalvedSteps(std::int64_t values, int most)
{
    const double half = SubsetsUpTo((values + 1) / 2, most);
    return 2 * half * (1 + std::log2(half + 1));
}

// A prime whose top group must hold terms (TopGroupResidue), with what
// placing it costs.
struct GroupToPlace {
    std::int64_t prime = 0;
    std::int64_t top = 1;
    std::int64_t residue = 0; // c_s
    int least = 0;            // the fewest members the group can have
    double cost = std::numeric_limits<double>::infinity();
};

// A subset of one half of the group: its members as bits, with the
// residue, size and sum in doubles of its reciprocals.
struct HalfSubset {
    std::int64_t residue;
    std::uint32_t members;
    int size;
    double sum;
    friend bool operator<(const HalfSubset& x, const HalfSubset& y) { return x.residue < y.residue; }
};

// The values a top group can take, with what placing it must meet.
struct Group {
    std::int64_t prime = 0;
    std::int64_t wanted = 0;
    std::vector<std::int32_t> values;
    std::vector<std::int64_t> residues; // 1/j modulo the prime
    std::vector<std::pair<std::int64_t, std::size_t>> byResidue;
    int most = 0; // members at most
    std::int32_t low = 0;
    int left = 0; // terms left before the group
    Ratio rest;   // the sum before the group
    double room = 0;
    std::vector<HalfSubset> firstHalf; // storage of the placement by halves
    std::vector<HalfSubset> secondHalf;
};

class CompletionSearch {
public:
    CompletionSearch(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                     TopGroupTables& tables)
        : high_(query.high), bound_(bound), hooks_(hooks), tables_(tables),
          primes_(query.primes.begin(), query.primes.end())
    {
    }

    bool Run(const CompletionQuery& query)
    {
        Search(query.sum, query.count, query.low);
        return !tooWide_;
    }

private:
    void Search(const Ratio& rest, int left, std::int32_t low)
    {
        if (tooWide_) return;
        if (rest.numerator == 0) {
            if (left == 0) Emit();
            return;
        }
        if (rest.numerator < 0 || left == 0 || high_ - low < left || !PrefixBelowBound(low)) return;
        FactoredNumber factored;
        GroupToPlace cheapest;
        int least = 0;
        if (!MayExist(rest, left, low, factored, cheapest, least)) return;
        if (left == 1) {
            TakeSingle(rest, low);
            return;
        }
        const WideInt first = std::max<WideInt>(low + 1, rest.denominator / rest.numerator + 1);
        const WideInt last = std::min<WideInt>(high_, WideInt{left} * rest.denominator / rest.numerator);
        const double branchCost = static_cast<double>(std::max<WideInt>(last - first + 1, 1)) * StepsPerBranch *
                                  std::pow(BranchGrowthPerTerm, left - 2);
        if (cheapest.prime != 0 && cheapest.cost < branchCost) {
            Place(rest, left, low, cheapest, least - cheapest.least);
            return;
        }
        if (left == 2)
            Pairs(rest, low);
        else
            BranchOnSmallest(rest, left, low, factored);
    }

public:
    // The rules for the sum `rest` of `left` terms above low: false where
    // they rule it out; otherwise the denominator's factors, the cheapest
    // top group to place and the least number of terms the groups need.
    bool MayExist(const Ratio& rest, int left, std::int32_t low, FactoredNumber& factored, GroupToPlace& cheapest,
                  int& least)
    {
        if (!SumFitsTheRange(rest, left, low, high_)) return false;
        if (!RemainderFitsLargestValues(rest.denominator, ProductOfLargestDistinct(high_, left))) return false;
        if (!FactorOverPrimes(rest.denominator, primes_, factored)) {
            tooWide_ = true; // the primes of every value taken are listed: cannot happen
            return false;
        }
        for (const PrimeFactor& factor : factored.Factors()) {
            const TopPower top = TopPowerUpTo(factor.prime, high_);
            if (factor.exponent > top.exponent || !PrimePowerHasAHolder(factor.prime, factor.exponent, low, high_))
                return false;
            if (factor.exponent < top.exponent) continue;
            GroupToPlace group = GroupOf(rest, factor.prime, top.power, low, left);
            if (group.least == TopGroupTables::Unreachable) return false;
            least += group.least;
            if (group.cost < cheapest.cost) cheapest = group;
        }
        return TopGroupsFitTheCount(least, left);
    }

private:
    GroupToPlace GroupOf(const Ratio& rest, std::int64_t s, std::int64_t top, std::int32_t low, int left)
    {
        GroupToPlace group{s, top, 0, 0, 0};
        group.residue = TopGroupResidue(rest, s, top);
        const std::int64_t jmax = high_ / top;
        group.least = tables_.FewestTerms(s, jmax, group.residue);
        const std::int64_t values = jmax - low / top;
        group.cost = std::min(GrowingSteps(values, left), HalvedSteps(values, left));
        return group;
    }

    // The top group placed: its subsets, each searched on as it is found.
    void Place(const Ratio& rest, int left, std::int32_t low, const GroupToPlace& group, int othersLeast)
    {
        // Each depth of placing has its own group, kept for its storage.
        if (placing_ == groups_.size()) groups_.emplace_back();
        Group& members = groups_[placing_++];
        members.prime = group.prime;
        members.wanted = group.residue;
        members.values.clear();
        members.residues.clear();
        const std::int64_t jmax = high_ / group.top;
        InversesUpTo(group.prime, jmax, inverses_);
        for (std::int64_t j = low / group.top + 1; j <= jmax; ++j) {
            const auto value = static_cast<std::int32_t>(group.top * j);
            if (IsClosed(value) || IsMember(value)) continue;
            members.values.push_back(value);
            members.residues.push_back(inverses_[static_cast<std::size_t>(j)]);
        }
        members.most = left - othersLeast;
        members.low = low;
        members.left = left;
        members.rest = rest;
        // With terms left after the group, the group sums to less than rest.
        members.room = static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator) * (1 + 1e-12);
        closed_.push_back(group.top);
        const std::size_t chosen = members_.size();
        const auto values = static_cast<std::int64_t>(members.values.size());
        if (values <= MostHalvedGroup && HalvedSteps(values, members.most) < GrowingSteps(values, members.most)) {
            PlaceByHalves(members);
        } else {
            members.byResidue.clear();
            for (std::size_t i = 0; i < members.values.size(); ++i)
                members.byResidue.push_back({members.residues[i], i});
            std::sort(members.byResidue.begin(), members.byResidue.end());
            ExtendGroup(members, 0, 0, 0, 0);
        }
        members_.resize(chosen);
        closed_.pop_back();
        --placing_;
    }

    // 1/j modulo the prime s for j = 1..jmax < s, each from a smaller one:
    // s = (s / j) j + s mod j makes 1/j = -(s / j) / (s mod j).
    static void InversesUpTo(std::int64_t s, std::int64_t jmax, std::vector<std::int64_t>& inverses)
    {
        inverses.assign(static_cast<std::size_t>(jmax) + 1, 0);
        if (jmax >= 1) inverses[1] = 1;
        for (std::int64_t j = 2; j <= jmax; ++j)
            inverses[static_cast<std::size_t>(j)] = (s - (s / j) * inverses[static_cast<std::size_t>(s % j)] % s) % s;
    }

    static void HalfSubsets(const Group& group, std::size_t from, std::size_t to, std::vector<HalfSubset>& out)
    {
        out.assign(1, HalfSubset{0, 0, 0, 0});
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t known = out.size();
            for (std::size_t k = 0; k < known; ++k) {
                HalfSubset grown = out[k];
                grown.residue = (grown.residue + group.residues[i]) % group.prime;
                grown.members |= 1U << (i - from);
                grown.size += 1;
                grown.sum += 1.0 / group.values[i];
                if (grown.size <= group.most && grown.sum <= group.room) out.push_back(grown);
            }
        }
    }

    // The subsets of the group whose residues reach the wanted one, met in
    // the middle: each subset of the first half with the subsets of the
    // second that complete its residue.
    void PlaceByHalves(Group& group)
    {
        const std::size_t middle = group.values.size() / 2;
        std::vector<HalfSubset>& first = group.firstHalf;
        std::vector<HalfSubset>& second = group.secondHalf;
        HalfSubsets(group, 0, middle, first);
        HalfSubsets(group, middle, group.values.size(), second);
        std::sort(second.begin(), second.end());
        for (const HalfSubset& x : first) {
            const HalfSubset wanted{(group.wanted - x.residue + group.prime) % group.prime, 0, 0, 0};
            for (auto y = std::lower_bound(second.begin(), second.end(), wanted);
                 y != second.end() && y->residue == wanted.residue && !tooWide_; ++y) {
                if (x.size + y->size == 0 || x.size + y->size > group.most || x.sum + y->sum > group.room) continue;
                for (std::size_t i = 0; i < middle; ++i)
                    if (x.members >> i & 1U) members_.push_back(group.values[i]);
                for (std::size_t i = middle; i < group.values.size(); ++i)
                    if (y->members >> (i - middle) & 1U) members_.push_back(group.values[i]);
                SearchAfterGroup(group, x.size + y->size);
                members_.resize(members_.size() - static_cast<std::size_t>(x.size + y->size));
            }
        }
    }

    // The group grown from index `from`, `size` members chosen so far (the
    // last ones of members_) with residue sum `residue` and sum `spent`:
    // only the residues and, in doubles, the sum are followed until the
    // last member completes the residue, so only the subsets that place the
    // group are subtracted exactly. The sums of at most nine reciprocals
    // carry a relative error below 1e-14, inside the room's 1e-12.
    void ExtendGroup(const Group& group, std::size_t from, int size, std::int64_t residue, double spent)
    {
        if (tooWide_) return;
        const std::int64_t needed = (group.wanted - residue + group.prime) % group.prime;
        for (auto it = std::lower_bound(group.byResidue.begin(), group.byResidue.end(), std::pair{needed, from});
             it != group.byResidue.end() && it->first == needed; ++it)
            CloseGroup(group, size, group.values[it->second]);
        if (size + 2 > group.most) return;
        for (std::size_t i = from; i < group.values.size(); ++i) {
            const double sum = spent + 1.0 / group.values[i];
            if (sum > group.room) continue;
            members_.push_back(group.values[i]);
            ExtendGroup(group, i + 1, size + 1, (residue + group.residues[i]) % group.prime, sum);
            members_.pop_back();
        }
    }

    void CloseGroup(const Group& group, int size, std::int32_t last)
    {
        members_.push_back(last);
        SearchAfterGroup(group, size + 1);
        members_.pop_back();
    }

    // The group of the last `size` chosen values, subtracted.
    void SearchAfterGroup(const Group& group, int size)
    {
        const std::size_t first = members_.size() - static_cast<std::size_t>(size);
        Ratio rest = group.rest;
        const std::size_t known = primes_.size();
        bool fits = true;
        for (std::size_t i = first; i < members_.size() && fits; ++i) {
            const std::optional<Ratio> next = LessUnit(rest, members_[i]);
            if (!next) tooWide_ = true;
            fits = next && next->numerator >= 0;
            if (fits) rest = *next;
            PushPrimesOf(members_[i]);
        }
        const int left = group.left - size;
        if (fits && (left > 0 || rest.numerator == 0)) Search(rest, left, group.low);
        primes_.resize(known);
    }

    // The smallest term still to come (NextDenominatorRange).
    void BranchOnSmallest(const Ratio& rest, int left, std::int32_t low, const FactoredNumber& factored)
    {
        const DenominatorRange range = NextDenominatorRange(rest, left);
        const WideInt first = std::max<WideInt>(low + 1, range.first);
        const WideInt last = std::min<WideInt>(high_ - left + 1, range.last);
        // What the terms above d can hold (UnitLeavesDenominatorAbove).
        const WideInt after = ProductOfLargestDistinct(high_, left - 1);
        const bool skipMayAct =
            last > 0 && CommonFactorSkipMayAct(rest.denominator, static_cast<std::int64_t>(last), after);
        for (auto d = static_cast<std::int32_t>(first); d <= last && !tooWide_; ++d) {
            if (IsClosed(d) || IsMember(d)) continue;
            if (skipMayAct && UnitLeavesDenominatorAbove(rest.denominator, factored, d, after)) continue;
            // Every later d sorts after this one.
            if (!SmallestBelowBound(d)) return;
            const std::optional<Ratio> next = LessUnit(rest, d);
            if (!next) {
                tooWide_ = true;
                return;
            }
            members_.push_back(d);
            if (hooks_.prefix(SortedUpTo(d))) {
                const std::size_t known = PushPrimesOf(d);
                Search(*next, left - 1, d);
                primes_.resize(known);
            }
            members_.pop_back();
        }
    }

    // 1/u + 1/v = a/b with low < u < v <= high.
    void Pairs(const Ratio& rest, std::int32_t low)
    {
        const DenominatorRange range = NextDenominatorRange(rest, 2);
        const std::optional<WideInt> smallest = SmallestPairValue(rest, high_);
        if (!smallest) return;
        const WideInt first = std::max({WideInt{low} + 1, range.first, *smallest});
        const WideInt last = std::min<WideInt>(range.last, high_ - 1);
        if (first > last) return;
        FindPairCandidates(rest, primes_, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), high_,
                           pairs_);
        for (const std::int32_t u : pairs_.choices) {
            const WideInt excess = rest.numerator * u - rest.denominator;
            if (excess <= 0 || (rest.denominator * u) % excess != 0 || IsClosed(u) || IsMember(u)) continue;
            const WideInt v = rest.denominator * u / excess;
            if (v > high_ || IsClosed(static_cast<std::int32_t>(v)) || IsMember(static_cast<std::int32_t>(v))) continue;
            members_.push_back(u);
            members_.push_back(static_cast<std::int32_t>(v));
            Emit();
            members_.resize(members_.size() - 2);
        }
    }

    void TakeSingle(const Ratio& rest, std::int32_t low)
    {
        if (rest.denominator % rest.numerator != 0) return;
        const WideInt d = rest.denominator / rest.numerator;
        if (d <= low || d > high_ || IsClosed(static_cast<std::int32_t>(d)) || IsMember(static_cast<std::int32_t>(d)))
            return;
        members_.push_back(static_cast<std::int32_t>(d));
        Emit();
        members_.pop_back();
    }

    void Emit()
    {
        sorted_ = members_;
        std::sort(sorted_.begin(), sorted_.end());
        if (!bound_.Admits(sorted_) || !hooks_.take(sorted_)) return;
        bound_.TightenTo(sorted_);
    }

    // The chosen values up to `limit`, in increasing order: where limit is
    // the smallest term so far, the first values of every set below.
    std::span<const std::int32_t> SortedUpTo(std::int32_t limit)
    {
        prefix_.clear();
        for (const std::int32_t m : members_)
            if (m <= limit) prefix_.push_back(m);
        std::sort(prefix_.begin(), prefix_.end());
        return prefix_;
    }

    // Whether sets beginning with the chosen values up to `low` can still
    // sort below the bound.
    bool PrefixBelowBound(std::int32_t low)
    {
        if (!bound_.active) return true;
        const std::span<const std::int32_t> known = SortedUpTo(low);
        const auto length = static_cast<std::ptrdiff_t>(std::min(known.size(), bound_.values.size()));
        return std::is_lteq(std::lexicographical_compare_three_way(
            known.begin(), known.begin() + length, bound_.values.begin(), bound_.values.begin() + length));
    }

    bool SmallestBelowBound(std::int32_t d)
    {
        members_.push_back(d);
        const bool below = PrefixBelowBound(d);
        members_.pop_back();
        return below;
    }

    bool IsClosed(std::int32_t d) const
    {
        return std::any_of(closed_.begin(), closed_.end(), [d](std::int64_t top) { return d % top == 0; });
    }

    bool IsMember(std::int32_t d) const { return std::find(members_.begin(), members_.end(), d) != members_.end(); }

    // Adds the primes of d not yet listed; the old length, to restore.
    std::size_t PushPrimesOf(std::int32_t d)
    {
        const std::size_t known = primes_.size();
        PrimeBuffer buffer;
        for (const std::int32_t p : DistinctPrimeFactors(d, buffer))
            if (std::find(primes_.begin(), primes_.end(), p) == primes_.end()) primes_.push_back(p);
        return known;
    }

    std::int32_t high_;
    CompletionBound& bound_;
    CompletionHooks hooks_;
    TopGroupTables& tables_;
    std::vector<std::int32_t> primes_;
    std::vector<std::int32_t> members_; // every value chosen, in the order chosen
    std::vector<std::int64_t> closed_;  // top powers no later term may be a multiple of
    std::vector<std::int32_t> sorted_;
    std::vector<std::int32_t> prefix_;
    UnitPairScratch pairs_;
    std::deque<Group> groups_; // one per depth of placing; a deque keeps them in place as it grows
    std::size_t placing_ = 0;
    std::vector<std::int64_t> inverses_; // 1/j modulo the prime being placed
    bool tooWide_ = false;
};

} // namespace

bool CompletionMayExist(const CompletionQuery& query, TopGroupTables& tables)
{
    if (query.count < 1 || query.count > MaxCompletionCount || query.sum.numerator <= 0 || query.high <= query.low)
        return false;
    CompletionBound none;
    const auto refuse = [](std::span<const std::int32_t>) { return false; };
    CompletionSearch search(query, none, CompletionHooks{refuse, refuse}, tables);
    FactoredNumber factored;
    GroupToPlace cheapest;
    int least = 0;
    return search.MayExist(query.sum, query.count, query.low, factored, cheapest, least);
}

bool FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                         TopGroupTables& tables)
{
    if (query.count < 1 || query.count > MaxCompletionCount || query.sum.numerator <= 0 || query.high <= query.low)
        return true;
    return CompletionSearch(query, bound, hooks, tables).Run(query);
}

} // namespace unitfrac
