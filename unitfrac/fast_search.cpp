#include "unitfrac/fast_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/last_denominator_classes.h"
#include "unitfrac/literal_arithmetic.h"
#include "unitfrac/number_theory/common_factors.h"
#include "unitfrac/number_theory/modular.h"
#include "unitfrac/number_theory/prime_factors.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/pass_bounds.h"
#include "unitfrac/pruning_rules.h"
#include "unitfrac/real_sign.h"
#include "unitfrac/unit_fraction_table.h"
#include "unitfrac/unit_pair_search.h"
#include "unitfrac/unit_set_search.h"

// Why this walk shows what the literal odometer shows.
//
// Tree. The literal cycles visit the prefixes Candidate[1..k-1] in increasing
// lexicographic order; a node of depth n is a prefix Candidate[1..n]. A node
// is entered in the cycle that stands on its leftmost leaf (n, then n + 1,
// n + 2, ... consecutive), which is tested before the cuts run.
//
// Cuts. OvershootCut and ShortfallCut at depth n read only Candidate[1..n],
// so their decision for a node is the same in every cycle below it; when one
// of them acts first at depth n, its only effect is to advance position n,
// that is to leave the node after its leftmost leaf. Ancestors never act
// below a node they let in, and an act at depth k - 1 is the plain step of
// the last wheel. When OvershootCut acts at n, ShortfallCut can still act at
// a depth up to n (the smaller depth wins) and anything it does deeper is
// overwritten by the carry out of position n + 1. FirstTermCut reads only
// Candidate[1]; its slack is ShortfallCut's at depth 1, and it ends the pass
// in the first cycle of its first denominator. Each slack is Target less a
// list of unit fractions, subtracted left to right, so the slack of a prefix
// is a common left part of all the slacks taken below it: keeping it per
// node gives the same RealSubtract on the same operands, bit for bit.
//
// Skipping. What the literal does inside a node changes nothing outside it
// (its cuts only advance positions at or below the node's depth), except
// FirstTermCut, which is taken here for every first denominator up to the
// pass's end or the last one that can still start a new best. So a node may
// be skipped when no decomposition in it can change the best:
//  - the literal's 64-bit prefix sum overflowed there (it reports nothing
//    below such a prefix);
//  - with remainder r > 0 and m terms still to come, all above c = the
//    node's last denominator, their sum is below m/(c + 1) for m > 1 and at
//    most 1/(c + 1) for m = 1, so a next denominator d needs 1/d < r < m/d;
//  - the last one of two remaining terms, 1/v + 1/x = r with v < x, needs
//    r/2 < 1/v < r, and r - 1/v is then tested exactly for being 1/x; the
//    v to test come from the divisors of r's denominator squared, or, where
//    those are more than the range, from a rounding-safe test in doubles;
//  - once a best with last denominator X stands, only a strictly smaller
//    last denominator changes it: all m remaining denominators are below X,
//    so r >= m/(X - 1), the next one is at most X - m, and 1/x > 1/X means
//    v > X r_b / (X r_a - r_b) for r = r_a/r_b; before the first best, X is
//    2^31, since the literal reports no last denominator beyond 32 bits.
//  - a remainder r = a/b in lowest terms is the sum of 1/d over the m
//    denominators still to come, so b divides their least common multiple
//    and is at most the product of the largest values they can take: each
//    bounded position its bound, and every one below X (the last one below
//    2^31); the node holds nothing where b is larger;
//  - a next denominator c leaves r - 1/c, whose denominator is at least
//    b c / g^2 for g = gcd(b, c): with b = g b', c = g c', the difference is
//    (a c' - b') / (g b' c'), and a c' - b' is prime to b' c'; where that is
//    more than the positions after c can hold, c holds nothing.
// Within a node the leaves come in the literal order. A later decomposition
// that does not beat the best is left out: the progress line would only
// show the same text again.
//
// Last denominator first. At a node with remainder a/b in lowest terms, each
// prime power q^f exactly dividing b must divide one of the denominators
// still to come, as the sum of the others cannot hold q^f otherwise. Where
// no bounded position can hold it, the last denominator x must, and then x
// lies in a few residue classes (last_denominator_classes.h); where those
// leave fewer values of x below the best (or 2^31) than the node has
// children, the node takes each such x, and the bounded positions must sum
// to a/b - 1/x exactly: the set search (unit_set_search.h) finds those sets
// in any order, by the same prime powers. An x is passed over where that
// sum cannot be one of the bounded positions: by the argument above, its
// denominator is at least b x / g^2 (g = gcd(b, x)), more than the product
// of the largest values below x that they can take; and a prime of x that b
// lacks stays in it, which none of them can hold where the prime is above
// the largest of them. This changes only the order in
// which the node's decompositions are found, not which ones the literal
// reports, because each found set is put through what decides that:
//  - the cuts: a leaf is tested by the literal iff, walking its prefix down
//    from the node, where OvershootCut or ShortfallCut first acts the rest
//    of the prefix is that node's leftmost leaf (consecutive values); where
//    the set search grows a set from its smallest values, the same walk
//    drops every set below a cut node but the leftmost leaf, which it keeps
//    itself where it completes with x;
//  - FirstTermCut, at the root: a first denominator after the first one
//    where it acts is never reached; where it acts, ShortfallCut at depth 1
//    acts too, leaving the leftmost leaf;
//  - the 64-bit overflow rule: the prefix is entered as the literal
//    computes it and its last denominator taken from LiteralLast, which must
//    be x.
// The node's decompositions are then sorted in the literal order and
// replayed through the "strictly smaller last denominator" rule, so the node
// reports exactly what the literal reports from it. Of the sets with one x
// only the first in the literal order can be reported, so the set search may
// stop looking once it has one.

