// SPDX-License-Identifier: MIT
// The windows of the runs, in long doubles.
#include "unitfrac/internal/run_rules.h"

#include <algorithm>
#include <limits>

namespace unitfrac {

long double SumOfUnits(std::int64_t from, int count)
{
    long double sum = 0;
    for (int i = 0; i < count; ++i) sum += 1 / static_cast<long double>(from + i);
    return sum;
}

namespace {

using LongReal = long double;

// The smallest v in [lowest, top] where `falls` holds, for a predicate
// false and then true as v grows; top + 1 where it never holds.
template <class Predicate>
std::int64_t FirstWhere(std::int64_t lowest, std::int64_t top, Predicate falls)
{
    std::int64_t low = lowest, high = top + 1;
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

std::int64_t LargestFreeLast(std::int16_t limit, std::int64_t x)
{
    const LongReal room =
        1 / static_cast<LongReal>(limit - 1) + 1 / static_cast<LongReal>(limit) - 1 / static_cast<LongReal>(x);
    const auto everything = std::int64_t{std::numeric_limits<std::int32_t>::max()};
    if (room <= 0 || 1 / room >= static_cast<LongReal>(everything)) return everything;
    // One more for the six-byte slacks' error and these long doubles'.
    return static_cast<std::int64_t>(1 / room) + 1;
}

RunWindow WindowOfRun(std::int16_t limit, int r, std::int64_t x, bool uncutAbove)
{
    const LongReal last = 1 / static_cast<LongReal>(x);
    const LongReal cut = SumOfUnits(limit - r, r + 1);
    // OvershootCut acts at the run's first position where what follows v falls below cut.
    const std::int64_t acting = FirstWhere(1, limit, [&](std::int64_t v) { return SumOfUnits(v + 1, r) + last < cut; });
    RunWindow window{acting - 2, limit};
    if (uncutAbove) {
        const LongReal uncut = SumOfUnits(limit - r - 1, r + 2);
        // falling - 1 is the last v that keeps the depth above uncut; one more for the roundings.
        window.high = FirstWhere(1, limit, [&](std::int64_t v) { return SumOfUnits(v, r + 1) + last < uncut; });
    }
    return window;
}

DenominatorRange RunStartRange(const RunWindow& window, int r, int valuesBelowRun, std::int32_t nodeValue,
                               std::int32_t largestFree, std::int32_t largestBounded)
{
    return {std::max<std::int64_t>(
                {window.low + 1, std::int64_t{nodeValue} + valuesBelowRun + 1, std::int64_t{largestFree} - r + 1}),
            std::min<std::int64_t>(window.high, std::int64_t{largestBounded} - r)};
}

DenominatorRange RunAloneStarts(const Ratio& sum, int r, const DenominatorRange& starts)
{
    const LongReal wanted = static_cast<LongReal>(sum.numerator) / static_cast<LongReal>(sum.denominator);
    const auto first = static_cast<std::int64_t>(starts.first);
    // The last v whose run reaches the sum, or the first where none does.
    const std::int64_t below = FirstWhere(first, static_cast<std::int64_t>(starts.last),
                                          [&](std::int64_t v) { return SumOfUnits(v, r + 1) < wanted; });
    const std::int64_t nearest = std::max(below - 1, first);
    return {std::max<WideInt>(starts.first, nearest - 1), std::min<WideInt>(starts.last, nearest + 1)};
}

bool ValuesBelowTheRunMayFit(const Ratio& sum, long double runSum, int valuesBelowRun, std::int32_t nodeValue)
{
    const LongReal below = static_cast<LongReal>(sum.numerator) / static_cast<LongReal>(sum.denominator) - runSum;
    const auto room = static_cast<LongReal>(SumRoundingRoom);
    return below * (nodeValue + 1) <= valuesBelowRun * (1 + room) + room;
}

} // namespace unitfrac
