#include "unitfrac/fraction.h"

namespace unitfrac {

real6::Real6 FractionTarget(const Fraction& fraction)
{
    return real6::RealDivide(real6::RealFromInt32(fraction.numerator),
                             real6::RealFromInt32(fraction.denominator));
}

} // namespace unitfrac
