#include "unit_set_search.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "prime_arithmetic.h"

namespace unitfrac {
namespace {

// A prime is placed first only where it has at most this many multiples in
// the range: the subsets to try grow as 2^multiples.
constexpr std::int64_t MostMultiplesToPlace = 10;

class UnitSetSearch {
public:
    UnitSetSearch(const UnitSetQuery& query, UnitSetReport report)
        : high_(query.high), report_(report), primes_(query.primes.begin(), query.primes.end())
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
        if (rest.numerator < 0 || count == 0 || high_ - low < count) return;
        // count terms in (low, high] sum to less than count/(low + 1) and
        // to at least count/high; the reduced denominator divides their
        // product, at most high^count.
        if (rest.numerator * (low + 1) > count * rest.denominator) return;
        if (rest.numerator * high_ < count * rest.denominator) return;
        if (!AtMostPower(rest.denominator, high_, count)) return;
        std::int32_t placed = 0;
        std::int64_t fewestMultiples = MostMultiplesToPlace + 1;
        WideInt unfactored = rest.denominator;
        for (const std::int32_t q : primes_) {
            const int f = TakeOut(unfactored, q);
            if (f == 0) continue;
            if (IsForbidden(q) || !HasMultipleOfPower(q, f, low, high_)) return;
            const std::int64_t multiples = high_ / q - low / q;
            if (std::int64_t{q} * q > high_ && multiples < fewestMultiples) {
                fewestMultiples = multiples;
                placed = q;
            }
        }
        if (count == 1) {
            if (rest.denominator % rest.numerator == 0) TakeLast(rest.denominator / rest.numerator, low);
            return;
        }
        if (count == 2) {
            Pairs(rest, low);
            return;
        }
        if (placed != 0 && PlacePrime(rest, count, low, placed)) return;
        BranchOnSmallest(rest, count, low);
    }

    // The smallest of the count terms is d, with 1/d in [rest/count, rest).
    void BranchOnSmallest(const Ratio& rest, int count, std::int32_t low)
    {
        const WideInt first = std::max<WideInt>(low + 1, rest.denominator / rest.numerator + 1);
        const WideInt last = std::min<WideInt>(high_ - count + 1, count * rest.denominator / rest.numerator);
        for (auto d = static_cast<std::int32_t>(first); d <= last; ++d) {
            if (IsForbidden(d)) continue;
            const std::optional<Ratio> next = LessUnit(rest, d);
            if (!next) continue; // cannot happen below the denominator bound
            const std::size_t known = PushPrimesOf(d);
            chosen_.push_back(d);
            Search(*next, count - 1, d);
            chosen_.pop_back();
            primes_.resize(known);
        }
    }

    // The set holds the multiples c q of a subset C of (low, high], and no
    // other: q a/b - sum of 1/c must vanish modulo q. False, with nothing
    // done, where the arithmetic would leave 128 bits.
    bool PlacePrime(const Ratio& rest, int count, std::int32_t low, std::int32_t q)
    {
        std::vector<std::int32_t> multiples;
        for (std::int32_t m = (low / q + 1) * q; m <= high_; m += q)
            if (!IsForbidden(m)) multiples.push_back(m);
        const std::int64_t wanted = MulMod(Mod(rest.numerator, q), InverseModulo(Mod(rest.denominator / q, q), q), q);
        std::vector<Placement> placements;
        Placement building{{}, rest};
        if (!CollectPlacements(multiples, 0, count, q, wanted, 0, building, placements)) return false;
        forbidden_.push_back(q);
        for (const Placement& placement : placements) {
            std::size_t known = primes_.size();
            for (const std::int32_t m : placement.values) known = std::min(known, PushPrimesOf(m));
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

    bool CollectPlacements(const std::vector<std::int32_t>& multiples, std::size_t from, int room, std::int32_t q,
                           std::int64_t wanted, std::int64_t sum, Placement& building,
                           std::vector<Placement>& placements) const
    {
        if (!building.values.empty() && sum == wanted) placements.push_back(building);
        if (room == 0) return true;
        for (std::size_t i = from; i < multiples.size(); ++i) {
            const std::optional<Ratio> next = LessUnit(building.rest, multiples[i]);
            if (!next) return false;
            if (next->numerator < 0) break; // larger multiples still leave less
            const Ratio kept = building.rest;
            building.values.push_back(multiples[i]);
            building.rest = *next;
            const std::int64_t term = InverseModulo(multiples[i] / q % q, q);
            const bool fits =
                CollectPlacements(multiples, i + 1, room - 1, q, wanted, (sum + term) % q, building, placements);
            building.values.pop_back();
            building.rest = kept;
            if (!fits) return false;
        }
        return true;
    }

    // 1/u + 1/v = a/b with low < u < v <= high: (a u - b)(a v - b) = b^2.
    void Pairs(const Ratio& rest, std::int32_t low)
    {
        const WideInt a = rest.numerator;
        const WideInt b = rest.denominator;
        // v <= high makes 1/u = a/b - 1/v at least a/b - 1/high.
        const WideInt last = std::min<WideInt>((2 * b - 1) / a, high_ - 1);
        WideInt first = std::max<WideInt>(low + 1, b / a + 1);
        const WideInt excess = a * high_ - b;
        if (excess <= 0) return;
        first = std::max(first, (b * high_ + excess - 1) / excess);
        if (first > last) return;
        const auto u0 = static_cast<std::int32_t>(first);
        const auto u1 = static_cast<std::int32_t>(last);
        if (FindUnitPairChoices(a, b, primes_, u0, u1, pairScratch_)) {
            for (const std::int32_t u : pairScratch_.choices) TakePair(rest, u);
        } else {
            for (std::int32_t u = u0; u <= u1; ++u) TakePair(rest, u);
        }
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
        report_(sorted_);
    }

    bool IsForbidden(std::int32_t d) const
    {
        return std::any_of(forbidden_.begin(), forbidden_.end(), [d](std::int32_t q) { return d % q == 0; });
    }

    // Adds the primes of d not yet listed; the old length, to restore.
    std::size_t PushPrimesOf(std::int32_t d)
    {
        const std::size_t known = primes_.size();
        std::int32_t buffer[6];
        for (const std::int32_t p : DistinctPrimeFactors(d, buffer))
            if (std::find(primes_.begin(), primes_.end(), p) == primes_.end()) primes_.push_back(p);
        return known;
    }

    std::int32_t high_;
    UnitSetReport report_;
    std::vector<std::int32_t> primes_;
    std::vector<std::int32_t> forbidden_;
    std::vector<std::int32_t> chosen_;
    std::vector<std::int32_t> sorted_;
    UnitPairScratch pairScratch_;
};

} // namespace

void FindUnitSets(const UnitSetQuery& query, UnitSetReport report)
{
    if (query.count < 1 || query.count > MaxUnitSetCount || query.numerator <= 0 || query.denominator <= 0) return;
    UnitSetSearch(query, report).Run(query);
}

} // namespace unitfrac
