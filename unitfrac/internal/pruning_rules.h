// SPDX-License-Identifier: MIT
// The rules by which the searches pass over what holds no decomposition that
// could show: each a function over plain values, with its proof above it.
// The fast search (fast_search.cpp, last_denominator_first.cpp) and the
// completion search (completion_search.cpp) call them by name; each has its
// row at its boundary in tests/pruning_rules_test.cpp.
//
// The words of the proofs. A remainder r = a/b > 0, in lowest terms, is what
// the m unit fractions still to come must sum to: r = 1/d1 + ... + 1/dm with
// d1 < ... < dm, each in the range its position allows. In a pass of k terms
// with limit L, position j of the prefix holds at most B(j) = L - k + j
// (PositionBound), and the last one, dk, any value up to 2^31 - 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "real6/real6.h"
#include "unitfrac/internal/literal_arithmetic.h"
#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/internal/unit_fraction_table.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

// -- The next denominator ---------------------------------------------------

struct DenominatorRange {
    WideInt first = 1; // empty where first > last
    WideInt last = 0;
};

// NextDenominatorRange. For m >= 2 every term after d1 is below 1/d1, so
// 1/d1 < r < m/d1: d1 > b/a and d1 a < m b, that is
// b/a + 1 <= d1 <= (m b - 1)/a in whole numbers. Requires a > 0, m >= 2.
DenominatorRange NextDenominatorRange(const Ratio& rest, int remaining);

// NextDenominatorWithin: NextDenominatorRange for the next denominator above
// `low` (the one before it) and at most `largest` (what its position, or the
// distinct values that must follow it, leave).
DenominatorRange NextDenominatorWithin(const Ratio& rest, int remaining, std::int64_t low, std::int64_t largest);

// SumFitsTheRange. m distinct terms in (low, high] sum to less than
// m/(low + 1) for m >= 2, to at most 1/(low + 1) for m = 1, and to at least
// m/high: where r lies outside, or the range has fewer than m values, they
// hold nothing.
bool SumFitsTheRange(const Ratio& rest, int count, std::int64_t low, std::int64_t high);

// -- The remainder against the values still to come --------------------------

// RemainderFitsLargestValues. b divides the least common multiple of
// d1, ..., dm (their sum, over that multiple, reduces to a/b), which divides
// their product: b is at most the product of the largest values their
// positions can take. Where b is larger, they hold nothing.
inline bool RemainderFitsLargestValues(WideInt denominator, WideInt productOfLargest)
{
    return denominator <= productOfLargest;
}

// product x largest, saturated at SaturatedProduct, far above any remainder's
// denominator that is compared with it (below 2^111); 0 where largest is not
// positive: a position that can take no value holds nothing.
inline constexpr WideInt SaturatedProduct = WideInt{1} << 120;
WideInt SaturatingProduct(WideInt product, WideInt largest);

// The product of the `count` largest distinct values up to `high`:
// high (high - 1) ... (high - count + 1), saturated as above.
WideInt ProductOfLargestDistinct(std::int64_t high, int count);

// UnitLeavesDenominatorAbove. With g = gcd(b, d), b = g b' and d = g d':
// r - 1/d = (a d' - b') / (g b' d'). A prime of b' divides neither a (a is
// prime to b) nor d' (b' and d' are coprime), and a prime of d' does not
// divide b'; so a d' - b' is prime to b' d', and the denominator of r - 1/d
// in lowest terms is a multiple of b' d' = b d / g^2. Where that exceeds
// `most`, the product of the largest values of the positions after d
// (RemainderFitsLargestValues), d holds nothing.
bool UnitLeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most);

// CommonFactorSkipMayAct. b d / g^2 <= b d <= b x lastValue: where
// b <= most / lastValue, no d up to lastValue is skipped by the rule above,
// and its common factors need not be taken.
inline bool CommonFactorSkipMayAct(WideInt b, std::int64_t lastValue, WideInt most)
{
    return lastValue > 0 && b > most / lastValue;
}

