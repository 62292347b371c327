// The kept values of 1/d, filled on first use.
#include "unitfrac/unit_fraction_table.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <limits>

namespace unitfrac {
namespace {

// A positive Real6 as its significand (40 bits) and its exponent above it;
// 0 for a value not computed yet (1/d is never zero). Every thread that
// computes an entry stores the same bits, so relaxed order suffices.
using PackedReal = std::atomic<std::uint64_t>;
constexpr int ExponentShift = 40;

std::array<PackedReal, std::size_t{std::numeric_limits<std::int16_t>::max()} + 1> KeptUnitFractions{};

} // namespace

real6::Real6 UnitFraction(std::int32_t d)
{
    PackedReal& kept = KeptUnitFractions[static_cast<std::size_t>(d)];
    std::uint64_t packed = kept.load(std::memory_order_relaxed);
    if (packed == 0) [[unlikely]] {
        const real6::Real6 value = real6::RealDivide(real6::RealFromInt32(1), real6::RealFromInt32(d));
        packed = value.significand | std::uint64_t{value.exponent} << ExponentShift;
        kept.store(packed, std::memory_order_relaxed);
    }
    return real6::Real6{packed & ((std::uint64_t{1} << ExponentShift) - 1),
                        static_cast<std::uint8_t>(packed >> ExponentShift), false};
}

} // namespace unitfrac
