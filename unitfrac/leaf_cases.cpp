// The bounds of the two cases, in long doubles widened by a step.
#include "unitfrac/leaf_cases.h"

#include <cmath>
#include <limits>

namespace unitfrac {
namespace {

using Real = long double;

// 1/from + 1/(from + 1) + ... + 1/(from + count - 1).
Real SumOfUnits(std::int64_t from, int count)
{
    Real sum = 0;
    for (int i = 0; i < count; ++i) sum += 1 / static_cast<Real>(from + i);
    return sum;
}

// The smallest v in [1, top] with falls(v) true, for a predicate that is
// false and then true as v grows; top + 1 where it never holds.
template <class Predicate>
std::int64_t FirstWhere(std::int64_t top, Predicate falls)
{
    std::int64_t low = 1, high = top + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (falls(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

double SlackMargin(double target) { return std::ldexp(2 + std::fabs(target), -30); }

std::int64_t LargestFreeLast(std::int32_t limit, std::int64_t x, double margin)
{
    const Real room = 1 / static_cast<Real>(limit - 1) + 1 / static_cast<Real>(limit) - 1 / static_cast<Real>(x) -
                      static_cast<Real>(margin);
    const auto everything = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    if (room <= 0 || 1 / room >= static_cast<Real>(everything)) return everything;
    return static_cast<std::int64_t>(1 / room) + 1;
}

RunWindow WindowOfRun(std::int32_t limit, int r, std::int64_t x, double margin, bool uncutAbove)
{
    const Real last = 1 / static_cast<Real>(x);
    const Real cut = SumOfUnits(limit - r, r + 1) + static_cast<Real>(margin);
    // OvershootCut acts at the run's first position: the sum after v falls below cut.
    const std::int64_t acting = FirstWhere(limit, [&](std::int64_t v) { return SumOfUnits(v + 1, r) + last < cut; });
    RunWindow window{acting - 2, limit};
    if (uncutAbove) {
        const Real uncut = SumOfUnits(limit - r - 1, r + 2) - static_cast<Real>(margin);
        // The first v where the run with x falls below what keeps the depth above uncut.
        const std::int64_t falling =
            FirstWhere(limit, [&](std::int64_t v) { return SumOfUnits(v, r + 1) + last < uncut; });
        window.high = falling; // falling - 1 is the last that holds; one more for the roundings
    }
    return window;
}

} // namespace unitfrac
