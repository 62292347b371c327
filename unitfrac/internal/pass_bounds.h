// SPDX-License-Identifier: MIT
// The bound of a pass's bounded positions: in the pass with k terms and the
// limit L, position j holds at most B(j) = L - k + j, for every position but
// the last (the literal's OvershootCut counts B(k) = L for the last as well).
#pragma once

#include <cstdint>

namespace unitfrac {

// B(j), taken in 16 bits as the pass takes it. For every pass that runs
// (1 <= k < L, 1 <= j <= k) it lies in [L - k + 1, L], so the cast never
// changes the value.
inline std::int32_t PositionBound(std::int16_t limit, int terms, int position)
{
    return static_cast<std::int16_t>(limit - terms + position);
}

} // namespace unitfrac
