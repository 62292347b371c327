// The bounded denominators that complete a prefix once its last denominator
// is fixed, for as many as nine of them: sets of distinct values in
// (low, high] whose unit fractions sum to a given fraction exactly, searched
// for the lexicographically first set that the caller takes.
//
// The search rests on these facts about a state: the sum a/b (in lowest
// terms) that `count` terms still to come, all above `low`, must make.
//  1. Range: the terms sum to at most count/(low + 1) and, each at most
//     high, to at least count/high.
//  2. Denominator: b divides the least common multiple of the terms, so b
//     is at most the product of the count largest values.
//  3. Prime powers: where q^f exactly divides b, some term is a multiple of
//     q^f, since a sum of fractions with fewer factors q in their
//     denominators has fewer in its own.
//  4. Top groups: let Q(s) be the largest power s^e of the prime s up to
//     high. A term that Q(s) divides is Q(s) j with s not dividing j (s
//     Q(s) > high), and no term is a multiple of two top powers (Q(s) Q(t)
//     > high for s != t: each is above high / s, and s t <= high for two
//     primes up to the square root, one of them above it otherwise). Every
//     other term has fewer than e factors s, so Q(s) times their sum is 0
//     modulo s, and the j of the group satisfy sum of 1/j = c_s (mod s),
//     with c_s = a / (b / Q(s)) where Q(s) divides b exactly and c_s = 0
//     where b has fewer factors s (more is ruled out by 3). Where c_s != 0
//     the group needs at least the fewest distinct j in range whose 1/j sum
//     to c_s (a table per prime, `CompletionTables`), and since the groups
//     of different primes share no term, these least sizes together must
//     not exceed count.
//  5. Placing: where c_s != 0 the whole group may be chosen at once, a
//     subset J of the j in range with sum of 1/j = c_s, the last member
//     looked up by its residue; after it no term is a multiple of Q(s).
//  6. Smallest term: otherwise the search steps the smallest term d, 1/d in
//     [a/(b count), a/b); 1/d leaves a denominator of at least b d / g^2,
//     g = gcd(b, d) (children_within_denominator.h), which 2 must allow
//     for count - 1 terms. Two terms are taken from divisors
//     (pair_from_divisors.h), one from the quotient.
//  7. Order: every set of the branch of a smallest term d sorts before every
//     set of the branch d + 1, whatever else is already chosen (both hold
//     the same values below d, and d itself is smaller than anything the
//     second holds from there on). So only a set below the bound can be
//     taken, and each set taken becomes the bound: the search ends with the
//     first set the caller takes, in the lexicographic order, among those
//     below the bound it was given.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "unitfrac/prime_arithmetic.h"
#include "unitfrac/unit_set_search.h"

namespace unitfrac {

// The most terms the search takes: within the passes of up to ten terms
// every denominator it meets stays below 2^92 (completion_search.cpp).
inline constexpr int MaxCompletionCount = 9;

struct CompletionQuery {
    Ratio sum;                            // in lowest terms, above 0
    int count = 0;                        // 1..MaxCompletionCount
    std::int32_t low = 0;                 // every term above low ...
    std::int32_t high = 0;                // ... and at most high, below 2^15
    std::span<const std::int32_t> primes; // every prime of the sum's denominator
};

// The sets wanted sort below `values` (a set of `count` values, in
// increasing order), or equal to it where `inclusive`; none where `active`
// is false. The search makes each set it gives the caller the new bound.
struct CompletionBound {
    std::vector<std::int32_t> values;
    bool inclusive = false;
    bool active = false;
};

// The fewest distinct j in [1, jmax] whose unit fractions sum to a residue
// modulo a prime s, the least size of a top group (fact 4), kept across the
// queries of a pass.
class CompletionTables {
public:
    // `reach`: the largest high of the pass's queries.
    explicit CompletionTables(std::int64_t reach) : reach_(reach) {}

    // The fewest for the group of the top power `top` of s (so jmax < s);
    // Unreachable where no such j exist. A small jmax is counted exactly; a
    // larger one from a table of every residue for the jmax that `top`
    // allows up to `reach`, which can only be smaller.
    int FewestTermsFor(std::int64_t s, std::int64_t top, std::int64_t jmax, std::int64_t residue);
    static constexpr int Unreachable = 255;

    // Whether at most `most` distinct j in [1, jmax] have unit fractions
    // summing to -1/j0 modulo the prime s, for s above jmax and j0 and the
    // group of the top power `top`: the sum 1/j0 + sum of 1/j is N/D with D
    // made of primes below s, so this asks whether s divides N; for a small
    // jmax the primes that divide some N are listed once per (j0, jmax), so
    // that a large s costs a look-up.
    bool CanCancel(std::int64_t s, std::int64_t top, std::int64_t j0, std::int64_t jmax, int most);

private:
    // Entry r for the residue r, counts above MaxCompletionCount left out.
    const std::vector<std::uint8_t>& FewestTerms(std::int64_t s, std::int64_t top);
    using PrimeWithFewest = std::pair<std::int64_t, int>;
    const std::vector<PrimeWithFewest>& CancellingPrimes(std::int64_t j0, std::int64_t jmax);

    std::int64_t reach_;
    std::unordered_map<std::int64_t, std::vector<std::uint8_t>> tables_;
    std::vector<std::uint8_t> before_;
    std::unordered_map<std::int64_t, std::vector<PrimeWithFewest>> cancelling_;
};

struct CompletionHooks {
    // The smallest values of a set, in increasing order, as far as they are
    // known: false drops every set that begins so.
    UnitSetPrefixFilter prefix;
    // A whole set below the bound, in increasing order: true where taken.
    UnitSetReport take;
};

// Whether facts 1 to 4 leave the query's sum possible at all: false where
// no set of count values in its range can make it.
bool CompletionMayExist(const CompletionQuery& query, CompletionTables& tables);

// Gives the caller, one by one, sets below the bound, each below every set
// taken before, until no set below the bound is left that the caller has not
// seen. False where a value would leave 128 bits: the caller must then find
// the sets another way (this does not happen within MaxCompletionCount
// terms and a denominator below 2^47 at the start).
bool FindFirstCompletion(const CompletionQuery& query, CompletionBound& bound, CompletionHooks hooks,
                         CompletionTables& tables);

} // namespace unitfrac
