// SPDX-License-Identifier: MIT
// The range rules that take more than a line.
#include "unitfrac/internal/range_rules.h"

#include <algorithm>
#include <cmath>

namespace unitfrac {

DenominatorRange NextDenominatorRange(const Ratio& rest, int remaining)
{
    return {rest.denominator / rest.numerator + 1, (WideInt{remaining} * rest.denominator - 1) / rest.numerator};
}

DenominatorRange NextDenominatorWithin(const Ratio& rest, int remaining, std::int64_t low, std::int64_t largest)
{
    const DenominatorRange range = NextDenominatorRange(rest, remaining);
    return {std::max<WideInt>(range.first, low + 1), std::min<WideInt>(range.last, largest)};
}

bool SumFitsTheRange(const Ratio& rest, int count, std::int64_t low, std::int64_t high)
{
    if (count < 1 || high - low < count) return false;
    const WideInt counted = WideInt{count} * rest.denominator;
    return rest.numerator * (low + 1) <= counted && rest.numerator * high >= counted;
}

bool RemainderReachesBelow(const Ratio& rest, int remaining, std::int64_t largestLast)
{
    return largestLast > 0 && rest.numerator * largestLast >= WideInt{remaining} * rest.denominator;
}

std::optional<WideInt> SmallestPairValue(const Ratio& rest, std::int64_t largestLast)
{
    const WideInt excess = rest.numerator * largestLast - rest.denominator;
    if (excess <= 0) return std::nullopt;
    return (rest.denominator * largestLast + excess - 1) / excess;
}

bool PairLastMayBeWhole(double b, std::int32_t v, double excess)
{
    // Up to 2^31 + 1: a whole x below 2^31 is at most 2^-20 above it here.
    constexpr double Ceiling = 2147483649.0;
    const double x = b * v / excess;
    return x < Ceiling && std::fabs(x - std::floor(x + 0.5)) < PairTolerance;
}

namespace {

// What a difference of sums in doubles, and a reciprocal, is widened by.
constexpr double WindowWidening = 0x1p-40;

// An x that this bounds below: 1/difference, moved down.
double LowerReciprocal(double difference) { return 1 / difference * (1 - WindowWidening); }
double UpperReciprocal(double difference) { return 1 / difference * (1 + WindowWidening); }

} // namespace

LastWindow LastDenominatorWindow(const Ratio& rest, int bounded, std::int32_t current, std::int32_t high,
                                 std::int64_t largestLast)
{
    LastWindow window{
        std::max<std::int64_t>(current + bounded, static_cast<std::int64_t>(rest.denominator / rest.numerator)),
        largestLast};
    const double r = static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator);
    double largest = 0, smallest = 0;
    for (int u = 0; u < bounded; ++u) {
        largest += 1.0 / (current + 1 + u);
        smallest += 1.0 / (high - u);
    }
    // x >= 1/(r - s): a lower end, where r - s is surely positive.
    const double aboveSmallest = r - smallest;
    const double errorOfSmallest = WindowWidening * (r + smallest);
    if (aboveSmallest + errorOfSmallest < 0) {
        window.high = window.low; // r is below every sum of the bounded values
        return window;
    }
    if (aboveSmallest - errorOfSmallest > 0) {
        const double lowest = LowerReciprocal(aboveSmallest + errorOfSmallest);
        if (lowest > static_cast<double>(window.high)) {
            window.high = window.low;
            return window;
        }
        window.low = std::max(window.low, static_cast<std::int64_t>(lowest) - 1);
    }
    // x <= 1/(r - l): an upper end, where r - l is surely positive.
    const double aboveLargest = r - largest;
    const double errorOfLargest = WindowWidening * (r + largest);
    if (aboveLargest - errorOfLargest > 0) {
        const double highest = UpperReciprocal(aboveLargest - errorOfLargest);
        if (highest < static_cast<double>(window.high)) window.high = static_cast<std::int64_t>(highest) + 1;
    }
    return window;
}

bool NothingStartsAt(std::int32_t first, const Ratio& whole, int terms, std::optional<std::int32_t> bestLast)
{
    if (first > NextDenominatorRange(whole, terms).last) return true;
    return bestLast && first > LargestNextBelowBest(*bestLast, terms);
}

} // namespace unitfrac
