// SPDX-License-Identifier: MIT
// Each pruning rule at its boundary: the case it must keep, which holds a
// decomposition (so the rule made one step tighter loses it), and the case
// one step beyond, which holds none and which it must drop (so the rule made
// one step looser keeps it). Where a looser rule only costs time, the row
// shows that the rule acts there; where no case at the boundary holds
// anything, the row says so.
#include "unitfrac/internal/pruning_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "unitfrac/internal/best_change_filter.h"
#include "unitfrac/internal/completion_search.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/unit_fraction_table.h"
#include "unitfrac/internal/unit_pair_search.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/modular.h"
#include "unitfrac/number_theory/internal/prime_factors.h"
#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

Ratio R(std::int64_t a, std::int64_t b) { return *Reduced(a, b); }

Ratio SumOf(std::initializer_list<std::int64_t> denominators)
{
    Ratio sum{0, 1};
    for (const std::int64_t d : denominators) sum = *Reduced(sum.numerator * d + sum.denominator, sum.denominator * d);
    return sum;
}

// Whether `count` distinct values in (low, high] have unit fractions that sum
// to r exactly, by stepping: the smallest of them is above 1/r (unless it is
// alone) and at most count/r.
bool HoldsUnitSet(const Ratio& r, int count, std::int64_t low, std::int64_t high)
{
    if (count == 0 || r.numerator <= 0) return count == 0 && r.numerator == 0;
    if (count == 1) {
        if (r.denominator % r.numerator != 0) return false;
        const WideInt d = r.denominator / r.numerator;
        return d > low && d <= high;
    }
    const WideInt first = std::max<WideInt>(low + 1, r.denominator / r.numerator);
    const WideInt last = std::min<WideInt>(high, count * r.denominator / r.numerator);
    for (WideInt d = first; d <= last; ++d)
        if (HoldsUnitSet(*LessUnit(r, static_cast<std::int64_t>(d)), count - 1, static_cast<std::int64_t>(d), high))
            return true;
    return false;
}

// The same with the smallest value fixed at `first`.
bool HoldsUnitSetFrom(const Ratio& r, int count, std::int64_t first, std::int64_t high)
{
    return first <= high && HoldsUnitSet(*LessUnit(r, first), count - 1, first, high);
}

// What a row finds: the rule's verdict on the case at its boundary and on
// the case one step beyond, and by stepping whether each holds a
// decomposition (unset where the rule's boundary is not tight).
struct Verdicts {
    bool keptAtBoundary = false;
    bool keptBeyond = true;
    std::optional<bool> holdsAtBoundary;
    bool holdsBeyond = true;
};

struct RuleRow {
    const char* name;
    std::function<Verdicts()> verdicts;
};

std::ostream& operator<<(std::ostream& out, const RuleRow& row) { return out << row.name; }

class PruningRules : public testing::TestWithParam<RuleRow> {};

TEST_P(PruningRules, KeepTheBoundaryAndDropOneStepBeyond)
{
    const Verdicts v = GetParam().verdicts();
    if (v.holdsAtBoundary) {
        EXPECT_TRUE(*v.holdsAtBoundary) << "the case at the boundary holds a decomposition";
    }
    EXPECT_TRUE(v.keptAtBoundary) << "the rule keeps the case at its boundary";
    EXPECT_FALSE(v.holdsBeyond) << "the case one step beyond holds nothing";
    EXPECT_FALSE(v.keptBeyond) << "the rule drops the case one step beyond";
}

// A next denominator c of r for m terms, as NextDenominatorRange keeps it.
bool InNextRange(const Ratio& r, int m, std::int64_t c)
{
    const DenominatorRange range = NextDenominatorRange(r, m);
    return range.first <= c && c <= range.last;
}

Verdicts NextDenominatorRow(const Ratio& r, int m, std::int64_t boundary, std::int64_t beyond, std::int64_t high)
{
    return {InNextRange(r, m, boundary), InNextRange(r, m, beyond), HoldsUnitSetFrom(r, m, boundary, high),
            HoldsUnitSetFrom(r, m, beyond, high)};
}

// Two values up to `largest` below each position: is the remainder held?
Verdicts RemainderProductRow(const Ratio& atBoundary, const Ratio& beyond, std::int64_t largest)
{
    const WideInt product = ProductOfLargestDistinct(largest, 2);
    return {RemainderFitsLargestValues(atBoundary.denominator, product),
            RemainderFitsLargestValues(beyond.denominator, product), HoldsUnitSet(atBoundary, 2, 1, largest),
            HoldsUnitSet(beyond, 2, 1, largest)};
}

// Pair values v of r with x <= h, as SmallestPairValue bounds them.
bool PairValueKept(const Ratio& r, std::int64_t h, std::int64_t v)
{
    const std::optional<WideInt> smallest = SmallestPairValue(r, h);
    return smallest && v >= *smallest;
}

// Whether the pair search keeps v alone, stepped: b^2 has more divisors
// than the one value of the range.
bool CandidatesHold(const Ratio& r, std::initializer_list<std::int64_t> factors, std::int32_t v)
{
    UnitPairScratch scratch;
    std::vector<std::int32_t> primes;
    for (const std::int64_t f : factors) AddPrimeFactors(f, primes);
    FindPairCandidates(r, primes, v, v, std::numeric_limits<std::int32_t>::max(), scratch);
    return std::find(scratch.choices.begin(), scratch.choices.end(), v) != scratch.choices.end();
}

