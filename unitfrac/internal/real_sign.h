// SPDX-License-Identifier: MIT
// The sign of a six-byte real: the cuts act on a slack that falls below or
// stays above zero, and only a positive fraction has a decomposition.
#pragma once

#include "real6/real6.h"

namespace unitfrac {

inline bool IsNegative(real6::Real6 x) { return real6::RealCompare(x, real6::Real6{}) == real6::RealOrder::Less; }
inline bool IsPositive(real6::Real6 x) { return real6::RealCompare(x, real6::Real6{}) == real6::RealOrder::Greater; }

} // namespace unitfrac