namespace unitfrac {
namespace {

using real6::Real6;
// Wide enough for every remainder product below: at most about 2^125.
using Wide = WideInt;

struct Level {
    Real6 slack;          // Target less 1/Candidate[1..n]
    LiteralFraction prefix;   // as the literal computes it
    Wide remainderNumerator = 0;   // the fraction less the prefix, exact,
    Wide remainderDenominator = 1; // in lowest terms
    std::size_t primeCount = 0;    // the primes of the denominator and of positions 1..n
};

// Enumerating the last denominator is worth it up to this many values per
// value of the next position, and always up to the second figure; measured.
constexpr std::int64_t LastFirstPerChild = 4;
constexpr std::int64_t LastFirstAlways = 16;

// The most bounded positions left to the set search; measured (it allows
// MaxUnitSetCount).
constexpr int LastFirstMostBounded = 5;

// Room for the distinct primes of the denominator and of 100 positions.
constexpr std::size_t PrimeRoom = std::size_t{6} * (MaxPassTerms + 2);

class FastPass {
public:
    FastPass(std::int64_t numerator, std::int64_t denominator, Real6 target, int terms, std::int16_t limit,
             DecompositionReport report)
        : numerator_(numerator), denominator_(denominator), terms_(terms), limit_(limit), report_(report),
          unit_(UnitFractions())
    {
        const std::int64_t common = std::gcd(numerator, denominator);
        reducedNumerator_ = numerator / common;
        reducedDenominator_ = denominator / common;
        candidate_[0] = 1;
        levels_[0].slack = target;
        levels_[0].remainderNumerator = reducedNumerator_;
        levels_[0].remainderDenominator = reducedDenominator_;
        levels_[0].primeCount = AddPrimes(0, static_cast<std::int32_t>(denominator));
    }

    void Run()
    {
        if (terms_ > 2 && TryLastFirst(0, Bound(1) - 1)) return;
        for (std::int32_t first = 2; first <= Bound(1); ++first) {
            if (!EnterFirst(first)) return;
        }
    }

private:
    std::int32_t Bound(int position) const { return PositionBound(limit_, terms_, position); }

    // One first denominator; false where the pass ends or nothing later can show.
    bool EnterFirst(std::int32_t first)
    {
        Enter(1, first); // a single term never overflows the prefix sum
        // FirstTermCut's slack, over first, first + 1, ..., is ShortfallCut's at depth 1.
        const bool firstTermCut = ShortfallCutActs(1);
        if (terms_ == 2)
            TestLeaf(first);
        else if (firstTermCut)
            TestLeftmostLeaf(1);
        else
            VisitInner(1);
        return !firstTermCut && !NothingFromHereOn(first + 1);
    }

