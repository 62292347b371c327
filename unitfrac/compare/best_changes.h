// The changes of the best decomposition, pass by pass, that a search makes
// over the series of passes: what the progress line can show. Shared by the
// comparison of the fast and the literal search in the tests and the tool.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "unitfrac/fraction.h"
#include "unitfrac/literal_search.h"
#include "unitfrac/pass_series.h"
#include "unitfrac/real_sign.h"

namespace unitfrac {

using Denominators = std::vector<std::int32_t>;

struct BestChanges {
    // One entry per pass run; the series stops after the first that finds one.
    std::vector<std::vector<Denominators>> perPass;
    friend bool operator==(const BestChanges&, const BestChanges&) = default;
};

// `runPass` has the signature of RunPassLiteral or RunPassFast (its result
// ignored). A `limitStep` below LimitStep gives the series of passes with
// limits limitStep x terms: small enough that the literal search ends soon
// and the primes of the denominator lie above the bounds.
template <class PassFunction>
BestChanges RecordBestChanges(const Fraction& fraction, PassFunction runPass, std::int16_t limitStep = LimitStep)
{
    BestChanges changes;
    const real6::Real6 target = FractionTarget(fraction);
    if (!IsPositive(target)) return changes;
    for (std::int16_t terms = 1; terms <= MaxTermCount; ++terms) {
        std::vector<Denominators>& pass = changes.perPass.emplace_back();
        std::optional<std::int32_t> bestLast;
        runPass(fraction, target, terms, static_cast<std::int16_t>(limitStep * terms), [&](Decomposition found) {
            if (bestLast && found.back() >= *bestLast) return;
            bestLast = found.back();
            pass.emplace_back(found.begin(), found.end());
        });
        if (!pass.empty()) break;
    }
    return changes;
}

} // namespace unitfrac
