// SPDX-License-Identifier: MIT
// The kept values of 1/d, filled on first use.
#include "unitfrac/internal/unit_fraction_table.h"

namespace unitfrac {

real6::Real6 UnitFractionTable::operator[](std::size_t d) const
{
    std::atomic<std::uint64_t>& kept = kept_[d];
    std::uint64_t packed = kept.load(std::memory_order_relaxed);
    if (packed == 0) [[unlikely]] {
        const real6::Real6 value =
            real6::RealDivide(real6::RealFromInt32(1), real6::RealFromInt32(static_cast<std::int32_t>(d)));
        packed = value.significand | std::uint64_t{value.exponent} << ExponentShift;
        kept.store(packed, std::memory_order_relaxed);
    }
    return real6::Real6{packed & ((std::uint64_t{1} << ExponentShift) - 1),
                        static_cast<std::uint8_t>(packed >> ExponentShift), false};
}

const UnitFractionTable* UnitFractions()
{
    // Constant-initialised: no work before the first use of an entry.
    static const UnitFractionTable table;
    return &table;
}

} // namespace unitfrac
