// The table of 1/d, built on first use.
#include "unitfrac/unit_fraction_table.h"

#include <cstddef>

namespace unitfrac {

const UnitFractionTable* UnitFractions()
{
    static const UnitFractionTable table = [] {
        UnitFractionTable built{};
        const real6::Real6 one = real6::RealFromInt32(1);
        for (std::size_t d = 1; d < built.size(); ++d)
            built[d] = real6::RealDivide(one, real6::RealFromInt32(static_cast<std::int32_t>(d)));
        return built;
    }();
    return &table;
}

} // namespace unitfrac
