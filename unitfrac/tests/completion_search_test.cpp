// SPDX-License-Identifier: MIT
// The completion search against stepping every tuple, with and without a
// filter, a bound and sets taken.
#include "unitfrac/internal/completion_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <vector>

#include "unitfrac/number_theory/internal/ratio.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

using Set = std::vector<std::int32_t>;

struct Query {
    std::int64_t a;
    std::int64_t b;
    int count;
    std::int32_t low;
    std::int32_t high;
};

// Every increasing tuple of the range, summed exactly.
void Enumerate(const Query& q, Set& building, std::int32_t from, Ratio rest, std::vector<Set>& out)
{
    if (static_cast<int>(building.size()) == q.count) {
        if (rest.numerator == 0) out.push_back(building);
        return;
    }
    for (std::int32_t d = from; d <= q.high; ++d) {
        const Ratio next = *LessUnit(rest, d);
        if (next.numerator < 0) continue;
        building.push_back(d);
        Enumerate(q, building, d + 1, next, out);
        building.pop_back();
    }
}

std::vector<Set> SteppedSets(const Query& q)
{
    std::vector<Set> sets;
    Set building;
    Enumerate(q, building, q.low + 1, *Reduced(q.a, q.b), sets);
    return sets;
}

CompletionQuery QueryOf(const Query& q, const std::vector<std::int32_t>& primes)
{
    return {*Reduced(q.a, q.b), q.count, q.low, q.high, primes};
}

const auto KeepEveryPrefix = [](std::span<const std::int32_t>, UnitSetOffer) { return true; };

// Every set, none taken: the bound never moves, so each one is seen.
std::vector<Set> FoundSets(const Query& q)
{
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    std::vector<Set> sets;
    CompletionBound none;
    TopGroupMemo tables;
    EXPECT_NE(CompletionEnd::TooWide, FindFirstCompletion(QueryOf(q, primes), none,
                                                          {KeepEveryPrefix,
                                                           [&](std::span<const std::int32_t> set) {
                                                               sets.emplace_back(set.begin(), set.end());
                                                               return false;
                                                           }},
                                                          tables));
    std::sort(sets.begin(), sets.end());
    return sets;
}

struct SetCase {
    const char* name;
    Query query;
    std::vector<Set> sets;
};

std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.name; }

class CompletionSets : public testing::TestWithParam<SetCase> {};

TEST_P(CompletionSets, AreExactlyTheSetsThatSumToTheFraction)
{
    EXPECT_THAT(FoundSets(GetParam().query), testing::ElementsAreArray(GetParam().sets));
    EXPECT_THAT(SteppedSets(GetParam().query), testing::ElementsAreArray(GetParam().sets));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, CompletionSets,
    testing::Values(
        SetCase{"OneInThree", {1, 1, 3, 1, 12}, {{2, 3, 6}}},
        SetCase{"Single", {1, 7, 1, 3, 12}, {{7}}},
        SetCase{"SingleOutOfRange", {1, 7, 1, 7, 12}, {}},
        SetCase{"Pairs", {2, 21, 2, 1, 300}, {{11, 231}, {12, 84}, {14, 42}, {15, 35}}},
        // 2 3 7 42 lies above the range.
        SetCase{"OneInFour", {1, 1, 4, 1, 30}, {{2, 3, 8, 24}, {2, 3, 9, 18}, {2, 3, 10, 15}, {2, 4, 5, 20}, {2, 4, 6, 12}}},
        // 13^2 is above the range: of 13, 26 and 39 only 39 leaves no 13.
        SetCase{"PlacedPrime", {5, 26, 3, 1, 40}, {{8, 24, 39}, {9, 18, 39}, {10, 15, 39}}},
        SetCase{"PlacedPrimeFindsNothing", {3, 13, 3, 1, 30}, {}},
        // A prime above the range can never leave the sum.
        SetCase{"PrimeAboveRange", {1, 31, 2, 1, 30}, {}},
        // 8 = 2^3 needs a multiple of 8 among the terms.
        SetCase{"PrimePower", {7, 24, 3, 1, 30}, {{5, 20, 24}, {6, 12, 24}, {8, 9, 18}, {8, 10, 15}}},
        // 21 shares 3 with 60: without it, 60 x 21 is more than 29 x 30 can hold.
        SetCase{"SmallestSharingAFactor", {7, 60, 3, 1, 30}, {{21, 28, 30}}}),
    testing_support::NameOfCase<SetCase>);
