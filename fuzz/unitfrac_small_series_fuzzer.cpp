// SPDX-License-Identifier: MIT
// unitfrac's series of passes on any two typed 16-bit values, with small
// denominator limits, run by the literal search and by the fast one. The
// input gives the numerator and the denominator (two bytes each), the most
// terms (1 to 5) and the limit per term; fewer candidates the more terms,
// so that the literal pass stays at a few thousand cycles.
//
// As the program's series, pass k has the limit k times the limit per term,
// and the series ends after the first pass that finds anything. In every
// pass the fast search reports exactly the literal's changes of the best,
// and every decomposition the literal reports is exact and within bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/internal/decomposition_check.h"
#include "fuzz/internal/property_check.h"
#include "real6/real6.h"
#include "unitfrac/internal/best_change_filter.h"
#include "unitfrac/internal/fast_search.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"

namespace fuzz {
namespace {

using unitfrac::Decomposition;
using unitfrac::Fraction;

// One pass by both searches; true if it found anything.
bool ComparePass(const Fraction& fraction, real6::Real6 target, std::int16_t terms, std::int16_t limit)
{
    std::vector<Denominators> literalChanges;
    unitfrac::BestChangeFilter best;
    bool found = false;
    unitfrac::RunPassLiteral(fraction, target, terms, limit, [&](Decomposition decomposition) {
        found = true;
        Require(static_cast<std::int16_t>(decomposition.size()) == terms, "a pass reports its number of terms");
        RequireValidDecomposition(fraction, decomposition, limit);
        if (best.Admit(decomposition.back())) literalChanges.emplace_back(decomposition.begin(), decomposition.end());
    });
    std::vector<Denominators> fastReports;
    unitfrac::RunPassFast(fraction, target, terms, limit, [&](Decomposition decomposition) {
        fastReports.emplace_back(decomposition.begin(), decomposition.end());
    });
    Require(fastReports == literalChanges, "the fast search reports exactly the literal's changes of the best");
    return found;
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    AbortOnRealErrors();
    FuzzedDataProvider input(data, size);
    const Fraction fraction = ConsumeFraction(input);
    const auto mostTerms = input.ConsumeIntegralInRange<std::int16_t>(1, 5);
    constexpr std::int16_t LargestStep[] = {0, 40, 30, 20, 6, 4};
    const auto step = input.ConsumeIntegralInRange<std::int16_t>(1, LargestStep[mostTerms]);
    // A denominator of 0 ends the program with run-time error 200 before any pass.
    if (fraction.denominator == 0) return 0;
    const real6::Real6 target = unitfrac::FractionTarget(fraction);
    for (std::int16_t terms = 1; terms <= mostTerms; ++terms)
        if (ComparePass(fraction, target, terms, static_cast<std::int16_t>(step * terms))) break;
    return 0;
}