// Whether a residue class (or no restriction at all) holds x.
bool ClassesHold(const Ratio& r, int bounded, std::int32_t low, std::int32_t high, std::int64_t x)
{
    std::vector<ResidueClass> classes;
    if (!FindLastDenominatorClasses(r, PrimesOf(static_cast<std::int64_t>(r.denominator)), bounded, low, high, classes))
        return true;
    return std::any_of(classes.begin(), classes.end(),
                       [x](const ResidueClass& c) { return x % c.modulus == c.residue; });
}

bool ClassesRestrict(const Ratio& r, int bounded, std::int32_t low, std::int32_t high)
{
    std::vector<ResidueClass> classes;
    return FindLastDenominatorClasses(r, PrimesOf(static_cast<std::int64_t>(r.denominator)), bounded, low, high,
                                      classes);
}

// Whether LastDenominatorWindow, below a node of value `current` with one
// bounded position up to `high`, holds x.
bool WindowHolds(const Ratio& r, std::int32_t current, std::int32_t high, std::int64_t x)
{
    const LastWindow window = LastDenominatorWindow(r, 1, current, high, std::numeric_limits<std::int32_t>::max());
    return window.low < x && x <= window.high;
}

Verdicts WindowRow(const Ratio& r, std::int32_t current, std::int32_t high, std::int64_t x, std::int64_t beyond)
{
    return {WindowHolds(r, current, high, x), WindowHolds(r, current, high, beyond),
            HoldsUnitSet(*LessUnit(r, x), 1, current, high), HoldsUnitSet(*LessUnit(r, beyond), 1, current, high)};
}

// Whether the class that LastDenominatorHoldsTheExcessPower gives holds x.
bool ExcessClassHolds(const Ratio& r, std::int64_t q, int f, std::int32_t high, std::int64_t x)
{
    const std::optional<ResidueClass> c = LastDenominatorHoldsTheExcessPower(r, q, f, high);
    return c && x % c->modulus == c->residue;
}

// Smallest terms d of r for m terms up to h, as SmallestTermValue bounds them.
bool SmallestTermKept(const Ratio& r, int m, std::int64_t h, std::int64_t d)
{
    const std::optional<WideInt> smallest = SmallestTermValue(r, m, h);
    return smallest && d >= *smallest;
}

// A top group of the given sum and size, weighed by GroupLeavesTheRestTheirRange
// for `count` terms in (low, high] that sum to r.
bool GroupKept(const Ratio& r, int count, std::int64_t low, std::int64_t high, double groupSum, int members)
{
    const TermsAfterGroup terms{static_cast<double>(r.numerator) / static_cast<double>(r.denominator), count, low,
                                high};
    return !GroupLeavesTooMuch(groupSum, members, terms) && !GroupLeavesTooLittle(groupSum, members, terms);
}

real6::Real6 SlackOf(const Fraction& fraction, std::initializer_list<std::int32_t> prefix)
{
    real6::Real6 slack = FractionTarget(fraction);
    for (const std::int32_t d : prefix)
        slack = real6::RealSubtract(slack, (*UnitFractions())[static_cast<std::size_t>(d)]);
    return slack;
}

