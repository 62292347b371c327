// SPDX-License-Identifier: MIT
// The rules by the remainder's denominator: what the values still to come
// can hold of it, and which prime powers one of them must hold.
#pragma once

#include <cstdint>

#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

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

// UnitLeavesDenominatorAbove with g = gcd(b, d) already known: the searches
// step d through a range and take each g from the factors of b
// (CommonFactorWalk), without a division of b; for b below 2^111.
bool UnitSharingLeavesDenominatorAbove(WideInt b, std::int32_t d, std::int64_t g, WideInt most);

// PrimePowerHasAHolder. Let q^f exactly divide b. If none of d1, ..., dm were
// a multiple of q^f, their least common multiple M would hold fewer than f
// factors q, and so would b, which divides M (RemainderFitsLargestValues).
// So some term still to come is a multiple of q^f: where the range (low, high]
// of the terms holds none, they hold nothing; where only the last term can
// hold it, the last term must (FindLastDenominatorClasses).
bool PrimePowerHasAHolder(std::int64_t q, int f, std::int64_t low, std::int64_t high);

} // namespace unitfrac
