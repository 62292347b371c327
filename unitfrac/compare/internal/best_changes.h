// SPDX-License-Identifier: MIT
// The changes of the best decomposition, pass by pass, that a search makes
// over the series of passes: what the progress line can show. Shared by the
// comparison of the fast and the literal search in the tests and the tool.
#pragma once

#include <cstdint>
#include <vector>

#include "unitfrac/internal/best_change_filter.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/real_sign.h"

namespace unitfrac {

using Denominators = std::vector<std::int32_t>;

struct BestChanges {
    // One entry per pass run; the series stops after the first that finds one.
    std::vector<std::vector<Denominators>> perPass;
    friend bool operator==(const BestChanges&, const BestChanges&) = default;
};

// `runPass` has the signature of RunPassLiteral or RunPassFast (its result
// ignored): the changes of the best in one pass.
template <class PassFunction>
std::vector<Denominators> RecordPassBestChanges(const Fraction& fraction, std::int16_t terms, std::int16_t limit,
                                                PassFunction runPass)
{
    std::vector<Denominators> changes;
    BestChangeFilter best;
    runPass(fraction, FractionTarget(fraction), terms, limit, [&](Decomposition found) {
        if (best.Admit(found.back())) changes.emplace_back(found.begin(), found.end());
    });
    return changes;
}

// The same over the series of passes. A `limitStep` below LimitStep gives
// the series of passes with limits limitStep x terms: small enough that the
// literal search ends soon and the primes of the denominator lie above the
// bounds.
template <class PassFunction>
BestChanges RecordBestChanges(const Fraction& fraction, PassFunction runPass, std::int16_t limitStep = LimitStep)
{
    BestChanges changes;
    if (!IsPositive(FractionTarget(fraction))) return changes;
    for (std::int16_t terms = 1; terms <= MaxTermCount; ++terms) {
        const auto limit = static_cast<std::int16_t>(limitStep * terms);
        const std::vector<Denominators>& pass =
            changes.perPass.emplace_back(RecordPassBestChanges(fraction, terms, limit, runPass));
        if (!pass.empty()) break;
    }
    return changes;
}

} // namespace unitfrac
