// SPDX-License-Identifier: MIT
// The passes one after another, each storing what it finds.
#include "unitfrac/internal/pass_series.h"

#include "unitfrac/internal/fast_search.h"
#include "unitfrac/internal/real_sign.h"

namespace unitfrac {

std::int16_t RunPassSeries(const Fraction& fraction, real6::Real6 target, SolutionStore& store,
                           StoredNotice afterEachStored)
{
    // No sum of unit fractions is zero or negative.
    if (!IsPositive(target)) return 0;
    for (std::int16_t termCount = 1; termCount <= MaxTermCount; ++termCount) {
        const auto termLimit = static_cast<std::int16_t>(LimitStep * termCount);
        RunPassFast(fraction, target, termCount, termLimit, [&](Decomposition denominators) {
            RecordSolution(store, termCount, denominators);
            afterEachStored(store);
        });
        if (IsSolved(store)) return termCount;
    }
    return MaxTermCount;
}

} // namespace unitfrac
