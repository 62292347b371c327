// SPDX-License-Identifier: MIT
// The nearest-rank percentile of sorted times, for the sample timers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace unitfrac {

// The value below which `share` of the sorted, non-empty times lies.
inline double Percentile(const std::vector<double>& sorted, double share)
{
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

} // namespace unitfrac