// UnitLeavesDenominatorAbove with the common factor taken from the factors
// of b (FactoredNumber) and those of d in the table, without a division of
// b: the same rule, for 1 <= d <= LargestFactored and b below 2^111.
bool UnitLeavesDenominatorAbove(WideInt b, const FactoredNumber& factored, std::int32_t d, WideInt most);

// ChildrenWithinDenominator. Where b is large against `most`, a d survives
// UnitLeavesDenominatorAbove only with a large g = gcd(b, d), so the
// survivors in [first, last] are found from the divisors of b: for d = g j
// with g | b, gcd(b, d) is a multiple of g, so b d / gcd(b, d)^2 <= (b/g) j,
// and every d with (b/g) j <= most survives; each survivor d is found from
// g = gcd(b, d) itself, for which (b/g) j = b d / g^2. Fills `out` with them
// in increasing order; false, with `out` unspecified, where they would be
// more than a quarter of the range, when testing each d costs less.
bool FindChildrenWithinDenominator(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last,
                                   WideInt most, std::vector<std::int32_t>& out);

// -- The best so far ----------------------------------------------------------

// LargestUsefulLast. A later decomposition changes the best only with a
// strictly smaller last denominator (BestChangeFilter); before the first, the
// literal reports no last denominator beyond 32 bits.
inline std::int64_t LargestUsefulLast(std::optional<std::int32_t> bestLast)
{
    return bestLast ? std::int64_t{*bestLast} - 1 : std::int64_t{std::numeric_limits<std::int32_t>::max()};
}

// LargestUsefulValueAt. Position j < k of the prefix holds at most B(j) and,
// being below the last denominator, less than LargestUsefulLast; the last
// one at most LargestUsefulLast. What RemainderFitsLargestValues multiplies.
inline std::int64_t LargestUsefulValueAt(int position, int terms, std::int16_t limit, std::int64_t largestLast)
{
    return position < terms ? std::min<std::int64_t>(PositionBound(limit, terms, position), largestLast) : largestLast;
}

// RemainderReachesBelow. Where all m denominators to come are at most X (the
// last one at most LargestUsefulLast, the others below it), each term is at
// least 1/X and r >= m/X: a X >= m b.
bool RemainderReachesBelow(const Ratio& rest, int remaining, std::int64_t largestLast);

// LargestNextBelowBest. The m denominators from d1 on are distinct and all
// below the best's last denominator X: d1 + m - 1 <= X - 1, so d1 <= X - m.
inline std::int64_t LargestNextBelowBest(std::int32_t bestLast, int remaining)
{
    return std::int64_t{bestLast} - remaining;
}

// SmallestPairValue. The last two terms, 1/v + 1/x = r with v < x <= h
// (h = LargestUsefulLast, or the top of a range): 1/x >= 1/h makes
// 1/v = r - 1/x <= r - 1/h, so v >= b h / (a h - b), rounded up. Where
// a h <= b, r <= 1/h <= 1/x < r: nothing, given as an empty result.
std::optional<WideInt> SmallestPairValue(const Ratio& rest, std::int64_t largestLast);

// -- The last pair ------------------------------------------------------------

// PairMayFitBelow. 1/v + 1/x = r makes x the denominator of r - 1/v, a
// multiple of b v / g^2 >= b / v for g = gcd(b, v) <= v
// (UnitLeavesDenominatorAbove). So x >= b / lastValue for every v up to
// lastValue, and x <= h needs b <= h x lastValue.
inline bool PairMayFitBelow(WideInt b, std::int32_t lastValue, std::int64_t largestLast)
{
    return b <= WideInt{largestLast} * lastValue;
}

// PairLastMayBeWhole. x = b v / (a v - b) taken in doubles, from b and the
// excess a v - b converted (two roundings), their product and quotient (two
// more), each within 2^-53 of its value: for a whole x below 2^31 the result
// is within 2^31 x 4 x 2^-53 = 2^-20 of x. So the test keeps every v that
// completes with such an x, and the exact test that follows decides; the
// tolerance, 1e-3, far above 2^-20, only lets a few more v through to it.
inline constexpr double PairTolerance = 1e-3;
bool PairLastMayBeWhole(double b, std::int32_t v, double excess);

