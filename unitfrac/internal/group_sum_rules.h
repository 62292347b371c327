// SPDX-License-Identifier: MIT
// What a top group placed member by member must leave the terms after it:
// a sum that their count and their bounds allow.
#pragma once

#include <cstdint>

#include "unitfrac/internal/group_rules.h"
#include "unitfrac/internal/sum_rounding_room.h"

namespace unitfrac {

// The terms still to come, the group's members among them, and what they
// must sum to, in doubles.
struct TermsAfterGroup {
    double rest = 0; // r
    int count = 0;   // m, the group's members included
    std::int64_t low = 0;
    std::int64_t high = 0; // every term in (low, high]
};

// GroupLeavesTheRestTheirRange. After a group of t members with sum S, the
// u = m - t other terms lie in (low, high], so r - S is at most u/(low + 1)
// and at least u/high (0 for u = 0). Both ends hold for a group still being
// grown from smaller values to larger ones, for every group it grows into:
// a further member 1/v (low < v <= high) adds to S less than the u/(low + 1)
// end loses (1/(low + 1)), so r - S stays above it, and at least what the
// u/high end loses (1/high), so r - S stays below it; and a group grown from
// a larger value than v leaves even more. In doubles, S (at most the room,
// GroupRoom, so at most about r) errs by less than 1e-14 S (GroupRoom's
// proof), r by 3 x 2^-53 r and their difference by one more rounding: less
// than 1.1e-14 r in all; each end errs by 2^-53 of its value. A tolerance of
// SumRoundingRoom (r + u/(low + 1)) is far above all of these, so a group
// is given up only where it surely leaves the terms after it a sum they
// cannot make.
inline double GroupTolerance(const TermsAfterGroup& terms, double most)
{
    return SumRoundingRoom * (terms.rest + most);
}

// r - S above the largest sum of the terms after the group: neither the
// group nor one grown from it, nor one grown from a larger value, fits.
inline bool GroupLeavesTooMuch(double groupSum, int members, const TermsAfterGroup& terms)
{
    const double most = (terms.count - members) / static_cast<double>(terms.low + 1);
    return terms.rest - groupSum > most + GroupTolerance(terms, most);
}

// r - S below the smallest sum of the terms after the group: neither the
// group nor one grown from it fits.
inline bool GroupLeavesTooLittle(double groupSum, int members, const TermsAfterGroup& terms)
{
    const double most = (terms.count - members) / static_cast<double>(terms.low + 1);
    const double least = (terms.count - members) / static_cast<double>(terms.high);
    return terms.rest - groupSum < least - GroupTolerance(terms, most);
}

} // namespace unitfrac