    // No decomposition able to become the best starts at `first` or above it.
    bool NothingFromHereOn(std::int32_t first) const
    {
        const Level& whole = levels_[0];
        if (Wide{first} * whole.remainderNumerator >= Wide{terms_} * whole.remainderDenominator) return true;
        return best_ && first > *best_ - terms_;
    }

    // Sets position n and its level from the one above; false where the
    // literal's prefix sum overflows.
    bool Enter(int n, std::int32_t value)
    {
        candidate_[static_cast<std::size_t>(n)] = value;
        const Level& above = levels_[static_cast<std::size_t>(n - 1)];
        Level& level = levels_[static_cast<std::size_t>(n)];
        level.slack = real6::RealSubtract(above.slack, Unit(value));
        level.primeCount = AddPrimes(above.primeCount, value);
        const std::optional<LiteralFraction> prefix = AddUnitFraction(above.prefix, value);
        if (!prefix) return false;
        level.prefix = *prefix;
        Wide rest = Wide{reducedNumerator_} * prefix->denominator - Wide{reducedDenominator_} * prefix->numerator;
        Wide restDenominator = Wide{reducedDenominator_} * prefix->denominator;
        // Both fractions are in lowest terms: a prime dividing the
        // difference and its denominator divides both denominators.
        if (rest != 0 && std::gcd(reducedDenominator_, prefix->denominator) != 1) {
            const Wide common = GreatestCommonDivisor(rest, restDenominator);
            rest /= common;
            restDenominator /= common;
        }
        level.remainderNumerator = rest;
        level.remainderDenominator = restDenominator;
        return true;
    }

    // The largest last denominator that can still show: below the best, and
    // the literal reports none beyond 32 bits.
    std::int64_t LargestLast() const
    {
        return best_ ? std::int64_t{*best_} - 1 : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    }

    // The largest value position j can take where the decomposition can
    // still show.
    Wide LargestAt(int j) const { return j < terms_ ? std::min<Wide>(Bound(j), LargestLast()) : Wide{LargestLast()}; }

    // product times largest, saturated at 2^120; 0 where largest is not
    // positive: the position can take no value.
    static Wide TimesLargest(Wide product, Wide largest)
    {
        const Wide saturated = Wide{1} << 120;
        if (largest <= 0) return 0;
        return product > saturated / largest ? saturated : product * largest;
    }

    // The product of the largest values that positions from..k can take
    // where the decomposition can still show, saturated: a remainder in
    // lowest terms has a denominator dividing their least common multiple.
    Wide LargestProduct(int from) const
    {
        Wide product = 1;
        for (int j = from; j <= terms_; ++j) product = TimesLargest(product, LargestAt(j));
        return product;
    }

    // The product of the largest values that positions n + 1..k - 1 can
    // take below the last denominator x.
    Wide BoundedProduct(int n, std::int32_t x) const
    {
        Wide product = 1;
        for (int j = n + 1; j <= terms_ - 1; ++j) {
            const std::int32_t largest = std::min(Bound(j), x - (terms_ - j));
            if (largest <= 0) return 0;
            product *= largest;
        }
        return product;
    }

    // The prime list with the primes of `value` added, as a new length.
    std::size_t AddPrimes(std::size_t count, std::int32_t value)
    {
        PrimeBuffer buffer;
        for (const std::int32_t p : DistinctPrimeFactors(value, buffer)) {
            const auto known = primes_.begin() + static_cast<std::ptrdiff_t>(count);
            if (std::find(primes_.begin(), known, p) == known) primes_[count++] = p;
        }
        return count;
    }

    const Real6& Unit(std::int32_t d) const { return (*unit_)[static_cast<std::size_t>(d)]; }

    bool OvershootCutActs(int n) const
    {
        Real6 slack = levels_[static_cast<std::size_t>(n)].slack;
        for (int j = n + 1; j <= terms_; ++j) slack = real6::RealSubtract(slack, Unit(Bound(j)));
        return IsNegative(slack);
    }