// -- Prime powers -------------------------------------------------------------

// PrimePowerHasAHolder. Let q^f exactly divide b. If none of d1, ..., dm were
// a multiple of q^f, their least common multiple M would hold fewer than f
// factors q, and so would b, which divides M (RemainderFitsLargestValues).
// So some term still to come is a multiple of q^f: where the range (low, high]
// of the terms holds none, they hold nothing; where only the last term can
// hold it, the last term must (FindLastDenominatorClasses).
bool PrimePowerHasAHolder(std::int64_t q, int f, std::int64_t low, std::int64_t high);

// TopGroupResidue. Let Q = s^e be the largest power of the prime s up to
// `high`, the largest value the terms can take. A term that Q divides is Q j
// with s not dividing j (s Q > high), and no term is a multiple of two such
// top powers (Q(s) Q(t) > high: each is above high/s and high/t, and
// s t <= high for two primes up to the square root, one of them above it
// otherwise). Every other term has fewer than e factors s, so Q times their
// sum is 0 modulo s, while Q times the sum of the group is the sum of its
// 1/j: the j of the group satisfy sum of 1/j = c_s (mod s), with
// c_s = a / (b / Q) mod s where Q divides b exactly, and c_s = 0 where b has
// fewer factors s. Requires that b hold no more than e factors s (more have
// no holder: PrimePowerHasAHolder).
std::int64_t TopGroupResidue(const Ratio& rest, std::int64_t s, std::int64_t top);

// TopGroupsFitTheCount. Where c_s != 0 the group of s is not empty, and it
// holds at least the fewest distinct j in range whose 1/j sum to c_s modulo
// s (TopGroupTables). The groups of different primes share no term
// (TopGroupResidue), so where these least sizes together exceed the count of
// terms to come, they hold nothing.
inline bool TopGroupsFitTheCount(int leastSizes, int count) { return leastSizes <= count; }

// GroupRoom. The members of a top group are among the terms still to come,
// so their reciprocals sum to at most r (less, where terms follow the
// group). A placement follows their sum in doubles, at most nine
// reciprocals, each rounded once and added with one more rounding: a
// relative error below 18 x 2^-53 < 1e-14, and r in doubles errs by 2^-52
// relatively. So every group that fits has its sum in doubles below r in
// doubles times 1 + 1e-12, and a larger sum holds nothing.
inline constexpr double GroupRoomMargin = 1e-12;
inline double GroupRoom(const Ratio& rest)
{
    return static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator) * (1 + GroupRoomMargin);
}

// The fewest distinct j in [1, jmax] whose unit fractions sum to a residue
// modulo a prime s: a lower bound on the size of a top group.
class TopGroupTables {
public:
    // The fewest j, for s above jmax, reaching `residue`; Unreachable where
    // none do. A jmax up to 8 is counted from its 2^jmax subsets; a larger
    // one says 1 where some 1/j is the residue itself and 2 otherwise.
    int FewestTerms(std::int64_t s, std::int64_t jmax, std::int64_t residue);
    static constexpr int Unreachable = 255;

    // The fewest distinct j in [1, jmax] whose unit fractions sum to -1/j0
    // modulo s (RunValueNeeds), for s above jmax and j0, read as above for a
    // larger jmax; Unreachable where none do. 1/j0 plus a sum of 1/j is N/D
    // with D made of primes below s, so s must divide N: the primes that
    // divide some N are listed once per (j0, jmax), with the fewest j for
    // each, so that a large s costs a look-up.
    int FewestToCancel(std::int64_t s, std::int64_t j0, std::int64_t jmax);

private:
    using PrimeWithFewest = std::pair<std::int64_t, int>;
    const std::vector<PrimeWithFewest>& CancellingPrimes(std::int64_t j0, std::int64_t jmax);

