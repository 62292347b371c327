// SPDX-License-Identifier: MIT
// Figures for the literal search: one pass, and the whole series of passes
// for each example fraction. Not run by the tests.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/solution_store.h"

namespace unitfrac {
namespace {

// Times one RunPassLiteral call per iteration. The target is worked out before the loop, so only
// the search is measured.
void LiteralPass(benchmark::State& state)
{
    const Fraction fraction{static_cast<std::int16_t>(state.range(0)), static_cast<std::int16_t>(state.range(1))};
    const auto terms = static_cast<std::int16_t>(state.range(2));
    const real6::Real6 target = FractionTarget(fraction);
    std::int64_t cycles = 0;
    for (auto _ : state) {
        // The callback only counts, so storing decompositions adds nothing to the time.
        std::int64_t found = 0;
        cycles = RunPassLiteral(fraction, target, terms, static_cast<std::int16_t>(LimitStep * terms),
                                [&](Decomposition) { ++found; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["cycles"] = static_cast<double>(cycles);
    // The rate is cycles times iterations over the measured time, and kInvert turns it into
    // seconds per cycle: 2 iterations of 1000 cycles in 4 microseconds give 4e-6 / 2000 = 2e-9.
    state.counters["ns_per_cycle"] = benchmark::Counter(
        static_cast<double>(cycles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LiteralPass)
    ->ArgNames({"num", "den", "terms"})
    ->Args({4, 5, 3})
    ->Args({3, 7, 3})
    ->Args({1, 1, 3})
    ->Args({3, 2, 6})
    ->Unit(benchmark::kMillisecond);

void LiteralSeries(benchmark::State& state)
{
    const Fraction fraction{static_cast<std::int16_t>(state.range(0)), static_cast<std::int16_t>(state.range(1))};
    const real6::Real6 target = FractionTarget(fraction);
    for (auto _ : state) {
        // Built anew in each iteration, so that no series starts with the solutions of an earlier
        // one.
        SolutionStore store;
        benchmark::DoNotOptimize(RunPassSeries(fraction, target, store, [](const SolutionStore&) {}));
        benchmark::DoNotOptimize(store.best);
    }
}
// Both numbers must fit in a signed 16-bit integer, since the body narrows them: 32679 is below
// the limit of 32767.
BENCHMARK(LiteralSeries)
    ->ArgNames({"num", "den"})
    ->Args({5, 6})
    ->Args({2, 3})
    ->Args({4, 5})
    ->Args({3, 7})
    ->Args({7, 15})
    ->Args({1, 7})
    ->Args({1, 1})
    ->Args({2, 4})
    ->Args({3, 3})
    ->Args({3, 2})
    ->Args({1174, 32679})
    ->Args({19, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace unitfrac

BENCHMARK_MAIN();