    bool ShortfallCutActs(int n) const
    {
        Real6 slack = levels_[static_cast<std::size_t>(n)].slack;
        const std::int32_t last = candidate_[static_cast<std::size_t>(n)];
        for (int u = n + 1; u <= terms_; ++u) slack = real6::RealSubtract(slack, Unit(last + (u - n)));
        return IsPositive(slack);
    }

    // A node of depth n (1 <= n <= k - 2) whose level is set.
    void VisitInner(int n)
    {
        const Level& level = levels_[static_cast<std::size_t>(n)];
        const Wide a = level.remainderNumerator;
        const Wide b = level.remainderDenominator;
        if (a <= 0) return;
        const Wide after = LargestProduct(n + 2);
        if (b > TimesLargest(after, LargestAt(n + 1))) return;
        const int remaining = terms_ - n;
        if (best_) {
            if (Wide{*best_} - 1 <= 0 || a * (Wide{*best_} - 1) < Wide{remaining} * b) return;
        }
        const bool lastChoice = n + 1 == terms_ - 1;
        Wide low = b / a + 1;
        Wide high = (Wide{remaining} * b - 1) / a;
        if (lastChoice) {
            // The literal reports no last denominator beyond 32 bits either.
            const Wide x = Wide{LargestLast()} + 1;
            if (x * a <= b) return;
            low = std::max(low, x * b / (x * a - b) + 1);
        } else if (best_) {
            high = std::min(high, Wide{*best_} - remaining);
        }
        const std::int32_t current = candidate_[static_cast<std::size_t>(n)];
        low = std::max(low, Wide{current} + 1);
        high = std::min(high, Wide{Bound(n + 1)});
        if (low > high) return;
        if (OvershootCutActs(n) || ShortfallCutActs(n)) {
            TestLeftmostLeaf(n);
            return;
        }
        const auto first = static_cast<std::int32_t>(low);
        const auto last = static_cast<std::int32_t>(high);
        if (TryLastFirst(n, last - first + 1)) return;
        if (lastChoice) {
            TestLeaves(first, last);
            return;
        }
        // A child c leaves at least b c / g^2 as the denominator, g the
        // common factor of b and c, which the positions after it must hold.
        const bool sharesNeeded = b > after / last;
        for (std::int32_t c = first; c <= last; ++c) {
            if (best_ && c > *best_ - remaining) return;
            if (sharesNeeded && LeavesDenominatorAbove(b, c, after)) continue;
            if (Enter(n + 1, c)) VisitInner(n + 1);
        }
    }

    // Where the primes of the remainder leave the last denominator few
    // values, takes each and finds the bounded positions that complete it;
    // false, with nothing done, where stepping the next position is cheaper.
    bool TryLastFirst(int n, std::int64_t children)
    {
        const int bounded = terms_ - 1 - n;
        if (bounded > LastFirstMostBounded) return false;
        const Level& level = levels_[static_cast<std::size_t>(n)];
        const std::optional<Ratio> rest = Reduced(level.remainderNumerator, level.remainderDenominator);
        if (!rest || rest->numerator <= 0) return false;
        const std::int32_t current = candidate_[static_cast<std::size_t>(n)];
        const std::int32_t high = Bound(terms_ - 1);
        const std::span<const std::int32_t> primes(primes_.data(), level.primeCount);
        if (!FindLastDenominatorClasses(*rest, primes, bounded, current, high, classes_)) return false;
        const LastWindow window = WindowOfLast(*rest, bounded, current, high);
        double estimate = 0;
        for (const ResidueClass& c : classes_)
            estimate += static_cast<double>(window.high - window.low) / static_cast<double>(c.modulus) + 1;
        if (estimate > static_cast<double>(LastFirstPerChild * children + LastFirstAlways)) return false;
        completions_.clear();
        for (const ResidueClass& c : classes_) {
            std::int64_t x = window.low + 1 + Mod(WideInt{c.residue} - (window.low + 1), c.modulus);
            for (; x <= window.high; x += c.modulus) CompleteWithLast(n, *rest, static_cast<std::int32_t>(x));
        }
        std::sort(completions_.begin(), completions_.end());
        completions_.erase(std::unique(completions_.begin(), completions_.end()), completions_.end());
        for (const Completion& completion : completions_) {
            const std::int32_t x = completion[static_cast<std::size_t>(bounded)];
            if (best_ && x >= *best_) continue;
            std::copy_n(completion.begin(), bounded + 1, candidate_.begin() + n + 1);
            best_ = x;
            report_(Decomposition(candidate_.data() + 1, static_cast<std::size_t>(terms_)));
        }
        return true;
    }