    std::unordered_map<std::int64_t, std::vector<PrimeWithFewest>> cancelling_;
};

// -- Leaves after a cut, where the last denominator is fixed --------------------

// SlackMargin: how far a six-byte slack of the pass can lie from the exact
// one. A slack is the target less at most 10 unit fractions (passes of up to
// 10 terms), each of them and the target rounded once, each subtraction
// rounded to 40 bits after cutting the smaller operand 8 bits below the
// larger one's last; all are at most max(target, 2.1) in magnitude (the
// reciprocals of 10 distinct integers above 1 sum to less than 2.1), so the
// error is below 21 x 2^-39 x max(target, 2.1) < 2^-30 (2 + target).
double SlackMargin(double target);

// LargestFreeLast. With the last denominator x fixed, every leaf that the
// literal tests is either free, where no cut acts at depths 1..k-2, or the
// leftmost leaf of the first cut (LeftmostLeafRule). At a free leaf
// OvershootCut does not act at depth k - 2, whose slack, less 1/B(k - 1) =
// 1/(L - 1) and 1/B(k) = 1/L, is then not negative: exactly,
// 1/c + 1/x >= 1/(L - 1) + 1/L - margin for the largest bounded value c, so
// c, and every bounded value, is at most 1 / (1/(L - 1) + 1/L - 1/x - margin):
// about L/2 for a large x. Gives that bound, or at least L - 1 where every
// value fits.
std::int64_t LargestFreeLast(std::int16_t limit, std::int64_t x, double margin);

// 1/from + 1/(from + 1) + ... + 1/(from + count - 1) in long doubles, added
// in that order: the run sums of the rules below and of the runs after a cut.
long double SumOfUnits(std::int64_t from, int count);

