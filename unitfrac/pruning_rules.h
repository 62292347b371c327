#pragma once

#include <cstdint>

#include "unitfrac/number_theory/wide_int.h"

namespace unitfrac {

// Whether r - 1/d, for an r whose denominator in lowest terms is b, has a
// denominator above `most`: with g = gcd(b, d) it is at least b d / g^2.
bool LeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most);

} // namespace unitfrac