    struct LastWindow {
        std::int64_t low;  // x above
        std::int64_t high; // x at most
    };

    // 1/x is the remainder less the bounded sum, which lies between the sums
    // of the bounded count largest and smallest values left. Doubles with a
    // margin: the window only has to hold every x.
    LastWindow WindowOfLast(const Ratio& rest, int bounded, std::int32_t current, std::int32_t high) const
    {
        LastWindow window{
            std::max<std::int64_t>(current + bounded, static_cast<std::int64_t>(rest.denominator / rest.numerator)),
            LargestLast()};
        const double r = static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator);
        double largest = 0, smallest = 0;
        for (int u = 0; u < bounded; ++u) {
            largest += 1.0 / (current + 1 + u);
            smallest += 1.0 / (high - u);
        }
        const double margin = 1e-9;
        if (r - smallest < -margin * r)
            window.high = window.low; // nothing fits
        else if (r - smallest > margin * r)
            window.low = std::max(window.low, static_cast<std::int64_t>((1 - margin) / (r - smallest)) - 1);
        if (r - largest > 1e-6 * r)
            window.high = std::min(window.high, static_cast<std::int64_t>((1 + margin) / (r - largest)) + 1);
        return window;
    }

    // The bounded positions n + 1..k - 1 with last denominator x.
    void CompleteWithLast(int n, const Ratio& rest, std::int32_t x)
    {
        // Levels below n entered for another node hold other prefixes.
        enteredDepth_ = n;
        // 1/x leaves at least b x / g^2 as the denominator, g the common
        // factor of b and x, which the bounded values must hold.
        if (LeavesDenominatorAbove(rest.denominator, x, BoundedProduct(n, x))) return;
        const std::optional<Ratio> bounded = LessUnit(rest, x);
        if (!bounded || bounded->numerator <= 0) return;
        const Level& level = levels_[static_cast<std::size_t>(n)];
        const std::int32_t top = std::min(Bound(terms_ - 1), x - 1);
        lastPrimes_.assign(primes_.begin(), primes_.begin() + static_cast<std::ptrdiff_t>(level.primeCount));
        // A prime of x that the remainder's denominator lacks stays in the
        // denominator of what the bounded values must sum to; above them,
        // none of them can hold it.
        if (!AddPrimeFactorsUpTo(x, top, lastPrimes_)) return;
        const std::int32_t current = candidate_[static_cast<std::size_t>(n)];
        const UnitSetQuery query{bounded->numerator, bounded->denominator, terms_ - 1 - n, current, top, lastPrimes_};
        // Of the completions with this x only the first in the literal order can show.
        FindUnitSets(
            query, [&](std::span<const std::int32_t> set) { return KeepIfLiteralTests(n, set, x); },
            [&](std::span<const std::int32_t> prefix) { return LiteralMayTest(n, prefix, x); });
    }

    // Keeps the completion where the literal odometer tests its prefix:
    // walking down from node n, where a cut first acts the rest of the
    // prefix must be its leftmost leaf; and the literal's 64-bit arithmetic
    // must give x.
    bool KeepIfLiteralTests(int n, std::span<const std::int32_t> set, std::int32_t x)
    {
        enteredDepth_ = n;
        bool cut = false;
        if (n == 0 && PassEndsBefore(set.front())) return false;
        for (int j = n + 1; j <= terms_ - 2; ++j) {
            const std::int32_t value = set[static_cast<std::size_t>(j - n - 1)];
            if (cut && value != candidate_[static_cast<std::size_t>(j - 1)] + 1) return false;
            if (!Enter(j, value)) return false;
            enteredDepth_ = j;
            if (!cut) cut = OvershootCutActs(j) || ShortfallCutActs(j);
        }
        const std::int32_t v = set.back();
        if (cut && terms_ - 2 > n && v != candidate_[static_cast<std::size_t>(terms_ - 2)] + 1) return false;
        const std::optional<std::int32_t> last = LiteralLast(levels_[static_cast<std::size_t>(terms_ - 2)].prefix, v);
        if (!last || *last != x) return false;
        Completion completion{};
        std::copy(set.begin(), set.end(), completion.begin());
        completion[set.size()] = x;
        completions_.push_back(completion);
        return true;
    }

