#include "unitfrac/pruning_rules.h"

#include "unitfrac/number_theory/common_factors.h"

namespace unitfrac {

bool LeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most)
{
    // b = g b', d = g d': r - 1/d = (a d' - b') / (g b' d'), and a d' - b'
    // is prime to b' d'.
    const std::int32_t g = CommonFactor(b, d);
    return b / g > most / (d / g);
}

} // namespace unitfrac