// clang-format on

// Sets built to sum to the query, in ranges too wide to step, where a bound
// of the search meets them: it must find each.
struct KnownSetCase {
    const char* name;
    Set set;
    std::int32_t high; // the range is (0, high]
};

std::ostream& operator<<(std::ostream& out, const KnownSetCase& c) { return out << c.name; }

class KnownCompletions : public testing::TestWithParam<KnownSetCase> {};

TEST_P(KnownCompletions, AreFound)
{
    const KnownSetCase& c = GetParam();
    Ratio sum{0, 1};
    for (const std::int32_t d : c.set) sum = *Reduced(sum.numerator * d + sum.denominator, sum.denominator * d);
    const Query q{static_cast<std::int64_t>(sum.numerator), static_cast<std::int64_t>(sum.denominator),
                  static_cast<int>(c.set.size()), 0, c.high};
    EXPECT_THAT(FoundSets(q), testing::Contains(c.set));
}

INSTANTIATE_TEST_SUITE_P(Unitfrac, KnownCompletions,
                         testing::Values(
        // No prime is placed (13^2 and 11^2 lie in range): the smallest term
        // is stepped up to high - count + 1.
                             KnownSetCase{"TopValuesOfTheRange", {350, 351, 352}, 352},
        // After 3 the remainder 1/175 + 1/176 has the denominator 175 x 176,
        // the product of the two largest values: 3 must not be skipped.
                             KnownSetCase{"SmallestLeavingTheProductOfTheTwoLargest", {3, 175, 176}, 176}),
                         testing_support::NameOfCase<KnownSetCase>);

// The search against stepping every tuple, over small ranges where each of
// its rules acts: primes with few multiples, prime powers, pairs, bounds.
TEST(CompletionSets, AgreeWithSteppingEveryTuple)
{
    for (std::int64_t b = 2; b <= 40; ++b)
        for (std::int64_t a = 1; a < 2 * b; ++a) {
            if (std::gcd(a, b) != 1) continue;
            for (const Query q :
                 {Query{a, b, 2, 1, 45}, Query{a, b, 3, 1, 30}, Query{a, b, 3, 4, 26}, Query{a, b, 4, 1, 18}})
                ASSERT_EQ(FoundSets(q), SteppedSets(q))
                    << a << "/" << b << " in " << q.count << " terms in (" << q.low << ", " << q.high << "]";
        }
}

// Three terms up to `high`, the third from the first two.
std::vector<Set> SteppedTriples(const Ratio& sum, std::int32_t high)
{
    std::vector<Set> sets;
    for (std::int32_t u = 2; u <= high; ++u) {
        const Ratio afterU = *LessUnit(sum, u);
        if (afterU.numerator <= 0) continue;
        for (std::int32_t v = u + 1; v <= high; ++v) {
            const Ratio afterV = *LessUnit(afterU, v);
            if (afterV.numerator <= 0) continue;
            if (afterV.denominator % afterV.numerator != 0) continue;
            const WideInt w = afterV.denominator / afterV.numerator;
            if (w > v && w <= high) sets.push_back({u, v, static_cast<std::int32_t>(w)});
        }
    }
    return sets;
}

// 37^2 is above the range and 37 has 35 multiples in it: the top group of 37
// is grown one value at a time, too many for halves.
#ifdef SANITIZED_BUILD
constexpr std::int64_t LargestNumeratorOverManyValues = 3;
#else
constexpr std::int64_t LargestNumeratorOverManyValues = 12;
#endif