    // The smallest bounded values of a completion below node n, as the set
    // search grows them: false where the literal tests no leaf that begins
    // so but, where a cut acts, the leftmost one, which is kept here if it
    // completes with x. Positions already entered for a shorter prefix are
    // kept.
    bool LiteralMayTest(int n, std::span<const std::int32_t> prefix, std::int32_t x)
    {
        if (n == 0 && PassEndsBefore(prefix.front())) return false;
        std::size_t same = 0;
        while (same < prefix.size() && n + 1 + static_cast<int>(same) <= enteredDepth_ &&
               candidate_[static_cast<std::size_t>(n + 1) + same] == prefix[same])
            ++same;
        enteredDepth_ = n + static_cast<int>(same);
        for (std::size_t i = same; i < prefix.size(); ++i) {
            const int j = n + 1 + static_cast<int>(i);
            if (j > terms_ - 2) return true; // the whole prefix: checked where it is reported
            if (!Enter(j, prefix[i])) return false;
            enteredDepth_ = j;
            if (OvershootCutActs(j) || ShortfallCutActs(j)) {
                KeepLeftmostLeaf(n, j, x);
                return false;
            }
        }
        return true;
    }

    // The leaf consecutive after position j, where it completes with x.
    void KeepLeftmostLeaf(int n, int j, std::int32_t x)
    {
        for (int i = j + 1; i <= terms_ - 2; ++i) {
            if (!Enter(i, candidate_[static_cast<std::size_t>(i - 1)] + 1)) return;
            enteredDepth_ = i;
        }
        const std::int32_t v = candidate_[static_cast<std::size_t>(terms_ - 2)] + 1;
        const std::optional<std::int32_t> last = LiteralLast(levels_[static_cast<std::size_t>(terms_ - 2)].prefix, v);
        if (!last || *last != x) return;
        Completion completion{};
        std::copy(candidate_.begin() + n + 1, candidate_.begin() + terms_ - 1, completion.begin());
        completion[static_cast<std::size_t>(terms_ - 2 - n)] = v;
        completion[static_cast<std::size_t>(terms_ - 1 - n)] = x;
        completions_.push_back(completion);
    }

    // Whether FirstTermCut ends the pass before the first denominator d
    // comes, acting at some d' < d (where it acts at d itself, ShortfallCut
    // at depth 1 leaves only the leftmost leaf of d).
    bool PassEndsBefore(std::int32_t d)
    {
        for (; !firstTermCutAt_ && firstTermScanned_ < d; ++firstTermScanned_)
            if (FirstTermCutActs(firstTermScanned_)) firstTermCutAt_ = firstTermScanned_;
        return firstTermCutAt_ && *firstTermCutAt_ < d;
    }

    // Its exact slack grows with d; well below zero, the six-byte slack,
    // within 1e-10 of it, cannot be positive, so doubles decide there.
    bool FirstTermCutActs(std::int32_t d) const
    {
        double exact = static_cast<double>(numerator_) / static_cast<double>(denominator_);
        for (int u = 0; u < terms_; ++u) exact -= 1.0 / (d + u);
        if (exact < -1e-8) return false;
        Real6 slack = levels_[0].slack;
        for (int u = 0; u < terms_; ++u) slack = real6::RealSubtract(slack, Unit(d + u));
        return IsPositive(slack);
    }

    // The leaf Candidate[n + 1..k - 1] consecutive after position n.
    void TestLeftmostLeaf(int n)
    {
        for (int j = n + 1; j <= terms_ - 2; ++j) {
            if (!Enter(j, candidate_[static_cast<std::size_t>(j - 1)] + 1)) return;
        }
        TestLeaf(candidate_[static_cast<std::size_t>(terms_ - 2)] + 1);
    }

