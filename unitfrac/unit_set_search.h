// Every set of distinct denominators in a range whose unit fractions sum to
// a given fraction exactly: what the bounded positions of a prefix must hold
// once its last denominator is fixed. Pure number theory, in no particular
// order; the caller puts what it finds in the order it needs.
//
// The search leans on one fact: a prime power q^f exactly dividing the
// reduced denominator of the sum must divide one of the denominators
// (PrimePowerHasAHolder, pruning_rules.h). So a prime power with no multiple
// left in the range ends the branch. Where the range holds no multiple of
// q^(f+1), the denominators that q^f divides are c q^f with q not dividing
// c, and the sum keeps fewer factors q only where the c of the set satisfy
// sum of 1/c = a/(b/q^f) (mod q); where q^f has few multiples in range, those
// subsets are placed first (the last member looked up by its residue), and no
// other multiple of q^f may join after. Otherwise the smallest denominator is
// stepped through NextDenominatorRange, past each d that
// UnitLeavesDenominatorAbove excludes, and the last two are a pair
// (SmallestPairValue, FindPairCandidates). A branch ends where the sum does
// not fit the range (SumFitsTheRange, RemainderFitsLargestValues).
#pragma once

#include <cstdint>
#include <span>

#include "unitfrac/function_ref.h"
#include "unitfrac/number_theory/wide_int.h"

namespace unitfrac {

struct UnitSetQuery {
    WideInt numerator = 0; // the sum, a/b > 0, any common factor, both below 2^110
    WideInt denominator = 1;
    int count = 0;           // how many denominators, at least 1
    std::int32_t low = 0;    // every denominator above low ...
    std::int32_t high = 0;   // ... and at most high, below 2^15
    std::span<const std::int32_t> primes; // every prime of b (more do no harm)
};

// The set, in increasing order, valid only during the call; true where the
// caller takes it.
using UnitSetReport = FunctionRef<bool(std::span<const std::int32_t>)>;

// The smallest values of a set, in increasing order, as far as the search
// knows them; false drops every set that begins so.
using UnitSetPrefixFilter = FunctionRef<bool(std::span<const std::int32_t>)>;

// The most denominators a query may ask for. A branch that goes on has
// b <= high^count (RemainderFitsLargestValues) with high below 2^15, and
// a/b below count: then every product of the search, of a or b with a value
// below 2^15 or a count, stays within 127 bits, and b within the 2^80 of the
// pair search's divisors for the last two.
inline constexpr int MaxUnitSetCount = 6;
static_assert(15 * MaxUnitSetCount + 3 + 15 < 127, "a, b and their products with a value stay within WideInt");
static_assert(15 * 2 < 80, "the last pair's b suits FindUnitPairChoices");

// Reports each set at most once. Where the caller takes a set, sets that sort
// after it may be left out: the search is for the first one it takes.
// Requires count <= MaxUnitSetCount.
void FindUnitSets(const UnitSetQuery& query, UnitSetReport report);
void FindUnitSets(const UnitSetQuery& query, UnitSetReport report, UnitSetPrefixFilter filter);

} // namespace unitfrac
