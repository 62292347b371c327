// SPDX-License-Identifier: MIT
// unitfrac's whole series of passes on any two typed 16-bit values (the
// input's last four bytes), as the program runs it: the fast search, the
// limit 3200 per term, up to ten passes.
//
// The series runs no pass for a zero or negative fraction; otherwise it
// ends after the first pass that finds anything, or after ten. Every best
// it shows is an exact decomposition within the pass's bounds, from the one
// pass, each later in the literal order than the one before and with a
// smaller last denominator; the last one shown is the optimum.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/internal/decomposition_check.h"
#include "fuzz/internal/property_check.h"
#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/solution_store.h"

namespace fuzz {
namespace {

using unitfrac::Decomposition;
using unitfrac::Fraction;

void CheckSeries(const Fraction& fraction)
{
    const real6::Real6 target = unitfrac::FractionTarget(fraction);
    unitfrac::SolutionStore store;
    std::optional<Denominators> shownBefore;
    const auto showBest = [&](const unitfrac::SolutionStore& stored) {
        const Decomposition best = unitfrac::BestDecomposition(stored);
        Require(best.size() <= static_cast<std::size_t>(unitfrac::MaxTermCount), "a best has at most ten terms");
        const auto terms = static_cast<std::int16_t>(best.size());
        RequireValidDecomposition(fraction, best, static_cast<std::int16_t>(unitfrac::LimitStep * terms));
        if (shownBefore) {
            Require(shownBefore->size() == best.size(), "all bests come from one pass");
            Require(best.back() < shownBefore->back(), "each best has a smaller last denominator");
            const Denominators prefix(best.begin(), best.end() - 1);
            const Denominators prefixBefore(shownBefore->begin(), shownBefore->end() - 1);
            Require(prefix > prefixBefore, "each best comes later in the literal order");
        }
        shownBefore.emplace(best.begin(), best.end());
    };
    const std::int16_t passes = unitfrac::RunPassSeries(fraction, target, store, showBest);

    if (real6::RealCompare(target, real6::Real6{}) != real6::RealOrder::Greater) {
        Require(passes == 0 && !unitfrac::IsSolved(store), "no pass runs for a zero or negative fraction");
        return;
    }
    if (!unitfrac::IsSolved(store)) {
        Require(passes == unitfrac::MaxTermCount && !shownBefore, "an unsolved fraction runs all ten passes");
        return;
    }
    const Decomposition best = unitfrac::BestDecomposition(store);
    Require(store.firstSolvedTermCount == passes && static_cast<std::int16_t>(best.size()) == passes,
            "the series ends with the first pass that finds a decomposition");
    Require(shownBefore && *shownBefore == Denominators(best.begin(), best.end()),
            "the last best shown is the optimum");
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    AbortOnRealErrors();
    FuzzedDataProvider input(data, size);
    const Fraction fraction = ConsumeFraction(input);
    // A denominator of 0 ends the program with run-time error 200 before any pass.
    if (fraction.denominator == 0) return 0;
    CheckSeries(fraction);
    return 0;
}