TEST(CompletionSets, AgreeWithSteppingWhereATopGroupHasManyValues)
{
    constexpr std::int32_t High = 1300;
    for (const std::int64_t cofactor : {1, 2, 3})
        for (std::int64_t a = 1; a <= LargestNumeratorOverManyValues; ++a) {
            const std::int64_t denominator = 37 * cofactor * 12;
            const Ratio sum = *Reduced(a, denominator);
            if (sum.denominator % 37 != 0) continue;
            const std::vector<std::int32_t> primes = PrimesOf(static_cast<std::int64_t>(sum.denominator));
            std::vector<Set> found;
            CompletionBound none;
            TopGroupMemo tables;
            ASSERT_NE(CompletionEnd::TooWide, FindFirstCompletion({sum, 3, 1, High, primes}, none,
                                                                  {KeepEveryPrefix,
                                                                   [&](std::span<const std::int32_t> set) {
                                                                       found.emplace_back(set.begin(), set.end());
                                                                       return false;
                                                                   }},
                                                                  tables));
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, SteppedTriples(sum, High)) << a << "/" << 37 * cofactor * 12;
        }
}

// 1/19 + 1/38 + 1/57 + 1/76 + 1/95 = 137/1140: a top group of 19 (19 x 19
// is above 360) that is the whole sum, with as many members as terms, placed
// by halves: the sum of its reciprocals in doubles meets the room exactly at
// its edge, and its size the most members.
TEST(CompletionSets, PlaceAWholeSumAsOneTopGroupByHalves)
{
    const Query q{137, 1140, 5, 1, 360};
    const std::vector<Set> found = FoundSets(q);
    EXPECT_THAT(found, testing::Contains(Set{19, 38, 57, 76, 95}));
    for (const Set& set : found) {
        Ratio rest = *Reduced(q.a, q.b);
        for (const std::int32_t d : set) rest = *LessUnit(rest, d);
        EXPECT_EQ(rest.numerator, 0) << testing::PrintToString(set);
    }
}

// 7/44 = 1/11 + 1/33 + 1/44 + 1/66 is one top group of 11, placed by
// halves of the multiples 11 ... 88; its sum in doubles, 1/11 + 1/33 +
// 1/44 from the first half and 1/66 from the second, comes out above 7/44
// in doubles, and the group's room holds it.
TEST(CompletionSets, PlaceAWholeSumAsOneTopGroupWhoseDoublesRoundAbove)
{
    EXPECT_THAT(FoundSets(Query{7, 44, 4, 0, 88}), testing::Contains(Set{11, 33, 44, 66}));
}

// Where each set is taken it becomes the bound: the search ends with the
// first set in the lexicographic order, and passes over most others.
TEST(CompletionSets, EndWithTheFirstSetWhereEachIsTaken)
{
    const Query q{1, 2, 4, 2, 60};
    const std::vector<Set> all = SteppedSets(q);
    ASSERT_GT(all.size(), 3u);
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    std::vector<Set> taken;
    CompletionBound bound;
    TopGroupMemo tables;
    ASSERT_NE(CompletionEnd::TooWide, FindFirstCompletion(QueryOf(q, primes), bound,
                                                          {KeepEveryPrefix,
                                                           [&](std::span<const std::int32_t> set) {
                                                               taken.emplace_back(set.begin(), set.end());
                                                               return true;
                                                           }},
                                                          tables));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), all.front());
    EXPECT_TRUE(std::is_sorted(taken.rbegin(), taken.rend())) << "each taken set below the one before";
    EXPECT_EQ(bound.values, all.front());
    EXPECT_LT(taken.size(), all.size());
}

