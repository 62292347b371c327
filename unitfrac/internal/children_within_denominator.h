// SPDX-License-Identifier: MIT
// The children of a node that UnitLeavesDenominatorAbove lets through,
// from the divisors of the remainder's denominator.
#pragma once

#include <cstdint>
#include <vector>

#include "unitfrac/internal/denominator_rules.h"
#include "unitfrac/number_theory/internal/factored_number.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace unitfrac {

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

} // namespace unitfrac