// RunWindow. The leftmost leaf of a first cut at depth j = k - 1 - r ends in
// the run v, v + 1, ..., v + r (v its value at depth j), every other bounded
// value below v. Where ShortfallCut acts at j, the remainder after depth j
// exceeds 1/(v+1) + ... + 1/(v+r+1) less the margin, and the leaf is exact
// only with x <= v + r + 1 <= L; so for x > L the cut is OvershootCut:
// 1/(v+1) + ... + 1/(v+r) + 1/x < 1/(L-r) + ... + 1/L + margin, which bounds
// v from below; and where j >= 2, no cut acts at depth j - 1:
// 1/v + ... + 1/(v+r) + 1/x >= 1/(L-r-1) + ... + 1/L - margin, which bounds
// it from above. The window holds every such v: v in (low, high], widened by
// a step either side for the roundings of its own arithmetic.
struct RunWindow {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
RunWindow WindowOfRun(std::int16_t limit, int r, std::int64_t x, double margin, bool uncutAbove);

// RunStartRange. The run's first value v lies in the RunWindow; the
// `before` values below it are distinct and above the node's value c, so
// v >= c + before + 1; the run's last value is past the largest value of a
// free leaf f (a leaf within f is free, and found as one), so v + r >= f + 1;
// and v + r is at most the largest bounded value h. Gives v in [first, last].
DenominatorRange RunStartRange(const RunWindow& window, int r, int before, std::int32_t nodeValue,
                               std::int32_t largestFree, std::int32_t largestBounded);

// RunAloneStarts. Where the run v, ..., v + r is the whole completion, its
// sum is the sum s the bounded values must make, and it falls as v grows: in
// long doubles 1/v + ... + 1/(v + r) comes nearest to s from above at one v,
// and the exact sum can equal s only there or at a neighbour (the long
// doubles err by far less than the sum changes from one v to the next,
// about (r + 1)/v^2). Narrows `starts` to those three.
DenominatorRange RunAloneStarts(const Ratio& sum, int r, const DenominatorRange& starts);

// ValuesBelowTheRunMayFit. The `before` values below the run are distinct
// and above the node's value c, so they sum to at most before/(c + 1); they
// must make the sum less the run's sum. That difference is taken in long
// doubles, from the sum's ratio and the run's sum (each within a few
// roundings of 2^-64, relative, of values below 2): RunSumRoom, relative and
// absolute, holds their error with a wide margin.
inline constexpr long double RunSumRoom = 1e-12L;
bool ValuesBelowTheRunMayFit(const Ratio& sum, long double runSum, int before, std::int32_t nodeValue);

// RunValueNeeds. A prime s of a run value t = s j0 that nothing else of the
// sum holds (not in the denominator of what the bounded values must sum to,
// and s > r, so no other run value) must be cancelled by the values below
// the run that s divides. Where s^2 > t (s the largest prime of t), none of
// them holds s twice, they are s j with j <= (v - 1)/s = j0 - 1 (s > r), and
// their 1/j must sum to -1/j0 modulo s (TopGroupResidue on what is left
// without the run's 1/t). So at least this many values below the run hold
// s: the fewest j in [1, j0 - 1] with that sum (TopGroupTables), where every
// run value with such a prime needs a group of its own: together more than
// the values below the run leave nothing. 0 where s^2 <= t (the rule says
// nothing), Unreachable where no j reach the sum.
struct RunValueNeed {
    std::int32_t prime = 0; // s, the largest prime of t
    int values = 0;
};
RunValueNeed RunValueNeeds(TopGroupTables& tables, std::int32_t t);

// RunValueNeeds of each value met, kept for the pass.
class RunValueNeedMemo {
public:
    RunValueNeed Of(TopGroupTables& tables, std::int32_t t);

private:
    std::vector<RunValueNeed> needs_; // by value; a prime of 0 where not yet known
};

// -- The last denominator -----------------------------------------------------

struct ResidueClass {
    std::int64_t modulus = 1;
    std::int64_t residue = 0;
};

// FindLastDenominatorClasses: where the last, unbounded denominator x of a
// prefix can lie, prime by prime. Below a node the remainder a/b is
// 1/d(n+1) + ... + 1/d(k-1) + 1/x with the bounded denominators in
// (low, high]. For a prime q with q^f exactly dividing b:
//  - if no bounded denominator can be a multiple of q, x must carry q^f
//    (PrimePowerHasAHolder), and exactly q^f, since nothing else holds q:
//    x = q^f y, and the sum has no q left only where y = (b / q^f) / a
//    (mod q^f): one class of x modulo q^(2f);
//  - if q^2 > high, the bounded multiples of q are c q for c of some subset
//    S of the few in range, each with q once, and the same argument on
//    a/b - sum over S gives one class per S, unless for some S that sum has
//    no q left: then x need not carry q at all and q says nothing.
// The classes of several primes combine by the Chinese remainder theorem.
//
// Fills `classes` with classes that hold every possible x and returns true;
// false where no prime restricts x (then `classes` is left empty). True with
// no classes: no x at all. `primes` lists every prime of b.
bool FindLastDenominatorClasses(const Ratio& rest, std::span<const std::int32_t> primes, int boundedCount,
                                std::int32_t low, std::int32_t high, std::vector<ResidueClass>& classes);

struct LastWindow {
    std::int64_t low = 0;  // x above
    std::int64_t high = 0; // x at most
};

// LastDenominatorWindow. Below a node of value `current`, 1/x is r less the
// sum of the `bounded` values, which lies between the sum s of the smallest
// terms they can give (1/high, 1/(high - 1), ...) and the sum l of the
// largest (1/(current + 1), ...): 1/(r - s) <= x <= 1/(r - l). Besides,
// x > current + bounded and 1/x < r, and x <= largestLast. The two sums and
// r are taken in doubles: r - s is then within 14 x 2^-53 (r + s) of its
// value (three roundings for r, two for each of at most six terms of s, one
// for the difference), and likewise r - l. The window is widened by
// 2^-40 (r + s) on each difference, its reciprocal by 2^-40 and one more, so
// it holds every x; a wider window costs only the x tried in vain.
LastWindow LastDenominatorWindow(const Ratio& rest, int bounded, std::int32_t current, std::int32_t high,
                                 std::int64_t largestLast);

// -- What the literal tests ---------------------------------------------------

// The cuts as the literal takes them at depth n, on the slack of positions
// 1..n (Target less 1/d1, ..., 1/dn, subtracted left to right): the slack of
// a prefix is a common left part of every slack taken below it, so starting
// from it gives the same RealSubtract on the same operands, bit for bit.
// OvershootCut goes on with 1/B(n + 1), ..., 1/B(k) and acts where that is
// negative; ShortfallCut with 1/(v + 1), ..., 1/(v + k - n) for position n's
// value v, and acts where that is positive. FirstTermCut's slack, over
// d1, d1 + 1, ..., d1 + k - 1, is ShortfallCut's at depth 1.
bool OvershootCutActs(real6::Real6 slack, int depth, int terms, std::int16_t limit, const UnitFractionTable& unit);
bool ShortfallCutActs(real6::Real6 slack, int depth, std::int32_t value, int terms, const UnitFractionTable& unit);

// FirstTermCutActs, for the first denominator `first`: ShortfallCut at depth
// 1, with a shortcut. Where the slack in doubles is below -1e-8 the six-byte
// one cannot be positive: near zero the fraction and the sum of the k terms
// are each below 1/2 + ... + 1/101 < 4.2, and the six-byte slack, from one
// division for the target, k for the terms and k subtractions, each within
// 2^-39 of the largest value it meets, lies within (k + 2) x 2^-39 x 4.2
// < 8e-10 of the exact one for k <= 100 (< 5e-11 for k <= 10); the doubles
// within 1e-13.
bool FirstTermCutActs(const LiteralFraction& solved, real6::Real6 target, std::int32_t first, int terms,
                      const UnitFractionTable& unit);

// LeftmostLeafRule. OvershootCut and ShortfallCut at depth j read only
// positions 1..j, so below a node their decision is the same in every cycle;
// where one of them acts first at depth j, walking a prefix down from the
// node, its only effect is to advance position j after the cycle of the node
// of depth j's leftmost leaf. So the literal tests a leaf below it only where
// every position after j holds the value after the one before it.
class LeftmostLeafRule {
public:
    // Whether the literal can reach a leaf whose next position holds `value`
    // after `before`.
    bool Admits(std::int32_t value, std::int32_t before) const { return !cutActed_ || value == before + 1; }
    // The position just entered; `cutActs()` tells whether a cut acts at its
    // depth, asked only until one has.
    template <class CutTest>
    void Entered(CutTest cutActs)
    {
        if (!cutActed_) cutActed_ = cutActs();
    }

private:
    bool cutActed_ = false;
};

// StartsAfterTheFirstTermCut. Once FirstTermCut acts at the first denominator
// d', the pass ends: no first denominator d > d' is tested. No decomposition
// starts there either, so a set of the last-denominator-first step that
// starts at such a d is dropped early, and one that reaches the end cannot
// start there. FirstTermCut acts where the six-byte slack
// S(d') = Target - 1/d' - ... - 1/(d' + k - 1) is positive, so the exact one
// is above -8e-10 (FirstTermCutActs). The exact S(d) exceeds S(d') by at
// least 1/d' - 1/(d' + k) = k / (d' (d' + k)) > 2 / (32767 x 32769) > 1.8e-9,
// so S(d) > 0: the fraction is more than the k largest unit fractions from d
// on, and no k terms from d on reach it.
inline bool StartsAfterTheFirstTermCut(std::optional<std::int32_t> cutAt, std::int32_t first)
{
    return cutAt && *cutAt < first;
}

// NothingStartsAt: no decomposition that could show starts at `first` or
// above: the whole fraction's NextDenominatorRange for k terms ends below it,
// or LargestNextBelowBest does.
bool NothingStartsAt(std::int32_t first, const Ratio& whole, int terms, std::optional<std::int32_t> bestLast);

} // namespace unitfrac
