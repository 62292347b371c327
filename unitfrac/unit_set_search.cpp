#include "unitfrac/unit_set_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "unitfrac/number_theory/modular.h"
#include "unitfrac/number_theory/prime_factors.h"
#include "unitfrac/number_theory/prime_powers.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/pruning_rules.h"
#include "unitfrac/unit_pair_search.h"

namespace unitfrac {
namespace {

// What one value of the smallest term costs against one residue step of a
// placement (an addition and a compare), for two terms, and how much more for
// each further term: they choose between placing a prime power's multiples
// and stepping the smallest term. Measured as told at MostBoundedForLastFirst
// (last_denominator_first.h): 4, 8, 16 steps: 19.8, 20.0, 19.5 s; a growth
// of 4, 8, 16: 21.9, 20.0, 20.8 s.
constexpr double StepsPerBranch = 8;
constexpr double BranchGrowthPerTerm = 8;

class UnitSetSearch {
public:
    UnitSetSearch(const UnitSetQuery& query, UnitSetReport report, UnitSetPrefixFilter filter)
        : high_(query.high), report_(report), filter_(filter), primes_(query.primes.begin(), query.primes.end())
    {
    }

    void Run(const UnitSetQuery& query)
    {
        const std::optional<Ratio> sum = Reduced(query.numerator, query.denominator);
        if (sum) Search(*sum, query.count, query.low);
    }

private:
    void Search(const Ratio& rest, int count, std::int32_t low)
    {
        if (rest.numerator == 0) {
            if (count == 0) Emit();
            return;
        }
        if (rest.numerator < 0 || !SumFitsTheRange(rest, count, low, high_)) return;
        if (!RemainderFitsLargestValues(rest.denominator, ProductOfLargestDistinct(high_, count))) return;
        Power placed;
        double placeCost = std::numeric_limits<double>::infinity();
        WideInt unfactored = rest.denominator;
        for (const std::int32_t q : primes_) {
            const int f = TakeOut(unfactored, q);
            if (f == 0) continue;
            if (!PrimePowerHasAHolder(q, f, low, high_) || CoverIsForbidden(q, f)) return;
            // Placed only where no term can hold q^(f+1).
            if (PrimePowerHasAHolder(q, f + 1, low, high_)) continue;
            const std::int64_t power = PowerUpTo(q, f, high_);
            const double cost = PlacementSteps(high_ / power - low / power, count);
            if (cost < placeCost) {
                placeCost = cost;
                placed = {q, power};
            }
        }
        if (count == 1) {
            if (rest.denominator % rest.numerator == 0) TakeLast(rest.denominator / rest.numerator, low);
            return;
        }
        const DenominatorRange range = NextDenominatorRange(rest, count);
        const WideInt first = std::max<WideInt>(low + 1, range.first);
        const WideInt last = std::min<WideInt>(high_, range.last);
        const double branchCost =
            static_cast<double>(last - first + 1) * StepsPerBranch * std::pow(BranchGrowthPerTerm, count - 2);
        if (placed.prime != 0 && placeCost < branchCost && PlacePower(rest, count, low, placed)) return;
        if (count == 2)
            Pairs(rest, low);
        else
            BranchOnSmallest(rest, count, low);
    }

    struct Power {
        std::int64_t prime = 0;
        std::int64_t power = 1; // q^f, the exact power of q in the denominator
    };

    // The residue steps that placing costs: the subsets of at most count - 1
    // of the multiples, each followed by a look-up of the last member.
    static double PlacementSteps(std::int64_t multiples, int count)
    {
        double total = 1, term = 1;
        for (int i = 1; i <= count - 1 && i <= multiples; ++i) {
            term = term * static_cast<double>(multiples - i + 1) / i;
            total += term;
        }
        return total * (1 + std::log2(static_cast<double>(multiples) + 1));
    }

    // q^f needs a term that is a multiple of it, which no forbidden power may divide.
    bool CoverIsForbidden(std::int64_t q, int f) const
    {
        const std::int64_t power = PowerUpTo(q, f, high_);
        return std::any_of(forbidden_.begin(), forbidden_.end(), [power](std::int64_t p) { return power % p == 0; });
    }