    // Positions k - 1 from first to last, all with 1/v in (r/2, r). The exact
    // test runs only where x = r_b v / (r_a v - r_b), taken in doubles, is
    // within 1/1000 of an integer: for an integer x below 2^31 the few
    // roundings leave it within 2^31 * 2^-50 of x, so no decomposition that
    // the literal reports is passed over.
    void TestLeaves(std::int32_t first, std::int32_t last)
    {
        const Level& above = levels_[static_cast<std::size_t>(terms_ - 2)];
        const Wide a = above.remainderNumerator;
        const Wide b = above.remainderDenominator;
        // 1/v leaves 1/x with x at least b v / gcd(b, v)^2 >= b / v.
        if (b > Wide{LargestLast()} * last) return;
        const std::span<const std::int32_t> primes(primes_.data(), above.primeCount);
        if (FindUnitPairChoices(a, b, primes, first, last, pairScratch_)) {
            // TestLeaf may report and so change nothing in the scratch.
            for (const std::int32_t v : pairScratch_.choices) TestLeaf(v);
            return;
        }
        const auto wideB = static_cast<double>(b);
        Wide rest = a * first - b;
        for (std::int32_t v = first; v <= last; ++v, rest += a) {
            const double x = wideB * v / static_cast<double>(rest);
            if (x < 2147483649.0 && std::fabs(x - std::floor(x + 0.5)) < 1e-3) TestLeaf(v);
        }
    }

    // Position k - 1 takes v; the level of position k - 2 is set.
    void TestLeaf(std::int32_t v)
    {
        const Level& above = levels_[static_cast<std::size_t>(terms_ - 2)];
        const Wide rest = above.remainderNumerator * v - above.remainderDenominator;
        if (rest <= 0 || (above.remainderDenominator * v) % rest != 0) return;
        const std::optional<std::int32_t> last = LiteralLast(above.prefix, v);
        if (!last || (best_ && *last >= *best_)) return;
        candidate_[static_cast<std::size_t>(terms_ - 1)] = v;
        candidate_[static_cast<std::size_t>(terms_)] = *last;
        best_ = *last;
        report_(Decomposition(candidate_.data() + 1, static_cast<std::size_t>(terms_)));
    }

    // The last denominator as the literal's 64-bit arithmetic finds it.
    std::optional<std::int32_t> LiteralLast(const LiteralFraction& above, std::int32_t v) const
    {
        const std::optional<LiteralFraction> prefix = AddUnitFraction(above, v);
        if (!prefix) return std::nullopt;
        const std::optional<LiteralFraction> rest = RemainderAfter(LiteralFraction{numerator_, denominator_}, *prefix);
        if (!rest) return std::nullopt;
        return LastDenominator(*rest, v);
    }

    std::int64_t numerator_; // as typed, for the literal's arithmetic
    std::int64_t denominator_;
    std::int64_t reducedNumerator_ = 0;
    std::int64_t reducedDenominator_ = 1;
    int terms_;
    std::int16_t limit_;
    DecompositionReport report_;
    const UnitFractionTable* unit_;
    std::array<std::int32_t, MaxPassTerms + 1> candidate_{};
    std::array<Level, MaxPassTerms + 1> levels_{};
    std::optional<std::int32_t> best_;
    std::array<std::int32_t, PrimeRoom> primes_{};
    UnitPairScratch pairScratch_;
    // Positions n + 1..k - 1 and the last denominator, compared in that order.
    using Completion = std::array<std::int32_t, MaxUnitSetCount + 1>;
    std::vector<Completion> completions_;
    std::vector<ResidueClass> classes_;
    std::vector<std::int32_t> lastPrimes_;
    int enteredDepth_ = 0; // levels 1..this hold candidate_'s positions for the node in hand
    std::int32_t firstTermScanned_ = 2; // FirstTermCut known for the first denominators below
    std::optional<std::int32_t> firstTermCutAt_;
};

} // namespace

void RunPassFast(const Fraction& fraction, Real6 target, std::int16_t termCount, std::int16_t termLimit,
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
    FastPass(solved.numerator, solved.denominator, target, termCount, termLimit, report).Run();
}

} // namespace unitfrac