const UnitFractionTable& Units() { return *UnitFractions(); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, PruningRules,
    testing::Values(
        // 1/2 = 1/3 + 1/6: the largest next denominator of two is 3; 4 is
        // the equal share 2 b / a, which m b / a would keep.
        RuleRow{"NextDenominatorLargestBelowTheEqualShare",
                [] { return NextDenominatorRow(R(1, 2), 2, 3, 4, 100); }},
        // 7/12 = 1/2 + 1/12: the smallest next denominator is 2; 1 is 1/r.
        RuleRow{"NextDenominatorSmallestAboveTheWhole",
                [] { return NextDenominatorRow(R(7, 12), 2, 2, 1, 100); }},
        // Three terms: 3/4 = 1/3 + 1/4 + 1/6; 4 is the equal share.
        RuleRow{"NextDenominatorOfThreeBelowTheEqualShare",
                [] { return NextDenominatorRow(R(3, 4), 3, 3, 4, 100); }},
        // 1/18 + 1/19 = 37/342, 342 = 19 x 18; 343 = 7^3 needs a multiple of 343.
        RuleRow{"RemainderAsLargeAsTheProductOfTheLargestValues",
                [] { return RemainderProductRow(R(37, 342), R(1, 343), 19); }},
        // 1/2 + 1/3 + 1/5: after 2 the remainder 8/15 has the denominator
        // 30 x 2 / 2^2 = 15 = 3 x 5, what the values 3 and 5 hold; 14 is one less.
        RuleRow{"UnitLeavesTheDenominatorOfTheLargestValues", [] {
                    const Ratio r = R(31, 30);
                    const Ratio after = *LessUnit(r, 2);
                    return Verdicts{!UnitLeavesDenominatorAbove(r.denominator, 2, 15),
                                    !UnitLeavesDenominatorAbove(r.denominator, 2, 14),
                                    after.denominator <= 15 && HoldsUnitSet(after, 2, 2, 5),
                                    after.denominator <= 14};
                }},
        // b x last = most: b d <= most for every d up to last, so nothing is
        // skipped; one more in b and last itself, prime to b, is.
        RuleRow{"CommonFactorSkipFromTheProduct", [] {
                    return Verdicts{!CommonFactorSkipMayAct(7, 10, 70), !CommonFactorSkipMayAct(8, 10, 70),
                                    !UnitLeavesDenominatorAbove(7, 10, 70), !UnitLeavesDenominatorAbove(8, 9, 70)};
                }},
        // 5/6 = 1/3 + 1/4 + 1/5 + 1/20 in four terms up to 6: position 3
        // takes 5 = B(3), no more, and the last 20 where nothing stands below
        // it.
        RuleRow{"LargestUsefulValueAtItsBound", [] {
                    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
                    std::vector<Denominators> found;
                    RunPassLiteral({5, 6}, FractionTarget({5, 6}), 4, 6,
                                   [&](Decomposition d) { found.emplace_back(d.begin(), d.end()); });
                    const bool reported = std::find(found.begin(), found.end(), Denominators{3, 4, 5, 20}) != found.end();
                    const bool beyond = std::any_of(found.begin(), found.end(), [](const Denominators& d) { return d[2] > 5; });
                    return Verdicts{LargestUsefulValueAt(3, 4, 6, top) >= 5 && LargestUsefulValueAt(4, 4, 6, top) >= 20 &&
                                        LargestUsefulValueAt(4, 4, 6, 20) >= 20,
                                    LargestUsefulValueAt(3, 4, 6, top) >= 6 || LargestUsefulValueAt(4, 4, 6, 19) >= 20,
                                    reported, beyond};
                }},
        // 1/9 + 1/10 = 19/90 is held below the best 11; 2/10 = 18/90 is the
        // least that two values below 11 sum to, and 17/90 is below it.
        RuleRow{"RemainderReachesBelowTheBest", [] {
                    const std::int64_t largest = LargestUsefulLast(11);
                    return Verdicts{RemainderReachesBelow(R(19, 90), 2, largest),
                                    RemainderReachesBelow(R(17, 90), 2, largest), HoldsUnitSet(R(19, 90), 2, 1, largest),
                                    HoldsUnitSet(R(17, 90), 2, 1, largest)};
                }},
        // Below the best 20, three values from 17 on: 17 18 19; from 18 on
        // only two remain.
        RuleRow{"NextBelowTheBestWithAConsecutiveTail", [] {
                    const Ratio tail = SumOf({17, 18, 19});
                    return Verdicts{17 <= LargestNextBelowBest(20, 3), 18 <= LargestNextBelowBest(20, 3),
                                    HoldsUnitSetFrom(tail, 3, 17, 19), HoldsUnitSetFrom(tail, 3, 18, 19)};
                }},
        // 1/2 = 1/3 + 1/6 with x at most 6: the smallest v is 3; 2 leaves nothing.
        RuleRow{"SmallestPairValueAtTheLargestLast", [] {
                    return Verdicts{PairValueKept(R(1, 2), 6, 3), PairValueKept(R(1, 2), 6, 2),
                                    HoldsUnitSetFrom(R(1, 2), 2, 3, 6), HoldsUnitSetFrom(R(1, 2), 2, 2, 6)};
                }},
        // 12/35 = 1/5 + 1/7: b = 35 = 7 x 5 fits x <= 7 with v <= 5; 36 does not.
        RuleRow{"PairFitsBelowTheLargestLast", [] {
                    return Verdicts{PairMayFitBelow(35, 5, 7), PairMayFitBelow(36, 5, 7), HoldsUnitSet(R(12, 35), 2, 1, 7),
                                    HoldsUnitSet(R(1, 36), 2, 1, 7)};
                }},
        // 1/30011 + 1/2147483003, stepped: the doubles give x 2.4e-7 off,
        // which a tolerance of 1e-14 would refuse; 6939/38573 less 1/7 leaves
        // x = 38573 x 7 / 10000 = 27.0011, 0.0011 off a whole number, refused.
        RuleRow{"PairLastWholeThroughRoundedDoubles", [] {
                    const Ratio r = SumOf({30011, 2147483003});
                    return Verdicts{CandidatesHold(r, {30011, 2147483003}, 30011),
                                    PairLastMayBeWhole(38573.0, 7, 10000.0), HoldsUnitSetFrom(r, 2, 30011, 2147483647),
                                    PairPartner(R(6939, 38573), 7).has_value()};
                }},
        // 1/10 + 1/1000: with the bounded value at its smallest, 10, x is at
        // most 1000; 1002 is out.
        RuleRow{"LastDenominatorWindowAtTheLargestLast", [] { return WindowRow(SumOf({10, 1000}), 9, 30, 1000, 1002); }},
        // 1/30 + 1/31: with the bounded value at its largest, 30, x is at
        // least 31; 29 is out.
        RuleRow{"LastDenominatorWindowAtTheSmallestLast", [] { return WindowRow(SumOf({30, 31}), 9, 30, 31, 29); }},
        // 1/30 + 1/2147483000: 1/(r - 1/30) in doubles comes out 7 above x,
        // so the window must be widened to hold x (a margin of 1e-9 r on the
        // reciprocal did not).
        RuleRow{"LastDenominatorWindowThroughRoundedDoubles",
                [] { return WindowRow(SumOf({30, 2147483000}), 9, 30, 2147483000, 2147000000); }},
        // 13 in (0, 13] and 3^2 in (0, 9]; not in (0, 12] and (0, 8].
        RuleRow{"PrimeHeldAtTheTopOfTheRange", [] {
                    return Verdicts{PrimePowerHasAHolder(13, 1, 0, 13), PrimePowerHasAHolder(13, 1, 0, 12),
                                    HoldsUnitSet(R(1, 13), 1, 0, 13), HoldsUnitSet(R(1, 13), 2, 0, 12)};
                }},
        RuleRow{"PrimePowerHeldAtTheTopOfTheRange", [] {
                    return Verdicts{PrimePowerHasAHolder(3, 2, 0, 9), PrimePowerHasAHolder(3, 2, 0, 8),
                                    HoldsUnitSet(R(1, 9), 1, 0, 9), HoldsUnitSet(R(1, 9), 2, 0, 8)};
                }},
        // 25/144 = 1/6 + 1/144 with one bounded value up to 8: 3^2 > 8, so 3
        // restricts x, and its classes hold 144. Up to 9 the bounded 9 may
        // hold 3^2 (25/144 = 1/9 + 1/16): 3 must say nothing of x = 16.
        RuleRow{"LastDenominatorClassesWhereNoBoundedValueHoldsTheSquare", [] {
                    const Ratio r = R(25, 144);
                    return Verdicts{ClassesRestrict(r, 1, 1, 8) && ClassesHold(r, 1, 1, 8, 144),
                                    !ClassesHold(r, 1, 1, 9, 16), HoldsUnitSet(*LessUnit(r, 6), 1, 6, 144),
                                    !HoldsUnitSet(*LessUnit(r, 9), 1, 9, 16)};
                }},
        // 5/6 - 1/2 - 1/3 is zero, and the six-byte slack is not positive:
        // FirstTermCut lets 3 come; from 3, 5/6 - 1/3 - 1/4 > 0 ends the pass.
        RuleRow{"FirstTermCutAtAnExactZero", [] {
                    const Fraction f{5, 6};
                    const LiteralFraction solved = FractionToSolve(f);
                    return Verdicts{!FirstTermCutActs(solved, FractionTarget(f), 2, 2, Units()),
                                    !FirstTermCutActs(solved, FractionTarget(f), 3, 2, Units()),
                                    HoldsUnitSetFrom(R(5, 6), 2, 2, 100), HoldsUnitSet(R(5, 6), 2, 2, 100)};
                }},
        // 3/4 - 1/2 - 1/4 is zero in six-byte reals too: OvershootCut does
        // not act with the limit 4, and acts with 3 (1/2 + 1/3 > 3/4).
        RuleRow{"OvershootCutAtAnExactZero", [] {
                    const real6::Real6 slack = SlackOf({3, 4}, {2});
                    return Verdicts{!OvershootCutActs(slack, 1, 2, 4, Units()), !OvershootCutActs(slack, 1, 2, 3, Units()),
                                    HoldsUnitSetFrom(R(3, 4), 2, 2, 4), HoldsUnitSetFrom(R(3, 4), 2, 2, 3)};
                }},
        // 3/4 - 1/4 - 1/2 is zero, in six-byte reals too: ShortfallCut with
        // 1/2 next does not act; with 1/3 next it does, 3/4 - 1/4 - 1/3 > 0.
        // (Held: the exact slack is not positive.)
        RuleRow{"ShortfallCutAtAnExactZero", [] {
                    const real6::Real6 slack = SlackOf({3, 4}, {4});
                    return Verdicts{!ShortfallCutActs(slack, 1, 1, 2, Units()), !ShortfallCutActs(slack, 1, 2, 2, Units()),
                                    SumOf({4, 2}).numerator * 4 >= 3 * SumOf({4, 2}).denominator,
                                    SumOf({4, 3}).numerator * 4 >= 3 * SumOf({4, 3}).denominator};
                }},
        // 3/14 = 1/7 + 1/14 up to 20: the top group of 7 (7 and 14, j = 1, 2)
        // must reach 3/2 = 5 (mod 7), which takes 1/1 + 1/2: two terms hold
        // it, one does not, and only the top groups tell (3/14 lies between
        // 1/20 and 1, and 14 is below 20).
        RuleRow{"TopGroupsFitTheCount", [] {
                    const std::vector<std::int32_t> primes{2, 7};
                    TopGroupMemo tables;
                    return Verdicts{CompletionMayExist(CompletionQuery{R(3, 14), 2, 0, 20, primes}, tables),
                                    CompletionMayExist(CompletionQuery{R(3, 14), 1, 0, 20, primes}, tables),
                                    HoldsUnitSet(R(3, 14), 2, 0, 20), HoldsUnitSet(R(3, 14), 1, 0, 20)};
                }},
        // 47/60 in three terms: FirstTermCut acts at 3, whose leftmost leaf
        // 3 4 5 holds it; nothing starts at 4 (1/4 + 1/5 + 1/6 < 47/60).
        RuleRow{"FirstDenominatorAtTheFirstTermCut", [] {
                    const Fraction f{47, 60};
                    const bool cutAtThree = FirstTermCutActs(FractionToSolve(f), FractionTarget(f), 3, 3, Units());
                    return Verdicts{cutAtThree && !StartsAfterTheFirstTermCut(3, 3), !StartsAfterTheFirstTermCut(3, 4),
                                    HoldsUnitSetFrom(R(47, 60), 3, 3, 10000), HoldsUnitSetFrom(R(47, 60), 3, 4, 10000)};
                }},
        // The run 7 8 alone makes 15/56: with nothing below it the sum less
        // the run must be zero, and in long doubles it comes out 2.7e-20
        // above, which the rounding room holds; 1/2000000000 more is left to
        // values that are not there.
        RuleRow{"NothingBelowARunAloneThroughRoundedLongDoubles", [] {
                    const Ratio beyond = SumOf({7, 8, 2000000000});
                    return Verdicts{ValuesBelowTheRunMayFit(R(15, 56), SumOfUnits(7, 2), 0, 6),
                                    ValuesBelowTheRunMayFit(beyond, SumOfUnits(7, 2), 0, 6),
                                    HoldsUnitSetFrom(R(15, 56), 2, 7, 8), HoldsUnitSetFrom(beyond, 2, 7, 8)};
                }},
        // 1/2 in two terms starts at 3 at the latest (3 6).
        RuleRow{"NothingStartsAfterTheEqualShare", [] {
                    return Verdicts{!NothingStartsAt(3, R(1, 2), 2, std::nullopt), !NothingStartsAt(4, R(1, 2), 2, std::nullopt),
                                    HoldsUnitSetFrom(R(1, 2), 2, 3, 100), HoldsUnitSetFrom(R(1, 2), 2, 4, 100)};
                }},
        // 1/17 + 1/18 + 1/20 is not below the best 20; its equal share lets
        // 18 start, the best does not.
        RuleRow{"NothingStartsAboveTheBest", [] {
                    const Ratio r = SumOf({17, 18, 20});
                    return Verdicts{!NothingStartsAt(17, r, 3, 20), !NothingStartsAt(18, r, 3, 20), std::nullopt,
                                    HoldsUnitSetFrom(r, 3, 18, 19)};
                }},
        // One term in (5, 10]: 1/6 is the most, 1/10 the least.
        RuleRow{"SumFitsTheTopOfTheRange", [] {
                    return Verdicts{SumFitsTheRange(R(1, 6), 1, 5, 10), SumFitsTheRange(R(1, 5), 1, 5, 10),
                                    HoldsUnitSet(R(1, 6), 1, 5, 10), HoldsUnitSet(R(1, 5), 1, 5, 10)};
                }},
        RuleRow{"SumFitsTheFootOfTheRange", [] {
                    return Verdicts{SumFitsTheRange(R(1, 10), 1, 5, 10), SumFitsTheRange(R(1, 11), 1, 5, 10),
                                    HoldsUnitSet(R(1, 10), 1, 5, 10), HoldsUnitSet(R(1, 11), 1, 5, 10)};
                }},
        // 77/380 = 1/10 + 1/19 + 1/20: the two after the smallest are at least
        // 2/20, which leaves it 1/10 + 1/380 at most: from 10 on (7600/780 is
        // 9.7). With 9, 313/3420 is left, below 1/19 + 1/20.
        RuleRow{"SmallestTermOfThreeBelowTheTopPair", [] {
                    const Ratio r = SumOf({10, 19, 20});
                    return Verdicts{SmallestTermKept(r, 3, 20, 10), SmallestTermKept(r, 3, 20, 9),
                                    HoldsUnitSetFrom(r, 3, 10, 20), HoldsUnitSetFrom(r, 3, 9, 20)};
                }},
        // 43/135 = 1/5 + 1/9 + 1/135 with two bounded values up to 20: 3^3
        // divides 135, and 9 is the most that a bounded value holds, so x is
        // 27 y with y = 5/43 = 2 (mod 3): x = 54 (mod 81), and 135 is. 81 is
        // 0 (mod 27) but not 54 (mod 81), and 43/135 - 1/81 = 124/405 needs
        // 81 in a bounded value.
        RuleRow{"LastDenominatorHoldsTheExcessPowerOfThree", [] {
                    const Ratio r = SumOf({5, 9, 135});
                    return Verdicts{ExcessClassHolds(r, 3, 3, 20, 135), ExcessClassHolds(r, 3, 3, 20, 81),
                                    HoldsUnitSet(*LessUnit(r, 135), 2, 1, 20), HoldsUnitSet(*LessUnit(r, 81), 2, 1, 20)};
                }},
        // 171/338 = 1/2 + 1/169 with one bounded value up to 150: eleven
        // multiples of 13 lie in range, too many for their subsets, but none
        // holds 13^2, so x = 169 y with y = 2/171 = 1 (mod 13): x = 169
        // (mod 2197). 338 is 0 (mod 169) but not 169 (mod 2197), and
        // 171/338 - 1/338 = 85/169 is no unit fraction.
        RuleRow{"LastDenominatorClassesWithManyBoundedMultiples", [] {
                    const Ratio r = SumOf({2, 169});
                    return Verdicts{ClassesRestrict(r, 1, 1, 150) && ClassesHold(r, 1, 1, 150, 169),
                                    ClassesHold(r, 1, 1, 150, 338), HoldsUnitSet(*LessUnit(r, 169), 1, 1, 150),
                                    HoldsUnitSet(*LessUnit(r, 338), 1, 1, 150)};
                }},
        // 3/10 in two terms in (4, 20], the group {10}: 1/5 is left, the most
        // one term above 4 can be; the group {11} leaves 23/110, more.
        RuleRow{"GroupLeavesTheRestAtMostTheLargestTerm", [] {
                    const Ratio r = R(3, 10);
                    return Verdicts{GroupKept(r, 2, 4, 20, 1.0 / 10, 1), GroupKept(r, 2, 4, 20, 1.0 / 11, 1),
                                    HoldsUnitSet(*LessUnit(r, 10), 1, 4, 20), HoldsUnitSet(*LessUnit(r, 11), 1, 4, 20)};
                }},
        // 1/5 + 1/20 in two terms in (2, 20], the group {5}: 1/20 is left, the
        // least one term up to 20 can be; for 1/5 + 1/21, 1/21 is less.
        RuleRow{"GroupLeavesTheRestAtLeastTheSmallestTerm", [] {
                    const Ratio r = SumOf({5, 20});
                    const Ratio beyond = SumOf({5, 21});
                    return Verdicts{GroupKept(r, 2, 2, 20, 1.0 / 5, 1), GroupKept(beyond, 2, 2, 20, 1.0 / 5, 1),
                                    HoldsUnitSet(*LessUnit(r, 5), 1, 5, 20), HoldsUnitSet(*LessUnit(beyond, 5), 1, 5, 20)};
                }},
        // 3/5 = 1/3 + 1/5 + 1/15 as a whole group, its sum rounded in
        // doubles; 1/3 + 1/5 + 1/16 leaves 1/240 to no term at all.
        RuleRow{"GroupFillsTheWholeSum", [] {
                    const Ratio r = R(3, 5);
                    const double beyond = 1.0 / 3 + 1.0 / 5 + 1.0 / 16;
                    return Verdicts{GroupKept(r, 3, 2, 20, 1.0 / 3 + 1.0 / 5 + 1.0 / 15, 3),
                                    GroupKept(r, 3, 2, 20, beyond, 3),
                                    HoldsUnitSet(*LessUnit(*LessUnit(*LessUnit(r, 3), 5), 15), 0, 2, 20),
                                    HoldsUnitSet(*LessUnit(*LessUnit(*LessUnit(r, 3), 5), 16), 0, 2, 20)};
                }},
        // No best yet: every last denominator up to 2^31 - 1 may change it.
        RuleRow{"LargestUsefulLastWithoutABest", [] {
                    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
                    return Verdicts{LargestUsefulLast(std::nullopt) >= top, LargestUsefulLast(std::nullopt) > top,
                                    LastDenominator({1, top}, 1).has_value(), LastDenominator({1, top + 1}, 1).has_value()};
                }}),
    testing_support::NameOfCase<RuleRow>);