    // The smallest of the count terms is d, with 1/d in [rest/count, rest).
    // Every set below d sorts before every set below d + 1, whatever else is
    // chosen already, so once one below d is taken the larger d can go.
    void BranchOnSmallest(const Ratio& rest, int count, std::int32_t low)
    {
        const DenominatorRange range = NextDenominatorRange(rest, count);
        const WideInt first = std::max<WideInt>(low + 1, range.first);
        const WideInt last = std::min<WideInt>(high_ - count + 1, range.last);
        const std::int64_t acceptedBefore = accepted_;
        // What the terms above d can hold (UnitLeavesDenominatorAbove).
        const WideInt after = ProductOfLargestDistinct(high_, count - 1);
        const bool skipMayAct =
            last > 0 && CommonFactorSkipMayAct(rest.denominator, static_cast<std::int64_t>(last), after);
        for (auto d = static_cast<std::int32_t>(first); d <= last && accepted_ == acceptedBefore; ++d) {
            if (IsForbidden(d)) continue;
            if (skipMayAct && UnitLeavesDenominatorAbove(rest.denominator, d, after)) continue;
            const std::optional<Ratio> next = LessUnit(rest, d);
            if (!next) continue; // cannot happen below the denominator bound
            const std::size_t prefixBefore = prefix_.size();
            if (ExtendPrefix(d)) {
                const std::size_t known = PushPrimesOf(d);
                chosen_.push_back(d);
                Search(*next, count - 1, d);
                chosen_.pop_back();
                primes_.resize(known);
            }
            prefix_.resize(prefixBefore);
        }
    }

    // Every term below the smallest d is chosen by now: with d they are the
    // smallest values of the set, which the filter may refuse.
    bool ExtendPrefix(std::int32_t d)
    {
        const std::size_t known = prefix_.size();
        const std::int32_t below = known == 0 ? 0 : prefix_.back();
        for (const std::int32_t c : chosen_)
            if (c > below && c < d) prefix_.push_back(c);
        std::sort(prefix_.begin() + static_cast<std::ptrdiff_t>(known), prefix_.end());
        prefix_.push_back(d);
        return filter_(prefix_);
    }

    // With q^f exactly dividing b and no multiple of q^(f+1) in range, the
    // terms that q^f divides are c q^f for c of a subset C, and the sum keeps
    // less than f factors q only where a/(b/q^f) - sum of 1/c vanishes
    // modulo q. After that no other multiple of q^f may join. False, with
    // nothing done, where the arithmetic would leave 128 bits.
    bool PlacePower(const Ratio& rest, int count, std::int32_t low, const Power& placed)
    {
        const std::int64_t q = placed.prime;
        Subsets subsets;
        for (std::int64_t m = (low / placed.power + 1) * placed.power; m <= high_; m += placed.power) {
            if (IsForbidden(static_cast<std::int32_t>(m))) continue;
            subsets.multiples.push_back(static_cast<std::int32_t>(m));
            subsets.residues.push_back(InverseModulo(m / placed.power % q, q));
        }
        for (std::size_t i = 0; i < subsets.residues.size(); ++i) subsets.byResidue.push_back({subsets.residues[i], i});
        std::sort(subsets.byResidue.begin(), subsets.byResidue.end());
        subsets.q = q;
        subsets.wanted = MulMod(Mod(rest.numerator, q), InverseModulo(Mod(rest.denominator / placed.power, q), q), q);
        subsets.sum = rest;
        if (!CollectSubsets(subsets, 0, count, 0)) return false;
        forbidden_.push_back(placed.power);
        for (const Placement& placement : subsets.found) {
            const std::size_t known = primes_.size();
            for (const std::int32_t m : placement.values) PushPrimesOf(m);
            chosen_.insert(chosen_.end(), placement.values.begin(), placement.values.end());
            Search(placement.rest, count - static_cast<int>(placement.values.size()), low);
            chosen_.resize(chosen_.size() - placement.values.size());
            primes_.resize(known);
        }
        forbidden_.pop_back();
        return true;
    }

    struct Placement {
        std::vector<std::int32_t> values;
        Ratio rest;
    };

    struct Subsets {
        std::vector<std::int32_t> multiples;
        std::vector<std::int64_t> residues; // 1/c modulo q
        std::vector<std::pair<std::int64_t, std::size_t>> byResidue; // (residue, index), sorted
        std::int64_t q = 0;
        std::int64_t wanted = 0;
        Ratio sum;                         // the sum to place
        std::vector<std::int32_t> building;
        std::vector<Placement> found;
    };

