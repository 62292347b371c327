// SPDX-License-Identifier: MIT
// What every decomposition that unitfrac's search reports must be: distinct
// denominators rising from 2 up, all but the last within the pass's bounds,
// whose unit fractions sum exactly to the fraction as the program solves it
// (both parts negative: the positive fraction).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/internal/property_check.h"
#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_bounds.h"
#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/number_theory/internal/wide_int.h"

namespace fuzz {

using Denominators = std::vector<std::int32_t>;

// With no error hook a run-time error of the search aborts: a finding.
inline void AbortOnRealErrors()
{
    static const real6::RealErrorHook installed = real6::SetRealErrorHook(nullptr);
    (void)installed;
}

inline unitfrac::Fraction ConsumeFraction(FuzzedDataProvider& input)
{
    const auto numerator = input.ConsumeIntegral<std::int16_t>();
    return unitfrac::Fraction{numerator, input.ConsumeIntegral<std::int16_t>()};
}

// The prefix before the last term is reduced after each term; the searches
// report nothing where it leaves 64 bits, so it stays far inside 128.
inline bool SumsExactlyTo(const unitfrac::Fraction& fraction, unitfrac::Decomposition denominators)
{
    unitfrac::WideInt numerator = fraction.numerator;
    unitfrac::WideInt denominator = fraction.denominator;
    if (numerator < 0 && denominator < 0) numerator = -numerator, denominator = -denominator;
    unitfrac::WideInt prefixNumerator = 0, prefixDenominator = 1;
    for (std::size_t i = 0; i + 1 < denominators.size(); ++i) {
        prefixNumerator = prefixNumerator * denominators[i] + prefixDenominator;
        prefixDenominator *= denominators[i];
        const unitfrac::WideInt divisor = unitfrac::GreatestCommonDivisor(prefixNumerator, prefixDenominator);
        prefixNumerator /= divisor;
        prefixDenominator /= divisor;
        Require(prefixDenominator <= std::numeric_limits<std::int64_t>::max(), "a reported prefix fits in 64 bits");
    }
    const unitfrac::WideInt restNumerator = numerator * prefixDenominator - denominator * prefixNumerator;
    const unitfrac::WideInt restDenominator = denominator * prefixDenominator;
    return restNumerator > 0 && restNumerator * denominators.back() == restDenominator;
}

// For a pass of denominators.size() terms with the denominator limit `limit`.
inline void RequireValidDecomposition(const unitfrac::Fraction& fraction, unitfrac::Decomposition denominators,
                                      std::int16_t limit)
{
    Require(!denominators.empty() && denominators.front() >= 2, "a decomposition's denominators start from 2 up");
    for (std::size_t i = 1; i < denominators.size(); ++i)
        Require(denominators[i] > denominators[i - 1], "a decomposition's denominators rise");
    const auto terms = static_cast<std::int32_t>(denominators.size());
    for (std::int32_t j = 1; j < terms; ++j)
        Require(denominators[static_cast<std::size_t>(j - 1)] <= unitfrac::PositionBound(limit, terms, j),
                "a decomposition's prefix keeps the pass's bounds");
    Require(SumsExactlyTo(fraction, denominators), "a decomposition sums exactly to the fraction");
}

} // namespace fuzz