// clang-format on

// The rules whose answer is a value (a residue, a count, a bound): the value
// each gives at its boundary, worked out by hand in the row's comment, so
// that the rule made one step tighter or one step looser fails its row.
// The tie 1/3 + 1/30 = 1/5 + 1/6 as the long doubles see it: equal with
// x87's 64-bit significands, so OvershootCut's test first holds at v = 3;
// below the cut with IEEE quad's, so it holds at v = 2 already. The run's
// starts begin one step below that, for the six-byte slack's rounding.
std::int64_t StartOneStepBelowTheTiesCut()
{
    const bool cutHoldsAtTheTie = SumOfUnits(3, 1) + 1 / 30.0L < SumOfUnits(5, 2);
    return cutHoldsAtTheTie ? 1 : 2;
}

struct ValueRow {
    const char* name;
    std::function<std::int64_t()> answer;
    std::int64_t expected;
};

std::ostream& operator<<(std::ostream& out, const ValueRow& row) { return out << row.name; }

class PruningRuleValues : public testing::TestWithParam<ValueRow> {};

TEST_P(PruningRuleValues, AnswerAtTheirBoundary) { EXPECT_EQ(GetParam().answer(), GetParam().expected); }

FactoredNumber Factored(WideInt n, const std::vector<std::int32_t>& primes)
{
    FactoredNumber factored;
    EXPECT_TRUE(FactorOverPrimes(n, primes, factored));
    return factored;
}

