// The rules table: each rule of pruning_rules.h at its boundary. A row holds
// the rule's answer where it just lets a case through and where it just
// holds nothing (or the value it gives there, worked out by hand in the
// row's comment), so that the rule made one step tighter or one step looser
// fails its row. The searches' tables show each rule deciding a pass.
#include "unitfrac/pruning_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "unitfrac/number_theory/factored_number.h"
#include "unitfrac/number_theory/modular.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/tests/test_cases.h"

namespace unitfrac {
namespace {

struct RuleRow {
    const char* name;
    std::function<std::int64_t()> answer;
    std::int64_t expected;
};

std::ostream& operator<<(std::ostream& out, const RuleRow& row) { return out << row.name; }

class PruningRules : public testing::TestWithParam<RuleRow> {};

TEST_P(PruningRules, AnswerAtTheirBoundary) { EXPECT_EQ(GetParam().answer(), GetParam().expected); }

FactoredNumber Factored(WideInt n, std::vector<std::int32_t> primes)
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

bool SurvivorsFromDivisorsAreThoseOneByOne(WideInt b, std::vector<std::int32_t> primes, std::int32_t first,
                                           std::int32_t last, WideInt most)
{
    std::vector<std::int32_t> found;
    const bool listed = FindChildrenWithinDenominator(b, Factored(b, primes), first, last, most, found);
    return listed && found == SurvivorsOneByOne(b, first, last, most);
}

std::int64_t Inverse(std::int64_t x, std::int64_t s) { return InverseModulo(x, s); }

std::int64_t NeedsOf(std::int32_t t)
{
    TopGroupTables tables;
    return RunValueNeeds(tables, t).values;
}

const double MarginOfOne = SlackMargin(1.0);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, PruningRules,
    testing::Values(
        // 12 = 4 x 3 and 8 = 4 x 2: 1/12 - 1/8 leaves 3 x 2 = 6 = b d / g^2.
        RuleRow{"UnitLeavesDenominatorAboveFromFactorsAtTheBound",
                [] { return UnitLeavesDenominatorAbove(12, Factored(12, {2, 3}), 8, 6); }, false},
        RuleRow{"UnitLeavesDenominatorAboveFromFactorsJustPast",
                [] { return UnitLeavesDenominatorAbove(12, Factored(12, {2, 3}), 8, 5); }, true},
        // b = 2^10 3^5: only d sharing much with b survive; the divisor walk
        // finds exactly the survivors, with and without one at each end.
        RuleRow{"ChildrenWithinDenominatorAreTheSurvivors",
                [] { return SurvivorsFromDivisorsAreThoseOneByOne(248832, {2, 3}, 100, 4000, 20000); }, true},
        RuleRow{"ChildrenWithinDenominatorAtASurvivorsEnd",
                // 1536 = 2^9 x 3 gives b d / g^2 = 162 x 1 = 162: most 162 keeps it.
                [] { return SurvivorsFromDivisorsAreThoseOneByOne(248832, {2, 3}, 1536, 1536, 162); }, true},
        RuleRow{"ChildrenWithinDenominatorListsTheEnd",
                [] {
                    std::vector<std::int32_t> found;
                    FindChildrenWithinDenominator(248832, Factored(248832, {2, 3}), 1536, 1536, 162, found);
                    return static_cast<std::int64_t>(found.size());
                }, 1},
        RuleRow{"ChildrenWithinDenominatorPastTheEnd",
                [] {
                    std::vector<std::int32_t> found;
                    FindChildrenWithinDenominator(248832, Factored(248832, {2, 3}), 1536, 1536, 161, found);
                    return static_cast<std::int64_t>(found.size());
                }, 0},
        // 1/21 = 1/(3 x 7), top power 7 up to 20: c = 1 x 3^-1 = 5 (mod 7).
        RuleRow{"TopGroupResidueOfTheTopPower", [] { return TopGroupResidue(Ratio{1, 21}, 7, 7); }, 5},
        // 1/9 has no 7: the group sums to 0.
        RuleRow{"TopGroupResidueWithoutThePrime", [] { return TopGroupResidue(Ratio{1, 9}, 7, 7); }, 0},
        RuleRow{"TopGroupsFitTheCountAtTheCount", [] { return TopGroupsFitTheCount(3, 3); }, true},
        RuleRow{"TopGroupsFitTheCountPastIt", [] { return TopGroupsFitTheCount(4, 3); }, false},
        // Modulo 7 with j in {1, 2}: 1/1 = 1, 1/2 = 4, both 5; 3 is out of reach.
        RuleRow{"FewestTermsOne", [] { return TopGroupTables{}.FewestTerms(7, 2, 1); }, 1},
        RuleRow{"FewestTermsBoth", [] { return TopGroupTables{}.FewestTerms(7, 2, 5); }, 2},
        RuleRow{"FewestTermsUnreachable", [] { return TopGroupTables{}.FewestTerms(7, 2, 3); },
                TopGroupTables::Unreachable},
        // Above eight values: 1 where 1/j is the residue for a j in range ...
        RuleRow{"FewestTermsManyValuesOne", [] { return TopGroupTables{}.FewestTerms(101, 20, Inverse(20, 101)); }, 1},
        // ... and 2 where the j would be 21, one past the range.
        RuleRow{"FewestTermsManyValuesTwo", [] { return TopGroupTables{}.FewestTerms(101, 20, Inverse(21, 101)); }, 2},
        // 15 = 5 x 3 (25 > 15): 1/3 + 1/2 = 5/6 cancels modulo 5 with one value, 10.
        RuleRow{"RunValueNeedsOne", [] { return NeedsOf(15); }, 1},
        // 33 = 11 x 3: only 1/3 + 1/1 + 1/2 = 11/6 cancels modulo 11: two values.
        RuleRow{"RunValueNeedsTwo", [] { return NeedsOf(33); }, 2},
        // 39 = 13 x 3: 4/3, 5/6 and 11/6 miss 13.
        RuleRow{"RunValueNeedsUnreachable",
                [] { return NeedsOf(39); }, TopGroupTables::Unreachable},
        // 49 = 7^2: s^2 is not above t, the rule says nothing.
        RuleRow{"RunValueNeedsNothingOfASquare",
                [] { return NeedsOf(49); }, 0},
        // 2^-30 (2 + 1) for a target of 1.
        RuleRow{"SlackMarginOfOne", [] { return static_cast<std::int64_t>(std::ldexp(MarginOfOne, 30) * 4); }, 12},
        // L = 20, x = 1000: 1/19 + 1/20 - 1/1000 = 0.101632; 1/c >= that for
        // c <= 9 (1/9 = 0.111, 1/10 = 0.100), one more for the roundings.
        RuleRow{"LargestFreeLastOneAboveTheLastFree", [] { return LargestFreeLast(20, 1000, MarginOfOne); }, 10},
        // Every value fits where 1/x exceeds 1/(L-1) + 1/L.
        RuleRow{"LargestFreeLastWhereEveryValueFits", [] { return LargestFreeLast(20, 9, MarginOfOne); },
                2147483647},
        // r = 1, L = 20, x = 1000: OvershootCut acts at v where
        // 1/(v + 1) + 1/1000 < 1/19 + 1/20, first at v = 9 (1/10 + 1/1000 =
        // 0.101 < 0.10263); the window starts two below, for the roundings.
        RuleRow{"RunWindowLow", [] { return WindowOfRun(20, 1, 1000, MarginOfOne, true).low; }, 7},
        // No cut just above: 1/v + 1/(v + 1) + 1/1000 >= 1/18 + 1/19 + 1/20 =
        // 0.15819 up to v = 12 (0.1613), not at 13 (0.1494): the window ends one
        // above 12.
        RuleRow{"RunWindowHigh", [] { return WindowOfRun(20, 1, 1000, MarginOfOne, true).high; }, 13},
        // At depth 1 nothing is above: the window goes to the limit.
        RuleRow{"RunWindowHighAtTheTop", [] { return WindowOfRun(20, 1, 1000, MarginOfOne, false).high; }, 20}),
    NameOfCase<RuleRow>);
// clang-format on

} // namespace
} // namespace unitfrac
