// SPDX-License-Identifier: MIT
// The bounded denominators that complete a prefix once its last denominator
// is fixed, for as many as nine of them: sets of distinct values in
// (low, high] whose unit fractions sum to a given fraction exactly, searched
// for the first set in the lexicographic order that the caller takes.
//
// A state is the sum a/b (in lowest terms) that `count` terms still to come,
// all above `low`, must make. It holds nothing where SumFitsTheRange,
// RemainderFitsLargestValues (with ProductOfLargestDistinct),
// PrimePowerHasAHolder or TopGroupsFitTheCount (pruning_rules.h) rule it
// out. Otherwise the search
//  - places a top group at once (TopGroupResidue): the subsets J of the j in
//    range with sum of 1/j = c_s, met in the middle (each subset of one half
//    of the values with those of the other half that complete its residue)
//    or grown one value at a time with the last looked up by its residue,
//    each leaving the terms after it a sum they can make
//    (GroupLeavesTheRestTheirRange); after it no term is a multiple of the
//    top power;
//  - or steps the smallest term d through NextDenominatorRange from
//    SmallestTermValue on, past each d that UnitLeavesDenominatorAbove
//    excludes (where b is large, the d it lets through come from the divisors
//    of b, ChildrenWithinDenominator), and past each d whose remainder the
//    first rules above rule out; two terms are a pair (SmallestPairValue,
//    FindPairCandidates), one is the quotient.
// Order: every set of the branch of a smallest term d sorts before every set
// of the branch d + 1, whatever else is chosen already (both hold the same
// values below d, and d is smaller than what the second holds from there
// on). So the search wants only sets below a bound, makes each set the
// caller takes the new bound, and skips every branch whose first values
// already sort above it: it ends with the first set the caller takes, in the
// lexicographic order, among those below the bound it was given.
//
// Width. A pass of k <= 10 terms starts a query at a node of depth n with the
// remainder's denominator below 2^(15 (n + 1)) (the typed denominator and n
// values, each below 2^15) times x < 2^31, so below 2^(15 n + 46), for
// k - 1 - n terms; a state with t more terms chosen is kept only while its
// denominator is at most 2^(15 (k - 1 - n - t)) (RemainderFitsLargestValues).
// So every kept denominator is below min(2^(15 u + 46), 2^(135 - 15 u)) <=
// 2^91 for u = n + t, and what it multiplies stays below 2^110. Each step
// still checks, and the search says where one would not fit.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "unitfrac/internal/function_ref.h"
#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/internal/top_group_placement.h"
#include "unitfrac/internal/unit_pair_search.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// The most terms the search takes (see Width above).
inline constexpr int MaxCompletionCount = 9;

struct CompletionQuery {
    Ratio sum;                            // in lowest terms, above 0
    int count = 0;                        // 1..MaxCompletionCount
    std::int32_t low = 0;                 // every term above low ...
    std::int32_t high = 0;                // ... and at most high, below 2^15
    std::span<const std::int32_t> primes; // every prime of the sum's denominator
};

// The sets wanted sort below `values` (a set of `count` values, in
// increasing order), or equal to it where `inclusive`; every set where
// `active` is false. The search makes each set the caller takes the bound.
struct CompletionBound {
    std::vector<std::int32_t> values;
    bool inclusive = false;
    bool active = false;
    int tightenings = 0; // how often TightenTo has moved it

    // Whether `set` (in increasing order) is wanted.
    bool Admits(std::span<const std::int32_t> set) const
    {
        if (!active) return true;
        const auto order = std::lexicographical_compare_three_way(set.begin(), set.end(), values.begin(), values.end());
        return std::is_lt(order) || (std::is_eq(order) && inclusive);
    }

    // Every set wanted again, with the storage kept.
    void Clear()
    {
        values.clear();
        inclusive = false;
        active = false;
        tightenings = 0;
    }

    // Only sets below `set` are wanted from now on.
    void TightenTo(std::span<const std::int32_t> set)
    {
        values.assign(set.begin(), set.end());
        inclusive = false;
        active = true;
        ++tightenings;
    }
};

// A set, in increasing order, valid only during the call; true where the
// caller takes it.
using UnitSetReport = FunctionRef<bool(std::span<const std::int32_t>)>;

// A whole set that the prefix filter met where it drops a prefix (the one
// set below it that it still wants): the search weighs it against the bound
// and hands it to `take` as one of its own.
using UnitSetOffer = FunctionRef<void(std::span<const std::int32_t>)>;

// The smallest values of a set, in increasing order, as far as the search
// knows them; false drops every set that begins so.
using UnitSetPrefixFilter = FunctionRef<bool(std::span<const std::int32_t>, UnitSetOffer)>;

struct CompletionHooks {
    // The smallest values of a set, in increasing order, as far as they are
    // known: false drops every set that begins so, and a set it offers
    // before it answers is treated as found.
    UnitSetPrefixFilter prefix;
    // A whole set below the bound, in increasing order: true where taken.
    UnitSetReport take;
};

// How a search ended: with the sets it took (the last one is the bound),
// with none, or where a value would leave 128 bits (see Width).
enum class CompletionEnd { NoneTaken, Taken, TooWide };

// Whether the rules leave the query's sum possible at all: false where no
// set of `count` values in its range can make it.
bool CompletionMayExist(const CompletionQuery& query, TopGroupMemo& tables);

// The lists a completion search fills, kept by its caller from one search
// to the next, so that a search allocates only where a list outgrows those
// of the searches before it. One search at a time uses it.
struct CompletionStorage {
    std::vector<std::int32_t> primes; // of the sum's denominator, growing with the values chosen
    std::vector<std::size_t> primesKnown;
    std::vector<std::int32_t> values; // chosen, in the order chosen
    std::vector<std::int64_t> closedPowers;
    std::vector<std::int32_t> sorted;
    std::vector<std::int64_t> inverses;
    // The smallest term's values that stay within the denominator
    // (ChildrenWithinDenominator), by the count of terms left: one list for
    // each depth of the search.
    std::array<std::vector<std::int32_t>, MaxCompletionCount + 1> smallestTerms;
    UnitPairScratch pairs;
    std::deque<TopGroupPlacement> placements; // one per depth of placing; a deque keeps each in place
};

// Gives the caller, one by one, sets below the bound, each below every set
// it took before, until none is left that it has not seen; the bound is
// the last one it took. Where a value would leave 128 bits, the caller
// must find the sets another way.
CompletionEnd FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                                  TopGroupMemo& tables, CompletionStorage& storage);

// The same with storage of its own.
CompletionEnd FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                                  TopGroupMemo& tables);

} // namespace unitfrac