// The survivors of UnitLeavesDenominatorAbove in [first, last], one by one.
std::vector<std::int32_t> SurvivorsOneByOne(WideInt b, std::int32_t first, std::int32_t last, WideInt most)
{
    std::vector<std::int32_t> kept;
    for (std::int32_t d = first; d <= last; ++d)
        if (!UnitLeavesDenominatorAbove(b, d, most)) kept.push_back(d);
    return kept;
}

bool SurvivorsFromDivisorsAreThoseOneByOne(WideInt b, const std::vector<std::int32_t>& primes, std::int32_t first,
                                           std::int32_t last, WideInt most)
{
    std::vector<std::int32_t> found;
    const bool listed = FindChildrenWithinDenominator(b, Factored(b, primes), first, last, most, found);
    return listed && found == SurvivorsOneByOne(b, first, last, most);
}

std::int64_t NeedsOf(std::int32_t t)
{
    TopGroupMemo tables;
    return RunValueNeeds(tables, t).values;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, PruningRuleValues,
    testing::Values(
        // 12 = 4 x 3 and 8 = 4 x 2: 1/12 - 1/8 leaves 3 x 2 = 6 = b d / g^2.
        ValueRow{"UnitLeavesDenominatorAboveFromFactorsAtTheBound",
                [] { return UnitSharingLeavesDenominatorAbove(12, 8, 4, 6); }, false},
        ValueRow{"UnitLeavesDenominatorAboveFromFactorsJustPast",
                [] { return UnitSharingLeavesDenominatorAbove(12, 8, 4, 5); }, true},
        // b = 2^10 3^5: only d sharing much with b survive; the divisor walk
        // finds exactly the survivors, with and without one at each end.
        ValueRow{"ChildrenWithinDenominatorAreTheSurvivors",
                [] { return SurvivorsFromDivisorsAreThoseOneByOne(248832, {2, 3}, 100, 4000, 20000); }, true},
        ValueRow{"ChildrenWithinDenominatorAtASurvivorsEnd",
                // 1536 = 2^9 x 3 gives b d / g^2 = 162 x 1 = 162: most 162 keeps it.
                [] { return SurvivorsFromDivisorsAreThoseOneByOne(248832, {2, 3}, 1536, 1536, 162); }, true},
        ValueRow{"ChildrenWithinDenominatorListsTheEnd",
                [] {
                    std::vector<std::int32_t> found;
                    FindChildrenWithinDenominator(248832, Factored(248832, {2, 3}), 1536, 1536, 162, found);
                    return static_cast<std::int64_t>(found.size());
                }, 1},
        ValueRow{"ChildrenWithinDenominatorPastTheEnd",
                [] {
                    std::vector<std::int32_t> found;
                    FindChildrenWithinDenominator(248832, Factored(248832, {2, 3}), 1536, 1536, 161, found);
                    return static_cast<std::int64_t>(found.size());
                }, 0},
        // 3^2 in b and 9 up to 20: a bounded value may hold it all, and the
        // last denominator need not.
        ValueRow{"NoExcessPowerWhereABoundedValueHoldsIt",
                [] { return LastDenominatorHoldsTheExcessPower(R(1, 18), 3, 2, 20).has_value(); }, false},
        // 1/2^32 with one bounded value up to 100: 2^32 is more than it and
        // than any x below 2^31 can hold, so no class is left.
        ValueRow{"NoLastDenominatorHoldsAPowerBeyond32Bits",
                [] {
                    std::vector<ResidueClass> classes;
                    const Ratio r{1, WideInt{1} << 32};
                    const std::vector<std::int32_t> primes{2};
                    if (!FindLastDenominatorClasses(r, primes, 1, 1, 100, classes)) return std::int64_t{-1};
                    return static_cast<std::int64_t>(classes.size());
                }, 0},
        // 1/10 in three terms up to 20: the two after the smallest take at
        // least 2/20 = 1/10, and nothing is left for it.
        ValueRow{"NoSmallestTermWhereTheOthersTakeItAll",
                [] { return SmallestTermValue(R(1, 10), 3, 20).has_value(); }, false},
        // 1/21 = 1/(3 x 7), top power 7 up to 20: c = 1 x 3^-1 = 5 (mod 7).
        ValueRow{"TopGroupResidueOfTheTopPower", [] { return TopGroupResidue(Ratio{1, 21}, 7, 7); }, 5},
        // Modulo 7 with j in {1, 2}: 1/1 = 1, 1/2 = 4, both 5; 3 is out of reach.
        ValueRow{"FewestTermsOne", [] { return TopGroupMemo{}.FewestTerms(7, 2, 1); }, 1},
        ValueRow{"FewestTermsBoth", [] { return TopGroupMemo{}.FewestTerms(7, 2, 5); }, 2},
        ValueRow{"FewestTermsUnreachable", [] { return TopGroupMemo{}.FewestTerms(7, 2, 3); },
                TopGroupMemo::Unreachable},
        // Above eight values: 1 where 1/j is the residue for a j in range ...
        ValueRow{"FewestTermsManyValuesOne", [] { return TopGroupMemo{}.FewestTerms(101, 20, InverseModulo(20, 101)); }, 1},
        // ... and 2 where the j would be 21, one past the range.
        ValueRow{"FewestTermsManyValuesTwo", [] { return TopGroupMemo{}.FewestTerms(101, 20, InverseModulo(21, 101)); }, 2},
        // 15 = 5 x 3 (25 > 15): 1/3 + 1/2 = 5/6 cancels modulo 5 with one value, 10.
        // 1/17 + 1/2 + 1/3 + 1/4 + 1/5 = 1369/1020 = 37^2/1020, and no other
        // sum of 1/17 with some 1/j, j <= 5, holds 37: the prime is found only
        // as the root of a square.
        ValueRow{"FewestToCancelThroughAPrimesSquare", [] { return TopGroupMemo{}.FewestToCancel(37, 17, 5); }, 4},
        ValueRow{"RunValueNeedsOne", [] { return NeedsOf(15); }, 1},
        // 33 = 11 x 3: only 1/3 + 1/1 + 1/2 = 11/6 cancels modulo 11: two values.
        ValueRow{"RunValueNeedsTwo", [] { return NeedsOf(33); }, 2},
        // 39 = 13 x 3: 4/3, 5/6 and 11/6 miss 13.
        ValueRow{"RunValueNeedsUnreachable",
                [] { return NeedsOf(39); }, TopGroupMemo::Unreachable},
        // 49 = 7^2: s^2 is not above t, the rule says nothing.
        ValueRow{"RunValueNeedsNothingOfASquare",
                [] { return NeedsOf(49); }, 0},
        // L = 20, x = 1000: 1/19 + 1/20 - 1/1000 = 0.101632; 1/c >= that for
        // c <= 9 (1/9 = 0.111, 1/10 = 0.100), one more for the roundings.
        ValueRow{"LargestFreeLastOneAboveTheLastFree", [] { return LargestFreeLast(20, 1000); }, 10},
        // Every value fits where 1/x exceeds 1/(L-1) + 1/L.
        ValueRow{"LargestFreeLastWhereEveryValueFits", [] { return LargestFreeLast(20, 9); },
                2147483647},
        // 2/5 lies between the runs of five from 11 (0.389) and from 10
        // (0.446): 10 comes nearest from above, and 9, 10, 11 are kept.
        ValueRow{"RunAloneStartsBelowTheNearest",
                [] { return static_cast<std::int64_t>(RunAloneStarts(R(2, 5), 4, {1, 100}).first); }, 9},
        ValueRow{"RunAloneStartsAboveTheNearest",
                [] { return static_cast<std::int64_t>(RunAloneStarts(R(2, 5), 4, {1, 100}).last); }, 11},
        // Within the starts given: from 10 on only 10 and 11.
        ValueRow{"RunAloneStartsWithinTheStartsGiven",
                [] { return static_cast<std::int64_t>(RunAloneStarts(R(2, 5), 4, {10, 100}).first); }, 10},
        // r = 1, L = 20, x = 1000: OvershootCut acts at v where
        // 1/(v + 1) + 1/1000 < 1/19 + 1/20, first at v = 9 (1/10 + 1/1000 =
        // 0.101 < 0.10263); the window starts two below, for the roundings.
        ValueRow{"RunWindowLow", [] { return WindowOfRun(20, 1, 1000, true).low; }, 7},
        // r = 1, L = 6, x = 30 at a tie: 1/3 + 1/30 = 1/5 + 1/6 = 11/30
        // exactly, so where the run starts at v = 2 the six-byte slack decides
        // whether OvershootCut acts. The starts begin one step below the first
        // v where the long doubles' cut test holds: at the tie itself where
        // they see it exactly, below it where they round it the other way.
        ValueRow{"RunStartsHoldATieWithTheCut",
                 [] {
                     return static_cast<std::int64_t>(
                         RunStartRange(WindowOfRun(6, 1, 30, false), 1, 0, 0, 0, 6).first);
                 },
                 StartOneStepBelowTheTiesCut()},
        // No cut just above: 1/v + 1/(v + 1) + 1/1000 >= 1/18 + 1/19 + 1/20 =
        // 0.15819 up to v = 12 (0.1613), not at 13 (0.1494): the window ends one
        // above 12.
        ValueRow{"RunWindowHigh", [] { return WindowOfRun(20, 1, 1000, true).high; }, 13},
        // At depth 1 nothing is above: the window goes to the limit.
        ValueRow{"RunWindowHighAtTheTop", [] { return WindowOfRun(20, 1, 1000, false).high; }, 20},
        // Modulo 7 with j in {1, 2, 3}: 1/1 = 1, 1/2 = 4, 1/3 = 5; only all
        // three reach 3 (1 + 4 + 5 = 10).
        ValueRow{"FewestTermsAllThree", [] { return TopGroupMemo{}.FewestTerms(7, 3, 3); }, 3},
        // 1/2 = 1/v + 1/x with x <= 7: v >= 1/(1/2 - 1/7) = 14/5, so 3; 2
        // leaves nothing for x.
        ValueRow{"SmallestPairValueRoundsUp",
                 [] { return static_cast<std::int64_t>(SmallestPairValue(R(1, 2), 7).value_or(0)); }, 3},
        // Three values up to 2^31 - 1, far above 2^60: the product is exact,
        // not saturated below what a remainder's denominator can reach.
        ValueRow{"ProductOfLargestDistinctExactNear2To93", [] {
                     const std::int64_t top = 2147483647;
                     return std::int64_t{ProductOfLargestDistinct(top, 3) == WideInt{top} * (top - 1) * (top - 2)};
                 }, 1},
        // 1/30011 + 1/(2^31 - 1): the stepped pair finds x at the top of 32
        // bits.
        // 25/144 = 1/9 + 1/16 with one bounded value in (8, 9]: 9 itself may
        // hold 3^2, so 3 says nothing of x, and 16 stays possible.
        ValueRow{"LastDenominatorClassesWithTheHolderAtTheTop",
                 [] { return std::int64_t{ClassesHold(R(25, 144), 1, 8, 9, 16)}; }, 1},
        ValueRow{"PairLastWholeAtTheTopOfThirtyTwoBits",
                 [] { return std::int64_t{CandidatesHold(SumOf({30011, 2147483647}), {30011, 2147483647}, 30011)}; },
                 1}),
    testing_support::NameOfCase<ValueRow>);
// clang-format on

} // namespace
} // namespace unitfrac