// Below a bound only the sets below it come, and where it is inclusive the
// bound itself too.
TEST(CompletionSets, KeepBelowTheBoundTheyAreGiven)
{
    const Query q{1, 2, 4, 2, 60};
    const std::vector<Set> all = SteppedSets(q);
    const Set& middle = all[all.size() / 2];
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    for (const bool inclusive : {false, true}) {
        CompletionBound bound{middle, inclusive, true};
        std::vector<Set> seen;
        TopGroupMemo tables;
        ASSERT_NE(CompletionEnd::TooWide, FindFirstCompletion(QueryOf(q, primes), bound,
                                                              {KeepEveryPrefix,
                                                               [&](std::span<const std::int32_t> set) {
                                                                   seen.emplace_back(set.begin(), set.end());
                                                                   return false;
                                                               }},
                                                              tables));
        std::sort(seen.begin(), seen.end());
        std::vector<Set> below(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2 + inclusive));
        EXPECT_EQ(seen, below) << (inclusive ? "inclusive" : "exclusive");
    }
}

TEST(CompletionSets, LeaveOutWhatTheFilterRefusesAndKeepTheRest)
{
    const Query q{1, 2, 3, 2, 60};
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    std::vector<Set> found;
    std::vector<Set> asked;
    CompletionBound none;
    TopGroupMemo tables;
    ASSERT_NE(CompletionEnd::TooWide, FindFirstCompletion(QueryOf(q, primes), none,
                                                          {[&](std::span<const std::int32_t> prefix, UnitSetOffer) {
                                                               asked.emplace_back(prefix.begin(), prefix.end());
                                                               return prefix.front() != 4;
                                                           },
                                                           [&](std::span<const std::int32_t> set) {
                                                               found.emplace_back(set.begin(), set.end());
                                                               return false;
                                                           }},
                                                          tables));
    std::vector<Set> kept;
    for (const Set& set : SteppedSets(q))
        if (set.front() != 4) kept.push_back(set);
    for (const Set& set : kept) EXPECT_THAT(found, testing::Contains(set));
    for (const Set& set : found) EXPECT_NE(set.front(), 4);
    // Prefixes come smallest value first.
    for (const Set& prefix : asked) EXPECT_TRUE(std::is_sorted(prefix.begin(), prefix.end()));
}

// A set that the filter offers where it drops a prefix is weighed against
// the bound and taken as one the search found: the search ends with it where
// it is the first, and says that it took one.
TEST(CompletionSets, TakeWhatTheFilterOffersAsTheirOwn)
{
    const Query q{1, 2, 4, 2, 60};
    const std::vector<Set> all = SteppedSets(q);
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    // Not a set that sums to the fraction: only the offer brings it.
    const Set offered{3, 4, 5, 6};
    ASSERT_LT(offered, all.front());
    std::vector<Set> taken;
    CompletionBound bound;
    TopGroupMemo tables;
    const CompletionEnd end = FindFirstCompletion(QueryOf(q, primes), bound,
                                                  {[&](std::span<const std::int32_t> prefix, UnitSetOffer offer) {
                                                       if (prefix.size() == 1 && prefix.front() == 3) {
                                                           offer(offered);
                                                           return false;
                                                       }
                                                       return true;
                                                   },
                                                   [&](std::span<const std::int32_t> set) {
                                                       taken.emplace_back(set.begin(), set.end());
                                                       return true;
                                                   }},
                                                  tables);
    EXPECT_EQ(end, CompletionEnd::Taken);
    EXPECT_EQ(bound.values, offered);
    EXPECT_THAT(taken, testing::Contains(offered));
}

// A search that takes nothing says so, and leaves the bound where it was.
TEST(CompletionSets, SayWhereTheyTookNothing)
{
    const Query q{1, 2, 4, 2, 60};
    const std::vector<std::int32_t> primes = PrimesOf(q.b);
    CompletionBound bound;
    TopGroupMemo tables;
    EXPECT_EQ(FindFirstCompletion(QueryOf(q, primes), bound,
                                  {KeepEveryPrefix, [](std::span<const std::int32_t>) { return false; }}, tables),
              CompletionEnd::NoneTaken);
    EXPECT_FALSE(bound.active);
}

} // namespace
} // namespace unitfrac