    // The subsets from index `from` on, at most `room` more members, whose
    // residues add up to the wanted one with those in `building`; the last
    // member is looked up by its residue instead of tried.
    bool CollectSubsets(Subsets& subsets, std::size_t from, int room, std::int64_t residue) const
    {
        const std::int64_t needed = ((subsets.wanted - residue) % subsets.q + subsets.q) % subsets.q;
        for (auto it = std::lower_bound(subsets.byResidue.begin(), subsets.byResidue.end(), std::pair{needed, from});
             it != subsets.byResidue.end() && it->first == needed; ++it) {
            subsets.building.push_back(subsets.multiples[it->second]);
            const bool fits = KeepSubset(subsets);
            subsets.building.pop_back();
            if (!fits) return false;
        }
        if (room < 2) return true;
        for (std::size_t i = from; i < subsets.multiples.size(); ++i) {
            subsets.building.push_back(subsets.multiples[i]);
            const bool fits = CollectSubsets(subsets, i + 1, room - 1, (residue + subsets.residues[i]) % subsets.q);
            subsets.building.pop_back();
            if (!fits) return false;
        }
        return true;
    }

    bool KeepSubset(Subsets& subsets) const
    {
        Ratio rest = subsets.sum;
        for (const std::int32_t m : subsets.building) {
            const std::optional<Ratio> next = LessUnit(rest, m);
            if (!next) return false;
            if (next->numerator < 0) return true;
            rest = *next;
        }
        subsets.found.push_back({subsets.building, rest});
        return true;
    }

    // 1/u + 1/v = a/b with low < u < v <= high: (a u - b)(a v - b) = b^2.
    void Pairs(const Ratio& rest, std::int32_t low)
    {
        const DenominatorRange range = NextDenominatorRange(rest, 2);
        const std::optional<WideInt> smallest = SmallestPairValue(rest, high_);
        if (!smallest) return;
        const WideInt first = std::max({WideInt{low} + 1, range.first, *smallest});
        const WideInt last = std::min<WideInt>(range.last, high_ - 1);
        if (first > last) return;
        FindPairCandidates(rest.numerator, rest.denominator, primes_, static_cast<std::int32_t>(first),
                           static_cast<std::int32_t>(last), high_, pairScratch_);
        for (const std::int32_t u : pairScratch_.choices) TakePair(rest, u);
    }

    void TakePair(const Ratio& rest, std::int32_t u)
    {
        if (IsForbidden(u)) return;
        const WideInt excess = rest.numerator * u - rest.denominator;
        if (excess <= 0 || (rest.denominator * u) % excess != 0) return;
        chosen_.push_back(u);
        TakeLast(rest.denominator * u / excess, u);
        chosen_.pop_back();
    }

    void TakeLast(WideInt d, std::int32_t low)
    {
        if (d <= low || d > high_ || IsForbidden(static_cast<std::int32_t>(d))) return;
        chosen_.push_back(static_cast<std::int32_t>(d));
        Emit();
        chosen_.pop_back();
    }

    void Emit()
    {
        sorted_ = chosen_;
        std::sort(sorted_.begin(), sorted_.end());
        if (report_(sorted_)) ++accepted_;
    }

    bool IsForbidden(std::int32_t d) const
    {
        return std::any_of(forbidden_.begin(), forbidden_.end(), [d](std::int64_t p) { return d % p == 0; });
    }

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
    UnitSetReport report_;
    UnitSetPrefixFilter filter_;
    std::vector<std::int32_t> primes_;
    std::vector<std::int64_t> forbidden_; // prime powers no later term may be a multiple of
    std::vector<std::int32_t> chosen_;
    std::vector<std::int32_t> sorted_;
    std::int64_t accepted_ = 0; // sets the report has taken
    std::vector<std::int32_t> prefix_; // the smallest values, as far as known
    UnitPairScratch pairScratch_;
};

} // namespace

void FindUnitSets(const UnitSetQuery& query, UnitSetReport report, UnitSetPrefixFilter filter)
{
    if (query.count < 1 || query.count > MaxUnitSetCount || query.numerator <= 0 || query.denominator <= 0) return;
    UnitSetSearch(query, report, filter).Run(query);
}

void FindUnitSets(const UnitSetQuery& query, UnitSetReport report)
{
    FindUnitSets(query, report, [](std::span<const std::int32_t>) { return true; });
}

} // namespace unitfrac
